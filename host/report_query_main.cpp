// talus_report_query: the realized cash flow report's queries from the command line.
#include "host/ErpConnection.h"
#include "host/ReportQueryOptions.h"
#include "host/ReportQueryRunner.h"

#include "platform/app/Error.h"
#include "platform/db/Database.h"
#include "platform/db/DatabaseError.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTextStream>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {
void fail(const QString& message)
{
    QTextStream(stderr) << "talus_report_query: " << message << Qt::endl;
}

// A server connection string rather than a file; SQLite would create a missing file.
bool isConnectionString(const QString& database)
{
    return database.startsWith(QLatin1String("postgres")) || database.contains(QLatin1Char('='));
}
} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("talus_report_query"));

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
        fail(QStringLiteral("no database file %1").arg(options.database));
        return 2;
    }

    try {
        talus::db::Database database(QStringLiteral("Data_Base"));
        database.params().setValue(QStringLiteral("SERVER NAME"), options.database);
        database.setAfterConnect(talus::host::enableErpRole);
        database.open();
        QTextStream out(stdout);
        talus::host::ReportQueryRunner(options).run(out);
        out.flush();
        // Rows that did not all reach their reader are a failure, not a short success.
        errno = 0;
        if (out.status() != QTextStream::Ok || std::fflush(stdout) != 0 || std::ferror(stdout)) {
            fail(QStringLiteral("the rows were not all written to standard output: %1")
                     .arg(QString::fromLocal8Bit(std::strerror(errno ? errno : EIO))));
            return 1;
        }
        return 0;
    } catch (const talus::app::Error& e) {
        fail(e.message());
    } catch (const talus::db::DatabaseError& e) {
        fail(e.message());
    } catch (const std::exception& e) {
        fail(QString::fromLocal8Bit(e.what()));
    }
    return 1;
}
