// talus_report_query: the realized cash flow report's queries from the command line.
#include "host/ErpConnection.h"
#include "host/LibraryMessages.h"
#include "host/ReportQueryOptions.h"
#include "host/ReportQueryRunner.h"
#include "host/StandardOutput.h"
#include "host/ToolCommandLine.h"

#include "platform/app/Error.h"
#include "platform/db/Database.h"
#include "platform/db/DatabaseError.h"
#include "platform/i18n/LangDispatcher.h"
#include "platform/xlsx/ReplacementFile.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QStringList>
#include <QTextStream>

#include <cerrno>
#include <csignal>

namespace {
// The message, then what the libraries said on the way, if anything.
void fail(const QString& message, const QString& detail = {})
{
    QTextStream err(stderr);
    err << "talus_report_query: " << message << Qt::endl;
    QStringList parts;
    if (!detail.isEmpty())
        parts << detail;
    if (const QString said = talus::host::LibraryMessages::take(); !said.isEmpty())
        parts << said;
    if (!parts.isEmpty())
        err << "  " << QCoreApplication::translate("ReportQuery", "detalhe:") << ' '
            << parts.join(QStringLiteral("; ")) << Qt::endl;
}

// A server connection string rather than a file; SQLite would create a missing file.
bool isConnectionString(const QString& database)
{
    return database.startsWith(QLatin1String("postgres")) || database.contains(QLatin1Char('='));
}
} // namespace

int main(int argc, char* argv[])
{
    talus::host::LibraryMessages::capture();
    QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("talus_report_query"));
    // A reader that goes away shows as a failed write, not as a silent death.
    std::signal(SIGPIPE, SIG_IGN);
    std::signal(SIGXFSZ, SIG_IGN);
    (void)talus::host::LibraryMessages::take(); // start-up notes explain no failure

    // The options' own errors and help already speak the session's language.
    const auto language =
        talus::host::speakLanguage(talus::host::requestedLanguage(QCoreApplication::arguments()));
    talus::host::ReportQueryOptions options;
    QString error;
    if (!talus::host::ReportQueryOptions::parse(QCoreApplication::arguments(), options, error)) {
        if (QCoreApplication::arguments().contains(QStringLiteral("--help")) ||
            QCoreApplication::arguments().contains(QStringLiteral("-h"))) {
            QTextStream(stdout) << error;
            return 0;
        }
        fail(error);
        return 2;
    }
    if (!isConnectionString(options.database) && !QFileInfo(options.database).isFile()) {
        fail(QCoreApplication::translate("ReportQuery", "O banco de dados %1 não existe.")
                 .arg(options.database));
        return 2;
    }

    try {
        talus::db::Database database(QStringLiteral("Data_Base"));
        database.params().setValue(QStringLiteral("SERVER NAME"), options.database);
        database.setAfterConnect(talus::host::enableErpRole);
        database.open();
        talus::host::StandardOutput device;
        QTextStream out(&device);
        try {
            talus::host::ReportQueryRunner(options).run(out);
        } catch (...) {
            if (device.failure() == 0)
                throw; // the listing's own failure, not the output's
        }
        out.flush();
        // Rows that did not all reach their reader are a failure, not a short success.
        if (device.failure() != 0 || out.status() != QTextStream::Ok) {
            fail(QCoreApplication::translate("ReportQuery",
                                             "as linhas não foram todas gravadas na saída "
                                             "padrão: %1")
                     .arg(talus::xlsx::systemCause(device.failure() ? device.failure() : EIO)));
            return 1;
        }
        return 0;
    } catch (const talus::app::Error& e) {
        fail(e.message(), e.detail());
    } catch (const talus::db::DatabaseError& e) {
        fail(e.message());
    } catch (const std::exception& e) {
        fail(QString::fromLocal8Bit(e.what()));
    }
    return 1;
}
