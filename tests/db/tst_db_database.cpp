#include "DbFixture.h"

#include "platform/db/Database.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Query.h"
#include "platform/db/Session.h"
#include "platform/db/SqliteExtension.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QScopeGuard>
#include <QSqlDatabase>
#include <QTest>

#include <sqlite3.h>

#include <cstring>
#include <ctime>
#include <memory>

using namespace talus::db;

namespace {

QString messageOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const DatabaseError& error) {
        return error.message();
    }
    return QStringLiteral("<no error>");
}

QVariant scalar(const QString& sql, const QString& alias = QStringLiteral("Data_Base"))
{
    Query query(alias);
    query.sql() << sql;
    query.open();
    return query.field(0).value();
}

// A plain SQLite database of the default session, without the ERP extension.
std::unique_ptr<Database> plainDatabase(const QString& path,
                                        const QString& alias = QStringLiteral("Data_Base"),
                                        const QString& session = QStringLiteral("Default"))
{
    auto database = std::make_unique<Database>(alias, session);
    database->setLoadsErpExtension(false);
    database->params().setValue(QStringLiteral("SERVER NAME"), path);
    return database;
}

} // namespace

// Databases, sessions, own connections, adopted handles and the SQLite extension.
class TestDbDatabase : public QObject
{
    Q_OBJECT
private slots:
    void aliasesIgnoreLetterCase()
    {
        SqliteFile file;
        auto database = plainDatabase(file.path());
        Session& session = Session::defaultSession();
        QCOMPARE(session.findDatabase(QStringLiteral("data_base")), database.get());
        QCOMPARE(session.findDatabase(QStringLiteral("DATA_BASE")), database.get());
        QCOMPARE(Session::find(QStringLiteral("default")), &session);
        QCOMPARE(scalar(QStringLiteral("select count(*) from empresa"), QStringLiteral("data_base"))
                     .toInt(),
                 4);
        QCOMPARE(messageOf([] { Database twin(QStringLiteral("DATA_BASE")); }),
                 QStringLiteral("Duplicate database name 'DATA_BASE'"));
        database.reset();
        QCOMPARE(session.findDatabase(QStringLiteral("Data_Base")), nullptr);
        QCOMPARE(messageOf([] { scalar(QStringLiteral("select 1")); }),
                 QStringLiteral("Unknown database 'Data_Base'"));
    }

    void ownConnectionRunsAfterConnectOnce()
    {
        SqliteFile file;
        auto database = plainDatabase(file.path());
        int runs = 0;
        database->setAfterConnect([&runs](Database& connected) {
            ++runs;
            QVERIFY(connected.connected());
            // The after-connect steps run statements on the alias being connected.
            Query step;
            step.sql() << QStringLiteral("create temp table marca (n integer)");
            step.execSQL();
        });
        QVERIFY(!database->connected());
        QCOMPARE(scalar(QStringLiteral("select count(*) from marca")).toInt(), 0);
        QCOMPARE(scalar(QStringLiteral("select count(*) from empresa")).toInt(), 4);
        QCOMPARE(runs, 1);
        QVERIFY(database->connected());
        QVERIFY(!database->attached());
        QVERIFY(database->handle() != nullptr);
        QCOMPARE(database->dialect(), Dialect::SQLite);

        database->close();
        QVERIFY(database->handle() == nullptr);
        database->open();
        QCOMPARE(runs, 2);
    }

    void adoptedHandleSkipsAfterConnect()
    {
        SqliteFile file;
        auto host = plainDatabase(file.path(), QStringLiteral("Host"));
        int hostRuns = 0;
        host->setAfterConnect([&hostRuns](Database&) { ++hostRuns; });
        host->open();
        QCOMPARE(hostRuns, 1);

        auto library = plainDatabase(QStringLiteral("/nonexistent/never-opened.db"));
        int libraryRuns = 0;
        library->setAfterConnect([&libraryRuns](Database&) { ++libraryRuns; });
        library->adoptHandle(host->handle());
        QVERIFY(library->connected());
        QVERIFY(library->attached());
        QVERIFY(library->handle() == nullptr);

        // Same connection: a temporary table made through one is seen through the other.
        Query make;
        make.sql() << QStringLiteral("create temp table sessao (n integer)");
        make.execSQL();
        QCOMPARE(
            scalar(QStringLiteral("select count(*) from sessao"), QStringLiteral("Host")).toInt(),
            0);
        QCOMPARE(libraryRuns, 0);
        QCOMPARE(hostRuns, 1);

        library->releaseHandle();
        QVERIFY(!library->connected());
        QVERIFY(host->connected());
        QCOMPARE(
            scalar(QStringLiteral("select count(*) from sessao"), QStringLiteral("Host")).toInt(),
            0);

        // Adopting again after the owner closed: the handle is dead.
        library->adoptHandle(host->handle());
        void* stale = host->handle();
        host->close();
        QCOMPARE(messageOf([&] { library->adoptHandle(stale); }),
                 QStringLiteral("Invalid database handle"));
        QVERIFY(!library->connected());
    }

    void handleRefused()
    {
        SqliteFile file;
        Session other(QStringLiteral("Other"));
        auto foreign =
            plainDatabase(file.path(), QStringLiteral("Foreign"), QStringLiteral("Other"));
        foreign->open();
        auto library = plainDatabase(file.path());

        QCOMPARE(messageOf([&] { library->adoptHandle(foreign->handle()); }),
                 QStringLiteral("Database handle owned by a different session"));
        QVERIFY(!library->connected());
        QCOMPARE(messageOf([&] { library->adoptHandle(nullptr); }),
                 QStringLiteral("Invalid database handle"));
        DbHandle forged{};
        std::strcpy(forged.sessionName, "Default");
        QCOMPARE(messageOf([&] { library->adoptHandle(&forged); }),
                 QStringLiteral("Invalid database handle"));
        forged.magic = TALUS_DB_HANDLE_MAGIC;
        std::strcpy(forged.connectionName, "no such connection");
        QCOMPARE(messageOf([&] { library->adoptHandle(&forged); }),
                 QStringLiteral("Invalid database handle"));
        QCOMPARE(messageOf([] { Session twin(QStringLiteral("other")); }),
                 QStringLiteral("Duplicate session name 'other'"));
    }

    void failingAfterConnectLeavesDisconnected()
    {
        SqliteFile file;
        auto database = plainDatabase(file.path());
        const QStringList connectionsBefore = QSqlDatabase::connectionNames();
        bool fail = true;
        database->setAfterConnect([&fail](Database&) {
            if (fail) {
                Query step;
                step.sql() << QStringLiteral("select * from papel_inexistente");
                step.open();
            }
        });
        QCOMPARE(messageOf([] { scalar(QStringLiteral("select 1")); }),
                 QStringLiteral("no such table: papel_inexistente"));
        QVERIFY(!database->connected());
        QVERIFY(database->handle() == nullptr);
        QCOMPARE(QSqlDatabase::connectionNames(), connectionsBefore);

        fail = false;
        QCOMPARE(scalar(QStringLiteral("select 7")).toInt(), 7);
        QVERIFY(database->connected());
    }

    // A row per wrong file: what sits at the path, the message, and what remains there.
    void wrongSqlitePath_data()
    {
        QTest::addColumn<QString>("relativePath");
        QTest::addColumn<QByteArray>("content"); // null: nothing; "/": a folder
        QTest::addColumn<QString>("message");    // %1: the path
        QTest::newRow("missing file") << QStringLiteral("absent.db") << QByteArray()
                                      << QStringLiteral("O banco de dados %1 não existe.");
        QTest::newRow("missing folder") << QStringLiteral("no/such/folder/erp.db") << QByteArray()
                                        << QStringLiteral("O banco de dados %1 não existe.");
        QTest::newRow("folder") << QStringLiteral("erp.db") << QByteArray("/")
                                << QStringLiteral("%1 é uma pasta, não um banco de dados.");
        QTest::newRow("text file")
            << QStringLiteral("erp.db") << QByteArray("not a database, just some text\n")
            << QStringLiteral(
                   "O arquivo %1 não é um banco de dados SQLite (file is not a database).");
    }

    // A database another process holds locked (after the driver's wait) says so, not that
    // the file is no database.
    void lockedSqliteDatabase()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("erp.db"));
        sqlite3* holder = nullptr;
        QCOMPARE(sqlite3_open(QFile::encodeName(path).constData(), &holder), SQLITE_OK);
        QCOMPARE(sqlite3_exec(holder, "create table t (x); begin exclusive; insert into t values (1);",
                              nullptr, nullptr, nullptr),
                 SQLITE_OK);
        auto database = plainDatabase(path);
        const QString message = messageOf([&] { database->open(); });
        sqlite3_exec(holder, "rollback", nullptr, nullptr, nullptr);
        sqlite3_close(holder);
        QCOMPARE(message, QStringLiteral("O banco de dados %1 está bloqueado por outro processo; "
                                         "tente de novo quando ele terminar.")
                              .arg(path));
    }

    void wrongSqlitePath()
    {
        QFETCH(QString, relativePath);
        QFETCH(QByteArray, content);
        QFETCH(QString, message);
        QTemporaryDir dir;
        const QString path = dir.filePath(relativePath);
        if (content == "/") {
            QVERIFY(QDir().mkpath(path));
        } else if (!content.isNull()) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(content);
        }
        auto database = plainDatabase(path);
        int runs = 0;
        database->setAfterConnect([&runs](Database&) { ++runs; });
        QCOMPARE(messageOf([&] { database->open(); }), message.arg(path));
        QVERIFY(!database->connected());
        QCOMPARE(runs, 0);
        if (content.isNull())
            QVERIFY(!QFileInfo::exists(path));
        else if (content != "/") {
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(file.readAll(), content);
        }

        database->params().clear();
        QCOMPARE(messageOf([&] { database->open(); }),
                 QStringLiteral("No SERVER NAME in the database parameters"));
    }

    void readOnlyOpenMode()
    {
        SqliteFile file;
        auto database = plainDatabase(file.path());
        database->params().setValue(QStringLiteral("OPEN MODE"), QStringLiteral("READ ONLY"));
        QCOMPARE(scalar(QStringLiteral("select count(*) from empresa")).toInt(), 4);
        Query write;
        write.sql() << QStringLiteral("delete from empresa");
        QCOMPARE(messageOf([&] { write.execSQL(); }),
                 QStringLiteral("attempt to write a readonly database"));
        QCOMPARE(file.scalar(QStringLiteral("select count(*) from empresa")).toInt(), 4);
    }

    void closingClosesDatasets()
    {
        SqliteFile file;
        auto database = plainDatabase(file.path());
        Query first;
        first.sql() << QStringLiteral("select * from empresa");
        first.open();
        Query second;
        second.sql() << QStringLiteral("select 1");
        second.open();
        database->closeDatasets();
        QVERIFY(!first.active());
        QVERIFY(!second.active());
        QVERIFY(database->connected());

        first.open();
        database->close();
        QVERIFY(!first.active());
        first.open();
        database.reset();
        QVERIFY(!first.active());
    }

    void extensionLoadsOnEveryConnection()
    {
        SqliteFile file;
        qputenv("TALUS_SQLITE_EXTENSION", TEST_EXTENSION_PATH);
        auto database = plainDatabase(file.path());
        database->setLoadsErpExtension(true);
        QCOMPARE(erpExtensionPath(), QStringLiteral(TEST_EXTENSION_PATH));
        QCOMPARE(scalar(QStringLiteral("select test_extension_marker()")).toString(),
                 QStringLiteral("loaded"));
        // SQL text must never be able to load a library.
        const QString loadFromSql =
            QStringLiteral("select load_extension('%1')").arg(QStringLiteral(TEST_EXTENSION_PATH));
        QCOMPARE(messageOf([&] { scalar(loadFromSql); }), QStringLiteral("not authorized"));

        database->close();
        const QString missing = QDir(file.dir()).filePath(QStringLiteral("gone.so"));
        qputenv("TALUS_SQLITE_EXTENSION", missing.toUtf8());
        const QStringList connectionsBefore = QSqlDatabase::connectionNames();
        const QString message = messageOf([&] { database->open(); });
        QVERIFY2(message.contains(missing) &&
                     message.contains(QLatin1String("talus_erp_sqlite.so")),
                 qPrintable(message));
        QVERIFY(!database->connected());
        QCOMPARE(QSqlDatabase::connectionNames(), connectionsBefore);
        qunsetenv("TALUS_SQLITE_EXTENSION");
    }

    void extensionCandidates()
    {
        qunsetenv("TALUS_SQLITE_EXTENSION");
        const QString besideBinary = QDir(QCoreApplication::applicationDirPath())
                                         .filePath(QStringLiteral("talus_erp_sqlite.so"));
        QCOMPARE(erpExtensionCandidates(), QStringList{QFileInfo(besideBinary).absoluteFilePath()});
    }

    void credentialsNeverInMessages_data()
    {
        QTest::addColumn<QString>("server");
        QTest::addColumn<QString>("password");
        QTest::newRow("URL") << QStringLiteral(
                                    "postgresql://talus:Zq9xK2@127.0.0.1:1/erp?connect_timeout=3")
                             << QString();
        QTest::newRow("key=value")
            << QStringLiteral("host=127.0.0.1 port=1 dbname=erp user=talus password=Zq9xK2 "
                              "connect_timeout=3")
            << QString();
        QTest::newRow("PASSWORD parameter")
            << QStringLiteral("host=127.0.0.1 port=1 dbname=erp connect_timeout=3")
            << QStringLiteral("Zq9xK2");
    }

    void credentialsNeverInMessages()
    {
        QFETCH(QString, server);
        QFETCH(QString, password);
        if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QPSQL")))
            QSKIP("QPSQL driver not installed");
        auto database = plainDatabase(server);
        database->params().setValue(QStringLiteral("USER NAME"), QStringLiteral("talus"));
        database->params().setValue(QStringLiteral("PASSWORD"), password);
        const QString message = messageOf([&] { database->open(); });
        QVERIFY2(message != QLatin1String("<no error>"), "connected to port 1?");
        QVERIFY2(!message.contains(QLatin1String("Zq9xK2")), qPrintable(message));
        QVERIFY(!database->connected());
    }

    // Runs only against a server named by TALUS_TEST_PG_SERVER (a URL or key=value string).
    void postgresRoundTrip()
    {
        const QString server = qEnvironmentVariable("TALUS_TEST_PG_SERVER");
        if (server.isEmpty())
            QSKIP("TALUS_TEST_PG_SERVER not set");
        // A zone away from UTC shows a date-time that drifts on its way to the server.
        const QByteArray zone = qgetenv("TZ");
        qputenv("TZ", "America/Sao_Paulo");
        tzset();
        auto restoreZone = qScopeGuard([&zone] {
            zone.isNull() ? qunsetenv("TZ") : qputenv("TZ", zone);
            tzset();
        });
        auto database = plainDatabase(server);
        QCOMPARE(database->dialect(), Dialect::PostgreSQL);
        Query ddl;
        ddl.sql() << QStringLiteral("create temp table evento (n integer, quando date,")
                  << QStringLiteral("  registro timestamp, valor numeric(12,2), nome text)");
        ddl.execSQL();
        Query insert;
        insert.sql() << QStringLiteral("insert into evento values (:n, :quando, :registro,")
                     << QStringLiteral("  :valor, :nome || '/' || :nome)");
        insert.paramByName(QStringLiteral("n")).setAsInteger(1);
        insert.paramByName(QStringLiteral("quando")).setAsDate(QDate(2026, 3, 5));
        insert.paramByName(QStringLiteral("registro"))
            .setAsDateTime(QDateTime(QDate(2026, 3, 5), QTime(23, 30, 15)));
        insert.paramByName(QStringLiteral("valor")).setAsFloat(10.25);
        insert.paramByName(QStringLiteral("nome")).setAsString(QStringLiteral("Jo\u00e3o"));
        insert.execSQL();

        Query query;
        query.sql() << QStringLiteral("select n, quando, registro, valor, nome,")
                    << QStringLiteral("  registro::text as texto from evento where n = :n");
        query.paramByName(QStringLiteral("n")).setAsInteger(1);
        query.open();
        QCOMPARE(query.fieldByName(QStringLiteral("QUANDO")).type(), QMetaType::QDate);
        QCOMPARE(query.fieldByName(QStringLiteral("quando")).asDate(), QDate(2026, 3, 5));
        QCOMPARE(query.fieldByName(QStringLiteral("texto")).asString(),
                 QStringLiteral("2026-03-05 23:30:15"));
        QCOMPARE(query.fieldByName(QStringLiteral("registro")).asDateTime(),
                 QDateTime(QDate(2026, 3, 5), QTime(23, 30, 15)));
        QCOMPARE(query.fieldByName(QStringLiteral("valor")).asFloat(), 10.25);
        QCOMPARE(query.fieldByName(QStringLiteral("nome")).asString(),
                 QStringLiteral("Jo\u00e3o/Jo\u00e3o"));
    }
};

QTEST_GUILESS_MAIN(TestDbDatabase)
#include "tst_db_database.moc"
