#include "host/HostLocale.h"
#include "host/LibraryMessages.h"
#include "host/ReportBatchOptions.h"
#include "host/ReportBatchRunner.h"
#include "host/ToolCommandLine.h"
#include "platform/i18n/LangDispatcher.h"

#include <QApplication>
#include <QTextStream>

int main(int argc, char* argv[])
{
    // No window is shown: run without a display unless a platform was chosen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt's own notes (a missing runtime folder, the platform's limits) are no message of ours.
    talus::host::LibraryMessages::capture();
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("talus_report_batch"));

    // The options' own errors and help already speak the session's language.
    const auto language =
        talus::host::speakLanguage(talus::host::requestedLanguage(QApplication::arguments()));
    talus::host::ReportBatchOptions options;
    QString error;
    if (!talus::host::ReportBatchOptions::parse(QApplication::arguments(), options, error)) {
        if (options.help) {
            QTextStream(stdout) << error;
            return 0;
        }
        QTextStream(stderr) << error << Qt::endl;
        return 2;
    }
    talus::host::applySessionLocale(options.language);
    return talus::host::ReportBatchRunner(options).run();
}
