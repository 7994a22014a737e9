#include "DbFixture.h"

#include "platform/db/Database.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Query.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTest>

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

QStringList column(Query& query, const QString& name)
{
    QStringList values;
    for (query.first(); !query.eof(); query.next())
        values.append(query.fieldByName(name).asString());
    return values;
}

} // namespace

// Queries on a small plain SQLite file: parameters, fields, navigation and in-memory edits.
class TestDbQuery : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<SqliteFile> m_file;
    std::unique_ptr<Database> m_database;

private slots:
    void init()
    {
        m_file = std::make_unique<SqliteFile>();
        m_database = std::make_unique<Database>(QStringLiteral("Data_Base"));
        m_database->setLoadsErpExtension(false);
        m_database->params().setValue(QStringLiteral("SERVER NAME"), m_file->path());
    }

    void cleanup()
    {
        m_database.reset();
        m_file.reset();
    }

    void oneValueForEveryOccurrence()
    {
        Query query(QStringLiteral("data_base"));
        query.sql() << QStringLiteral("select :v as a, :V as b, :v + 1 as c,")
                    << QStringLiteral("  (select count(*) from empresa")
                    << QStringLiteral(
                           "    where codigo_empresa >= :v and codigo_empresa <= :v + 1) n");
        QCOMPARE(query.paramNames(), QStringList{QStringLiteral("v")});
        query.paramByName(QStringLiteral("V")).setAsInteger(2);
        query.open();
        QCOMPARE(query.fieldByName(QStringLiteral("a")).asInteger(), 2);
        QCOMPARE(query.fieldByName(QStringLiteral("B")).asInteger(), 2);
        QCOMPARE(query.fieldByName(QStringLiteral("c")).asInteger(), 3);
        QCOMPARE(query.fieldByName(QStringLiteral("N")).asInteger(), 2);
    }

    void textThatLooksLikeParameters()
    {
        Query query;
        query.sql() << QStringLiteral("select ':x' as t, '10:30' as h -- :y")
                    << QStringLiteral("/* :z */ , :w as w");
        QCOMPARE(query.paramNames(), QStringList{QStringLiteral("w")});
        query.paramByName(QStringLiteral("w")).setAsString(QStringLiteral("ok"));
        query.open();
        QCOMPARE(query.fieldByName(QStringLiteral("t")).asString(), QStringLiteral(":x"));
        QCOMPARE(query.fieldByName(QStringLiteral("h")).asString(), QStringLiteral("10:30"));
        QCOMPARE(query.fieldByName(QStringLiteral("w")).asString(), QStringLiteral("ok"));
    }

    void parameterWithoutValueIsNull()
    {
        Query query;
        query.sql() << QStringLiteral("select :p is null as vazio, :q as q");
        query.paramByName(QStringLiteral("q")).setAsFloat(1.5);
        query.paramByName(QStringLiteral("q")).setNull();
        query.open();
        QCOMPARE(query.fieldByName(QStringLiteral("vazio")).asInteger(), 1);
        QVERIFY(query.fieldByName(QStringLiteral("q")).isNull());
    }

    void valuesSurviveEditsOfTheLines()
    {
        Query query;
        query.sql() << QStringLiteral("select :a + :b");
        query.paramByName(QStringLiteral("a")).setAsInteger(40);
        query.paramByName(QStringLiteral("b")).setAsInteger(1);
        query.sql().clear();
        query.sql() << QStringLiteral("select :A + 2 as r");
        QCOMPARE(query.paramNames(), QStringList{QStringLiteral("A")});
        query.open();
        QCOMPARE(query.fieldByName(QStringLiteral("r")).asInteger(), 42);
    }

    void unknownNames()
    {
        Query query;
        query.sql() << QStringLiteral("select razao_social from empresa where codigo_empresa = :c");
        QCOMPARE(messageOf([&] { query.paramByName(QStringLiteral("empresa")); }),
                 QStringLiteral("Parameter 'empresa' not found"));
        query.paramByName(QStringLiteral("C")).setAsInteger(1);
        query.open();
        QCOMPARE(messageOf([&] { query.fieldByName(QStringLiteral("NOME")); }),
                 QStringLiteral("Field 'NOME' not found"));
        query.close();
        QCOMPARE(messageOf([&] { query.fieldByName(QStringLiteral("razao_social")); }),
                 QStringLiteral("Cannot perform this operation on a closed dataset"));
        QCOMPARE(messageOf([&] { query.next(); }),
                 QStringLiteral("Cannot perform this operation on a closed dataset"));
    }

    void datesBindAsIsoText_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("stored");
        QTest::newRow("date") << QVariant(QDate(2026, 3, 5)) << QStringLiteral("2026-03-05");
        QTest::newRow("date-time") << QVariant(QDateTime(QDate(2026, 3, 5), QTime(14, 30, 15)))
                                   << QStringLiteral("2026-03-05 14:30:15");
        QTest::newRow("date-time at midnight keeps its time")
            << QVariant(QDateTime(QDate(2026, 3, 5), QTime(0, 0)))
            << QStringLiteral("2026-03-05 00:00:00");
        QTest::newRow("invalid date is null") << QVariant(QDate()) << QString();
    }

    void datesBindAsIsoText()
    {
        QFETCH(QVariant, value);
        QFETCH(QString, stored);
        Query insert;
        insert.sql() << QStringLiteral("insert into evento (quando, tipo) values (:quando, 'x')");
        if (value.typeId() == QMetaType::QDate)
            insert.paramByName(QStringLiteral("quando")).setAsDate(value.toDate());
        else
            insert.paramByName(QStringLiteral("quando")).setAsDateTime(value.toDateTime());
        insert.execSQL();
        QCOMPARE(insert.rowsAffected(), 1);
        QCOMPARE(m_file->scalar(QStringLiteral("select quando from evento")).toString(), stored);
        QCOMPARE(m_file->scalar(QStringLiteral("select typeof(quando) from evento")).toString(),
                 stored.isEmpty() ? QStringLiteral("null") : QStringLiteral("text"));
    }

    void dateRangeFilter()
    {
        Query query;
        query.sql() << QStringLiteral("select codigo_empresa from empresa")
                    << QStringLiteral(" where data_cadastro between :inicio and :fim")
                    << QStringLiteral(" order by codigo_empresa");
        query.paramByName(QStringLiteral("inicio")).setAsDate(QDate(2026, 1, 5));
        query.paramByName(QStringLiteral("fim")).setAsDate(QDate(2026, 2, 10));
        query.open();
        QCOMPARE(column(query, QStringLiteral("codigo_empresa")),
                 QStringList({QStringLiteral("1"), QStringLiteral("2")}));
    }

    void fieldTypesAndConversions()
    {
        Query query;
        query.sql() << QStringLiteral(
            "select codigo_empresa, razao_social, data_cadastro, atualizado, valor,"
            " count(*) over () as n, '2026-04-01' as p_data, '2026-04-01 10:00:00' as p_hora,"
            " null as nada, 'abc' as texto from empresa order by codigo_empresa");
        query.open();
        const auto type = [&](const char* name) {
            return query.fieldByName(QString::fromUtf8(name)).type();
        };
        QCOMPARE(type("codigo_empresa"), QMetaType::LongLong);
        QCOMPARE(type("razao_social"), QMetaType::QString);
        QCOMPARE(type("data_cadastro"), QMetaType::QDate);
        QCOMPARE(type("atualizado"), QMetaType::QDateTime);
        QCOMPARE(type("valor"), QMetaType::Double);
        QCOMPARE(type("n"), QMetaType::LongLong);
        QCOMPARE(type("p_data"), QMetaType::QString);
        QCOMPARE(type("nada"), QMetaType::QString);

        // Row 1: declared types carry the values; NUMERIC 10 stored as integer reads as 10.0.
        QCOMPARE(query.fieldByName(QStringLiteral("data_cadastro")).value(),
                 QVariant(QDate(2026, 1, 5)));
        QCOMPARE(query.fieldByName(QStringLiteral("atualizado")).asDateTime(),
                 QDateTime(QDate(2026, 1, 5), QTime(8, 30)));
        QCOMPARE(query.fieldByName(QStringLiteral("valor")).value().typeId(), QMetaType::Double);
        QCOMPARE(query.fieldByName(QStringLiteral("valor")).asFloat(), 10.0);
        QCOMPARE(query.fieldByName(QStringLiteral("p_data")).asDate(), QDate(2026, 4, 1));
        QCOMPARE(query.fieldByName(QStringLiteral("p_hora")).asDateTime(),
                 QDateTime(QDate(2026, 4, 1), QTime(10, 0)));
        QCOMPARE(query.fieldByName(QStringLiteral("p_data")).asDateTime(),
                 QDateTime(QDate(2026, 4, 1), QTime(0, 0)));
        QCOMPARE(messageOf([&] { query.fieldByName(QStringLiteral("texto")).asInteger(); }),
                 QStringLiteral("'abc' is not a valid integer value for field 'texto'"));
        QCOMPARE(messageOf([&] { query.fieldByName(QStringLiteral("texto")).asDate(); }),
                 QStringLiteral("'abc' is not a valid date value for field 'texto'"));

        // Row 3: nulls read as empty, zero and invalid.
        query.next();
        query.next();
        const Field data = query.fieldByName(QStringLiteral("DATA_CADASTRO"));
        QVERIFY(data.isNull());
        QCOMPARE(data.asString(), QString());
        QVERIFY(!data.asDate().isValid());
        QVERIFY(!query.fieldByName(QStringLiteral("atualizado")).asDateTime().isValid());
        QCOMPARE(query.fieldByName(QStringLiteral("valor")).asInteger(), 0);
        QCOMPARE(query.fieldByName(QStringLiteral("valor")).asFloat(), 0.0);

        query.next();
        QCOMPARE(query.fieldByName(QStringLiteral("razao_social")).asString(),
                 QStringLiteral("Delta Com\u00e9rcio"));
        QCOMPARE(query.fieldByName(QStringLiteral("valor")).asInteger(), -3);
        QCOMPARE(query.fieldByName(QStringLiteral("valor")).asString(), QStringLiteral("-3.25"));
    }

    void navigation()
    {
        Query query;
        query.sql() << QStringLiteral(
            "select razao_social from empresa order by codigo_empresa desc");
        query.open();
        QCOMPARE(query.recordCount(), 4);
        QVERIFY(query.bof());
        QVERIFY(!query.eof());
        QCOMPARE(query.recNo(), 1);
        QCOMPARE(column(query, QStringLiteral("razao_social")),
                 QStringList({QStringLiteral("Delta Com\u00e9rcio"), QStringLiteral("Gama ME"),
                              QStringLiteral("Beta S.A."), QStringLiteral("Alfa Ltda")}));
        // Past the last row: eof, still on the last row.
        QVERIFY(query.eof());
        QCOMPARE(query.recNo(), 4);
        query.prior();
        QVERIFY(!query.eof());
        QCOMPARE(query.recNo(), 3);
        query.first();
        query.prior();
        QVERIFY(query.bof());
        QCOMPARE(query.recNo(), 1);
        query.last();
        QVERIFY(query.eof());
        QVERIFY(!query.bof());
        QCOMPARE(query.fieldByName(QStringLiteral("razao_social")).asString(),
                 QStringLiteral("Alfa Ltda"));

        Query empty;
        empty.sql() << QStringLiteral("select razao_social from empresa where 1 = 0");
        empty.open();
        QVERIFY(empty.isEmpty());
        QVERIFY(empty.eof());
        QVERIFY(empty.bof());
        QCOMPARE(empty.recNo(), 0);
        QCOMPARE(empty.fieldCount(), 1);
        QVERIFY(empty.fieldByName(QStringLiteral("razao_social")).isNull());
        QCOMPARE(messageOf([&] {
                     empty.setFieldValue(QStringLiteral("razao_social"), QStringLiteral("x"));
                 }),
                 QStringLiteral("No current record"));
    }

    void openIsIdleUntilTheLinesChange()
    {
        Query query;
        QSignalSpy opened(&query, &Query::opened);
        query.sql() << QStringLiteral("select codigo_empresa from empresa order by 1");
        query.open();
        query.next();
        query.open();
        QCOMPARE(query.recNo(), 2);
        QCOMPARE(opened.count(), 1);
        query.sql().append(QStringLiteral("limit 1"));
        query.open();
        QCOMPARE(query.recordCount(), 1);
        QCOMPARE(opened.count(), 2);
    }

    void bookmarks()
    {
        Query query;
        query.sql() << QStringLiteral("select codigo_empresa from empresa order by 1");
        query.open();
        query.next();
        const Bookmark second = query.bookmark();
        QVERIFY(second.isValid());
        query.last();
        query.gotoBookmark(second);
        QCOMPARE(query.fieldByName(QStringLiteral("codigo_empresa")).asInteger(), 2);
        QVERIFY(!query.eof());
        QVERIFY(!query.bof());
        query.close();
        query.open();
        QCOMPARE(messageOf([&] { query.gotoBookmark(second); }),
                 QStringLiteral("Invalid bookmark"));
        QCOMPARE(messageOf([&] { query.gotoBookmark(Bookmark{}); }),
                 QStringLiteral("Invalid bookmark"));
    }

    void inMemoryEditsNeverReachTheDatabase()
    {
        Query query;
        query.sql() << QStringLiteral(
            "select codigo_empresa, razao_social from empresa order by 1");
        query.open();
        query.appendField(QStringLiteral("SEL"), QMetaType::LongLong, 0);
        QCOMPARE(query.fieldCount(), 3);
        QCOMPARE(messageOf([&] { query.appendField(QStringLiteral("sel"), QMetaType::Int); }),
                 QStringLiteral("Duplicate field name 'sel'"));
        query.next();
        query.setFieldValue(QStringLiteral("sel"), 1);
        query.setFieldValue(QStringLiteral("RAZAO_SOCIAL"), QStringLiteral("Alterada"));
        query.last();
        query.fieldByName(QStringLiteral("SEL")).setValue(1);

        QCOMPARE(column(query, QStringLiteral("SEL")),
                 QStringList({QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("0"),
                              QStringLiteral("1")}));
        QCOMPARE(column(query, QStringLiteral("razao_social")).at(1), QStringLiteral("Alterada"));
        QCOMPARE(m_file
                     ->scalar(QStringLiteral("select razao_social from empresa where "
                                             "codigo_empresa = 2"))
                     .toString(),
                 QStringLiteral("Beta S.A."));

        query.close();
        query.open();
        QCOMPARE(query.fieldCount(), 2);
        QCOMPARE(column(query, QStringLiteral("razao_social")).at(1), QStringLiteral("Beta S.A."));
    }

    void fieldFollowsAReopenedQuery()
    {
        Query query;
        query.sql() << QStringLiteral(
            "select codigo_empresa, razao_social from empresa order by 1");
        query.open();
        const Field name = query.fieldByName(QStringLiteral("razao_social"));
        query.close();
        query.sql().clear();
        query.sql() << QStringLiteral(
            "select razao_social, codigo_empresa from empresa order by 1");
        query.open();
        QCOMPARE(name.asString(), QStringLiteral("Alfa Ltda"));
        query.close();
        query.sql().clear();
        query.sql() << QStringLiteral("select codigo_empresa from empresa");
        query.open();
        QCOMPARE(messageOf([&] { name.value(); }),
                 QStringLiteral("Field 'razao_social' not found"));
    }

    void execSqlAfterReadingLikeTheSessionRoutine()
    {
        m_file->exec(QStringLiteral("insert into evento values ('1', 'a'), ('2', 'b')"));
        Query query(QStringLiteral("data_base"));
        query.sql() << QStringLiteral("select quando from evento order by quando");
        query.open();
        QCOMPARE(query.recordCount(), 2);
        QCOMPARE(messageOf([&] { query.execSQL(); }),
                 QStringLiteral("Cannot perform this operation on an open dataset"));
        query.sql().clear();
        query.sql() << QStringLiteral("delete from evento where tipo = :tipo");
        query.paramByName(QStringLiteral("tipo")).setAsString(QStringLiteral("a"));
        query.execSQL();
        QVERIFY(!query.active());
        QCOMPARE(query.rowsAffected(), 1);
        QCOMPARE(m_file->scalar(QStringLiteral("select count(*) from evento")).toInt(), 1);
    }

    void databaseErrors_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<bool>("open");
        QTest::addColumn<QString>("message");
        QTest::newRow("syntax") << QStringLiteral("selec 1") << true
                                << QStringLiteral("near \"selec\": syntax error");
        QTest::newRow("unknown table") << QStringLiteral("select * from nada") << true
                                       << QStringLiteral("no such table: nada");
        QTest::newRow("failure on the third row")
            << QStringLiteral("select case when codigo_empresa = 3 then"
                              " abs(-9223372036854775807 - 1) else 1 end from empresa order by 1")
            << true << QStringLiteral("integer overflow");
        QTest::newRow("open without a result set")
            << QStringLiteral("update evento set tipo = 'x'") << true
            << QStringLiteral("The statement returned no result set");
        QTest::newRow("constraint")
            << QStringLiteral("insert into empresa (codigo_empresa) values (1)") << false
            << QStringLiteral("UNIQUE constraint failed: empresa.codigo_empresa");
    }

    void databaseErrors()
    {
        QFETCH(QString, sql);
        QFETCH(bool, open);
        Query query;
        query.sql() << sql;
        QTEST(messageOf([&] { open ? query.open() : query.execSQL(); }), "message");
        QVERIFY(!query.active());
    }

    void loadStatementForTheDialect()
    {
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("sqlite")));
        QFile file(dir.filePath(QStringLiteral("sqlite/nome_empresa.sql")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("select RAZAO_SOCIAL NOME\nfrom empresa\nWHERE codigo_empresa = :empresa\n");
        file.close();

        Query query;
        query.loadStatement(dir.path(), QStringLiteral("nome_empresa"));
        QCOMPARE(query.sql().size(), 3);
        query.paramByName(QStringLiteral("empresa")).setAsFloat(4);
        query.open();
        QCOMPARE(query.fieldByName(QStringLiteral("nome")).asString(),
                 QStringLiteral("Delta Com\u00e9rcio"));
        QVERIFY(messageOf([&] {
                    query.loadStatement(dir.path(), QStringLiteral("absent"));
                }).startsWith(QLatin1String("Cannot read statement file")));
    }
};

QTEST_GUILESS_MAIN(TestDbQuery)
#include "tst_db_query.moc"
