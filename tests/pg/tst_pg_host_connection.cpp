#include "PgTestSupport.h"

#include "host/ErpConnection.h"

#include <QFile>
#include <QProcess>
#include <QTest>

using namespace talus;

// How the host and the command-line tools reach a server: connection strings without
// credentials, the password from the libpq environment, the ERP role enabled on connecting.
class TestPgHostConnection : public QObject
{
    Q_OBJECT
private:
    static QProcess* runTool(QProcess& process, const QString& database)
    {
        process.start(QDir(qEnvironmentVariable("TALUS_BIN_DIR"))
                          .filePath(QStringLiteral("talus_report_query")),
                      {QStringLiteral("--db"), database, QStringLiteral("--inicio"),
                       QStringLiteral("2026-02-01"), QStringLiteral("--fim"),
                       QStringLiteral("2026-03-31"), QStringLiteral("--base"),
                       QStringLiteral("2026-03-20"), QStringLiteral("--empresa"),
                       QStringLiteral("2"), QStringLiteral("--quinzena"), QStringLiteral("3")});
        process.waitForFinished(120000);
        return &process;
    }

private slots:
    void initTestCase() { qputenv("TALUS_SETTINGS_FILE", "/nonexistent/talus.conf"); }

    void passwordOnCommandLine_data()
    {
        QTest::addColumn<QString>("database");
        QTest::addColumn<bool>("refused");
        QTest::newRow("URL with password")
            << QStringLiteral("postgresql://talus:s3cr3t-x@localhost/talus_erp") << true;
        QTest::newRow("URL with password in the query")
            << QStringLiteral("postgres:///talus_erp?password=s3cr3t-x") << true;
        QTest::newRow("key=value with password")
            << QStringLiteral("host=/tmp dbname=talus_erp password=s3cr3t-x") << true;
        QTest::newRow("key=value with quoted password")
            << QStringLiteral("dbname=talus_erp password='s3cr3t-x y'") << true;
        QTest::newRow("URL with user only")
            << QStringLiteral("postgresql://talus@localhost:5433/talus_erp") << false;
        QTest::newRow("libpq environment") << QStringLiteral("postgresql://") << false;
        QTest::newRow("key=value without password")
            << QStringLiteral("host=/tmp dbname=talus_erp user=talus") << false;
        QTest::newRow("SQLite file") << QStringLiteral("/tmp/password=x/erp.db") << false;
    }

    void passwordOnCommandLine()
    {
        QFETCH(QString, database);
        QFETCH(bool, refused);
        const QString reason = host::passwordOnCommandLine(database);
        QCOMPARE(!reason.isEmpty(), refused);
        QVERIFY(!reason.contains(QStringLiteral("s3cr3t")));
    }

    // The tool refuses such a string before connecting and does not repeat it.
    void toolRefusesAPasswordOnItsCommandLine()
    {
        QProcess process;
        runTool(process, QStringLiteral("postgresql://talus:s3cr3t-x@/talus_erp"));
        QCOMPARE(process.exitCode(), 2);
        const QByteArray said = process.readAllStandardError() + process.readAllStandardOutput();
        QVERIFY(said.contains("PGPASSWORD"));
        QVERIFY(!said.contains("s3cr3t"));
    }

    // With nothing but the libpq environment (PGHOST, PGUSER, PGPASSFILE, ...) and the role
    // password, the tool prints what it prints for the SQLite demo of the same seed.
    void toolOnTheLibpqEnvironmentMatchesSqlite()
    {
        const pgtest::SqliteDemo demo;
        QProcess onSqlite;
        runTool(onSqlite, demo.path());
        QCOMPARE(onSqlite.exitCode(), 0);
        QProcess onServer;
        runTool(onServer, QStringLiteral("postgresql://"));
        QCOMPARE(onServer.readAllStandardError(), QByteArray());
        QCOMPARE(onServer.exitCode(), 0);
        const QByteArray expected = onSqlite.readAllStandardOutput();
        QVERIFY(expected.count('\n') > 20);
        QCOMPARE(onServer.readAllStandardOutput(), expected);
    }

    // Without the role's password the server grants nothing: the tool fails with the role's
    // error, not with half a report.
    void wrongRolePasswordIsRefused()
    {
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("TALUS_ROLE_PASSWORD"), QStringLiteral("errada"));
        process.setProcessEnvironment(environment);
        runTool(process, QStringLiteral("postgresql://"));
        QCOMPARE(process.exitCode(), 1);
        const QByteArray said = process.readAllStandardError();
        QVERIFY2(said.contains("ORA-01979"), said.constData());
        QVERIFY(!said.contains("errada"));
        // The server logs the error, not the statement that carried the password.
        QFile log(QDir(pgtest::serverFor("TALUS_PG_DIR")).filePath(QStringLiteral("server.log")));
        QVERIFY(log.open(QIODevice::ReadOnly));
        const QByteArray logged = log.readAll();
        QVERIFY(logged.contains("ORA-01979"));
        QVERIFY(!logged.contains("errada"));
    }
};

QTEST_GUILESS_MAIN(TestPgHostConnection)
#include "tst_pg_host_connection.moc"
