#include "platform/db/ConnectionTarget.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/NamedParameters.h"
#include "platform/db/Param.h"
#include "platform/db/Params.h"
#include "platform/db/StatementFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace talus::db;

// Text-level pieces of the database layer: parameter lists, named parameters, connection
// targets and statement files.
class TestDbText : public QObject
{
    Q_OBJECT
private slots:
    void paramsSetText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("CRLF lines") << QStringLiteral("A=1\r\nB=2\r\n")
                                    << QStringList{QStringLiteral("A=1"), QStringLiteral("B=2")};
        QTest::newRow("LF lines, no final break")
            << QStringLiteral("A=1\nB=2")
            << QStringList{QStringLiteral("A=1"), QStringLiteral("B=2")};
        QTest::newRow("empty lines dropped")
            << QStringLiteral("\r\n\nA=1\n\r\n\nB=2\n\n")
            << QStringList{QStringLiteral("A=1"), QStringLiteral("B=2")};
        QTest::newRow("empty text") << QString() << QStringList{};
    }

    void paramsSetText()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, lines);
        Params params;
        params.setText(text);
        QCOMPARE(params.lines(), lines);
        QCOMPARE(params.count(), lines.size());
        // text() and setText() are inverse for a list without empty lines.
        QCOMPARE(Params(params.text()), params);
        QCOMPARE(params.text().isEmpty(), lines.isEmpty());
        if (!lines.isEmpty())
            QVERIFY(params.text().endsWith(QLatin1String("\r\n")));
    }

    void paramsValues()
    {
        Params params(QStringLiteral("SERVER NAME=/tmp/a.db\r\nLanguage=2\r\nOPTS=a=b\r\n"
                                     "no separator\r\nlanguage=9\r\n"));
        QCOMPARE(params.value(QStringLiteral("LANGUAGE")), QStringLiteral("2"));
        QCOMPARE(params.value(QStringLiteral("server name")), QStringLiteral("/tmp/a.db"));
        QCOMPARE(params.value(QStringLiteral("OPTS")), QStringLiteral("a=b"));
        QCOMPARE(params.value(QStringLiteral("DEFAULT COMPANY")), QString());
        QVERIFY(!params.contains(QStringLiteral("no separator")));
        QCOMPARE(params.names(),
                 QStringList({QStringLiteral("SERVER NAME"), QStringLiteral("Language"),
                              QStringLiteral("OPTS"), QString(), QStringLiteral("language")}));

        params.setValue(QStringLiteral("LANGUAGE"), QStringLiteral("3"));
        QCOMPARE(params.lines().at(1), QStringLiteral("LANGUAGE=3"));
        params.setValue(QStringLiteral("DEFAULT COMPANY"), QStringLiteral("5"));
        QCOMPARE(params.lines().last(), QStringLiteral("DEFAULT COMPANY=5"));
        params.setValue(QStringLiteral("opts"), QString());
        QVERIFY(!params.contains(QStringLiteral("OPTS")));
        params.clear();
        QVERIFY(params.isEmpty());
        QCOMPARE(params.text(), QString());
    }

    void namedParameters_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("positional");
        QTest::addColumn<QStringList>("occurrences");
        QTest::addColumn<QStringList>("names");
        const auto list = [](std::initializer_list<const char*> items) {
            QStringList result;
            for (const char* item : items)
                result.append(QString::fromUtf8(item));
            return result;
        };
        QTest::newRow("one name three times, letter case ignored")
            << QStringLiteral("where a >= :x and b <= :X + 1 or c = :x")
            << QStringLiteral("where a >= ? and b <= ? + 1 or c = ?") << list({"x", "X", "x"})
            << list({"x"});
        QTest::newRow("names in order of first use")
            << QStringLiteral("values (:CHAVE , :DADOS, :chave)")
            << QStringLiteral("values (? , ?, ?)") << list({"CHAVE", "DADOS", "chave"})
            << list({"CHAVE", "DADOS"});
        QTest::newRow("digits as a name")
            << QStringLiteral("WHERE codigo = :1") << QStringLiteral("WHERE codigo = ?")
            << list({"1"}) << list({"1"});
        QTest::newRow("inside a string literal")
            << QStringLiteral("select ':x', 'it''s :y', :z")
            << QStringLiteral("select ':x', 'it''s :y', ?") << list({"z"}) << list({"z"});
        QTest::newRow("time literal")
            << QStringLiteral("select '10:30:00'") << QStringLiteral("select '10:30:00'")
            << list({}) << list({});
        QTest::newRow("quoted identifier")
            << QStringLiteral("select 1 \"a:b\", `c:d` from t")
            << QStringLiteral("select 1 \"a:b\", `c:d` from t") << list({}) << list({});
        QTest::newRow("line comment")
            << QStringLiteral("select 1 -- :x\nfrom t where a = :y")
            << QStringLiteral("select 1 \nfrom t where a = ?") << list({"y"}) << list({"y"});
        QTest::newRow("block comment")
            << QStringLiteral("/* Clausula WHERE :x */ select :y /* :z")
            << QStringLiteral("  select ?  ") << list({"y"}) << list({"y"});
        QTest::newRow("casts") << QStringLiteral("select a::date = :d::date, b::text")
                               << QStringLiteral("select a::date = ?::date, b::text") << list({"d"})
                               << list({"d"});
        QTest::newRow("dollar quotes")
            << QStringLiteral("do $$ begin :x; end $$; select $f$ :y $f$, :z")
            << QStringLiteral("do $$ begin :x; end $$; select $f$ :y $f$, ?") << list({"z"})
            << list({"z"});
        QTest::newRow("positional dollar is no quote")
            << QStringLiteral("select $1, :a") << QStringLiteral("select $1, ?") << list({"a"})
            << list({"a"});
        QTest::newRow("escape string")
            << QStringLiteral("select E'\\' :x', :y") << QStringLiteral("select E'\\' :x', ?")
            << list({"y"}) << list({"y"});
        QTest::newRow("lone colon") << QStringLiteral("select 1 : 2, :")
                                    << QStringLiteral("select 1 : 2, :") << list({}) << list({});
        QTest::newRow("accented name")
            << QStringLiteral("where x = :descri\u00e7\u00e3o)") << QStringLiteral("where x = ?)")
            << QStringList{QStringLiteral("descri\u00e7\u00e3o")}
            << QStringList{QStringLiteral("descri\u00e7\u00e3o")};
    }

    void namedParameters()
    {
        QFETCH(QString, sql);
        QFETCH(QString, positional);
        QFETCH(QStringList, occurrences);
        QFETCH(QStringList, names);
        const ParsedStatement parsed = parseNamedParameters(sql);
        QCOMPARE(parsed.positionalSql, positional);
        QCOMPARE(parsed.occurrences, occurrences);
        QCOMPARE(parsed.names(), names);
    }

    void positionalPlaceholderRefused()
    {
        QVERIFY_THROWS_EXCEPTION(DatabaseError,
                                 parseNamedParameters(QStringLiteral("select ? , :a")));
        QCOMPARE(parseNamedParameters(QStringLiteral("select '?', :a")).occurrences.size(), 1);
    }

    void textLeftForTheDriverScan()
    {
        // What stays after rewriting must not look like a placeholder to Qt's own scan.
        const auto leftOver = [](const char* sql, Dialect dialect) {
            return hasDriverPlaceholderText(
                parseNamedParameters(QString::fromUtf8(sql)).positionalSql, dialect);
        };
        QVERIFY(!leftOver("select ':x', \"a:b\", 'it''s :y', a::date, :p -- :c\n /* :d */",
                          Dialect::SQLite));
        QVERIFY(!leftOver("select [a:b] from t", Dialect::SQLite));
        QVERIFY(leftOver("select $f$ :y $f$", Dialect::PostgreSQL));
        QVERIFY(leftOver("select E'\\' :x'", Dialect::PostgreSQL));
    }

    void bindableValues_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<int>("dialect");
        QTest::addColumn<QVariant>("expected");
        const QDate date(2026, 3, 5);
        const QDateTime dateTime(date, QTime(23, 30, 15));
        const auto sqlite = int(Dialect::SQLite);
        const auto postgres = int(Dialect::PostgreSQL);
        QTest::newRow("SQLite date")
            << QVariant(date) << sqlite << QVariant(QStringLiteral("2026-03-05"));
        QTest::newRow("SQLite date-time")
            << QVariant(dateTime) << sqlite << QVariant(QStringLiteral("2026-03-05 23:30:15"));
        QTest::newRow("SQLite Boolean") << QVariant(true) << sqlite << QVariant(qint64(1));
        QTest::newRow("PostgreSQL date stays a date")
            << QVariant(date) << postgres << QVariant(date);
        QTest::newRow("PostgreSQL date-time keeps its wall time")
            << QVariant(dateTime) << postgres << QVariant(QStringLiteral("2026-03-05 23:30:15"));
        QTest::newRow("null") << QVariant() << sqlite << QVariant();
        QTest::newRow("number") << QVariant(2.5) << postgres << QVariant(2.5);
    }

    void bindableValues()
    {
        QFETCH(QVariant, value);
        QFETCH(int, dialect);
        QTEST(Param::bindable(value, Dialect(dialect)), "expected");
    }

    void connectionTarget_data()
    {
        QTest::addColumn<QString>("paramsText");
        QTest::addColumn<int>("dialect");
        QTest::addColumn<QString>("databaseName");
        QTest::addColumn<QString>("host");
        QTest::addColumn<int>("port");
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("options");
        QTest::addColumn<bool>("readOnly");
        QTest::newRow("SQLite file")
            << QStringLiteral("SERVER NAME=/data/erp.db\nOPEN MODE=READ/WRITE\nPASSWORD=x")
            << int(Dialect::SQLite) << QStringLiteral("/data/erp.db") << QString() << -1
            << QString() << QStringLiteral("x") << QString() << false;
        QTest::newRow("SQLite read only")
            << QStringLiteral("SERVER NAME=erp.db\nOPEN MODE=read only") << int(Dialect::SQLite)
            << QStringLiteral("erp.db") << QString() << -1 << QString() << QString() << QString()
            << true;
        QTest::newRow("URL with credentials and options")
            << QStringLiteral("SERVER NAME=postgresql://ana:s%40cret@db.local:5433/erp?"
                              "sslmode=require&application_name=talus")
            << int(Dialect::PostgreSQL) << QStringLiteral("erp") << QStringLiteral("db.local")
            << 5433 << QStringLiteral("ana") << QStringLiteral("s@cret")
            << QStringLiteral("sslmode='require';application_name='talus'") << false;
        QTest::newRow("URL with socket folder, params win")
            << QStringLiteral("SERVER NAME=postgres:///erp?host=/run/postgresql\n"
                              "USER NAME=talus\nPASSWORD=pw")
            << int(Dialect::PostgreSQL) << QStringLiteral("erp")
            << QStringLiteral("/run/postgresql") << -1 << QStringLiteral("talus")
            << QStringLiteral("pw") << QString() << false;
        QTest::newRow("key=value string")
            << QStringLiteral("SERVER NAME=host=localhost port = 5432 dbname='my erp' "
                              "password='a b\\'c' connect_timeout=5")
            << int(Dialect::PostgreSQL) << QStringLiteral("my erp") << QStringLiteral("localhost")
            << 5432 << QString() << QStringLiteral("a b'c") << QStringLiteral("connect_timeout='5'")
            << false;
    }

    void connectionTarget()
    {
        QFETCH(QString, paramsText);
        const ConnectionTarget target = ConnectionTarget::fromParams(Params(paramsText));
        QTEST(int(target.dialect), "dialect");
        QTEST(target.databaseName, "databaseName");
        QTEST(target.hostName, "host");
        QTEST(target.port, "port");
        QTEST(target.userName, "user");
        QTEST(target.password, "password");
        QTEST(target.connectOptions, "options");
        QTEST(target.readOnly, "readOnly");
    }

    void connectionTargetErrorsHaveNoSecret_data()
    {
        QTest::addColumn<QString>("paramsText");
        QTest::newRow("no server name") << QStringLiteral("PASSWORD=s3cr3t");
        QTest::newRow("unterminated quote")
            << QStringLiteral("SERVER NAME=host=h password='s3cr3t");
        QTest::newRow("bad port") << QStringLiteral("SERVER NAME=host=h port=x password=s3cr3t");
    }

    void connectionTargetErrorsHaveNoSecret()
    {
        QFETCH(QString, paramsText);
        try {
            ConnectionTarget::fromParams(Params(paramsText));
            QFAIL("no error");
        } catch (const DatabaseError& error) {
            QVERIFY2(!error.message().contains(QLatin1String("s3cr3t")), error.what());
        }
    }

    void redactCredentials_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("expected");
        QTest::newRow("URL user information")
            << QStringLiteral("failed: postgresql://ana:pw@h/db") << QString()
            << QStringLiteral("failed: postgresql://***@h/db");
        QTest::newRow("password pair quoted")
            << QStringLiteral("host=h password='a b' dbname=x") << QString()
            << QStringLiteral("host=h password=*** dbname=x");
        QTest::newRow("password pair plain")
            << QStringLiteral("host=h PASSWORD=abc;x=1") << QString()
            << QStringLiteral("host=h PASSWORD=***;x=1");
        QTest::newRow("the password itself")
            << QStringLiteral("role check failed for Zq9!x") << QStringLiteral("Zq9!x")
            << QStringLiteral("role check failed for ***");
    }

    void redactCredentials()
    {
        QFETCH(QString, text);
        QFETCH(QString, password);
        QTEST(talus::db::redactCredentials(text, password), "expected");
    }

    void statementFiles()
    {
        QCOMPARE(statementFilePath(QStringLiteral(":/cash_flow_realized/sql/"), Dialect::SQLite,
                                   QStringLiteral("Q_Relatorio")),
                 QStringLiteral(":/cash_flow_realized/sql/sqlite/Q_Relatorio.sql"));
        QCOMPARE(
            statementFilePath(QStringLiteral("/x"), Dialect::PostgreSQL, QStringLiteral("q.saldo")),
            QStringLiteral("/x/postgres/q.saldo.sql"));
        for (const char* bad : {"../secret", "a/b", "", ".hidden", "a..b", "x y"})
            QVERIFY_THROWS_EXCEPTION(
                DatabaseError,
                statementFilePath(QStringLiteral("/x"), Dialect::SQLite, QString::fromUtf8(bad)));

        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("s.sql"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("\xEF\xBB\xBFselect 'S\xC3\xA3o'\r\n\r\nfrom t\r\n");
        file.close();
        QCOMPARE(readStatementFile(path), QStringList({QStringLiteral("select 'S\u00e3o'"),
                                                       QString(), QStringLiteral("from t")}));
        try {
            readStatementFile(dir.filePath(QStringLiteral("missing.sql")));
            QFAIL("no error");
        } catch (const DatabaseError& error) {
            QVERIFY(error.message().contains(QLatin1String("missing.sql")));
        }
    }
};

QTEST_GUILESS_MAIN(TestDbText)
#include "tst_db_text.moc"
