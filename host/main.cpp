#include "host/HostLocale.h"
#include "host/HostOptions.h"
#include "host/HostRunner.h"

#include <QApplication>
#include <QTextStream>

int main(int argc, char* argv[])
{
    talus::host::HostOptions options;
    QString error;
    bool parsed = false;
    {
        // The command line is read before any window system is needed: --help and a bad
        // option work without a display.
        QCoreApplication parsing(argc, argv);
        QCoreApplication::setApplicationName(QStringLiteral("talus_host"));
        parsed = talus::host::HostOptions::parse(QCoreApplication::arguments(), options, error);
    }
    if (!parsed) {
        if (options.help) {
            QTextStream(stdout) << error;
            return 0;
        }
        QTextStream(stderr) << error << Qt::endl;
        return 2;
    }
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("talus_host"));
    QApplication::setApplicationDisplayName(QStringLiteral("TALUS - Sistemas Corporativos"));
    talus::host::applySessionLocale(options.language);
    return talus::host::HostRunner(options).run();
}
