/*
 * Exercises the session routines on a generated demo database, through one connection that the
 * test opens under the name Host. Set-up opens that connection, creates the data module and
 * publishes it in a global pointer, through which the free functions can reach it. Before each
 * test the module's Database1 adopts the Host handle again, so a test may close or redirect it
 * without affecting the next. While the handle is shared, exec and scalar work in the same
 * database session as the routines, which lets them prepare and check its state. Two tests switch
 * the module to a connection of its own instead.
 */
#include "../common/DemoDatabase.h"

#include "platform/app/Error.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Query.h"
#include "session/U_Datamodule_Library.h"
#include "session/U_Funcoes.h"

#include <QTest>

using namespace talus;

// The shared routines and the data module against a generated demo database. The data module
// works on the test's own connection, adopted as the host's would be.
class TestSession : public QObject
{
    Q_OBJECT
private:
    // Declaration order matters: members are destroyed in reverse, so the demo database outlives
    // the connection and the module that use it.
    std::unique_ptr<testing::DemoDatabase> m_demo;
    std::unique_ptr<db::Database> m_host;
    std::unique_ptr<session::TDataModule_Library> m_module;

    void exec(const QString& sql, const QVariantList& values = {})
    {
        db::Query query(QStringLiteral("Host"));
        query.sql().append(sql);
        // Values are bound by position: the first goes to :p0, the second to :p1 and so on, so the
        // SQL has to name its parameters that way.
        for (int i = 0; i < values.size(); ++i)
            query.paramByName(QStringLiteral("p%1").arg(i)).setValue(values.at(i));
        query.execSQL();
    }

    // Returns the first column of the first row. No row gives an invalid QVariant, which isNull()
    // reports just like an SQL null, so callers cannot tell the two apart.
    QVariant scalar(const QString& sql)
    {
        db::Query query(QStringLiteral("Host"));
        query.sql().append(sql);
        query.open();
        return query.isEmpty() ? QVariant() : query.field(0).value();
    }

    // Closes first because the previous test may have left Database1 on its own connection or on a
    // path that does not exist. The host connection has to be open already.
    void attach()
    {
        m_module->Database1.close();
        m_module->Database1.adoptHandle(m_host->handle());
    }

    // Leaves Database1 closed but set up to connect by itself; the next statement that needs it
    // opens it. Starting from the stored parameters drops whatever an earlier test had changed.
    void useOwnConnection(const QString& defaultCompany, bool withKey)
    {
        db::Database& database = m_module->Database1;
        database.close();
        database.params() = session::TDataModule_Library::storedParams();
        database.params().setValue(QStringLiteral("SERVER NAME"), m_demo->path());
        if (withKey)
            database.params().setValue(QStringLiteral("DEFAULT COMPANY"), defaultCompany);
        else
            database.params().setText(
                database.params().text().remove(QStringLiteral("DEFAULT COMPANY=1\r\n")));
    }

private slots:
    void initTestCase()
    {
        // The environment is set before the first database object exists, so code that reads it
        // while connecting finds these values.
        qputenv("TALUS_ROLE_PASSWORD", testing::kRolePassword);
        qputenv("TALUS_SETTINGS_FILE", "/nonexistent/talus.conf");
        m_demo = std::make_unique<testing::DemoDatabase>();
        m_host = std::make_unique<db::Database>(QStringLiteral("Host"));
        m_host->params().setValue(QStringLiteral("SERVER NAME"), m_demo->path());
        m_host->open();
        m_module = std::make_unique<session::TDataModule_Library>();
        // The global pointer does not own the module; m_module does, which is why clean-up has to
        // clear both.
        session::DataModule_Library = m_module.get();
    }

    // Qt Test calls this before each data row as well as before each plain test.
    void init() { attach(); }

    void cleanupTestCase()
    {
        // The global pointer goes first so that it does not dangle, then the module, whose
        // Database1 still holds the host's handle, and the host last.
        session::DataModule_Library = nullptr;
        m_module.reset();
        m_host.reset();
    }

    void nomeEmpresa_data()
    {
        QTest::addColumn<double>("codigo");
        QTest::addColumn<QString>("expected");
        QTest::newRow("negative code, no statement") << -5.0 << QStringLiteral("<Todas>");
        QTest::newRow("zero, no statement") << 0.0 << QStringLiteral("<Todas>");
        QTest::newRow("unknown company") << 987.0 << QString();
        // Only plain letters are raised: é and ã stay small between capitals, so the expected text
        // is not what a full Unicode conversion would give.
        QTest::newRow("only a to z in capitals")
            << 77.0 << QStringLiteral("COMéRCIO SãO JOãO LTDA");
    }

    void nomeEmpresa()
    {
        QFETCH(double, codigo);
        QFETCH(QString, expected);
        // Insert or replace lets this run again for each data row without a duplicate key.
        exec(
            QStringLiteral("insert or replace into talus_fis.empresa (codigo_empresa, razao_social)"
                           " values (77, 'Comércio São joão ltda')"));
        if (codigo <= 0) {
            // Nothing may reach the database: a statement would fail on this target.
            m_module->Database1.close();
            // Redirected after the insert, which went through Host and is not affected. The attach
            // before the next row undoes it.
            m_module->Database1.params().setValue(QStringLiteral("SERVER NAME"),
                                                  QStringLiteral("/nonexistent/erp.db"));
        }
        QCOMPARE(session::NomeEmpresa(codigo), expected);
    }

    void logotipoEmpresa()
    {
        // The codes are looked up, not fixed, because the demo data is generated. The two checks
        // below make sure that both kinds of company exist; otherwise a null would turn into
        // company 0.
        const QVariant withLogo = scalar(QStringLiteral(
            "select min(codigo_empresa) from talus_fis.empresa where logotipo is not null"));
        const QVariant withoutLogo = scalar(QStringLiteral(
            "select min(codigo_empresa) from talus_fis.empresa where logotipo is null"));
        QVERIFY(!withLogo.isNull());
        QVERIFY(!withoutLogo.isNull());

        m_module->SetEmpresa(withLogo.toDouble());
        // LogotipoEmpresa takes no argument and works for the current company, so SetEmpresa has
        // to come first. A missing logo is a null pointer, not an empty image.
        std::unique_ptr<QImage> logo = session::LogotipoEmpresa();
        QVERIFY(logo && !logo->isNull());

        m_module->SetEmpresa(withoutLogo.toDouble());
        QVERIFY(!session::LogotipoEmpresa());

        // Clears the current company through Host; the module sees it because both use one handle.
        exec(QStringLiteral("select pkg_talus_set_empresa(null)"));
        QVERIFY(!session::LogotipoEmpresa());
    }

    void currentCompanyAndUser()
    {
        m_module->SetEmpresa(5);
        QCOMPARE(session::EmpresaAtual(), QVariant(qint32(5)));
        exec(QStringLiteral("select pkg_talus_set_empresa(null)"));
        // An unset company reads as 0, so callers get a number and not a null.
        QCOMPARE(session::EmpresaAtual(), QVariant(qint32(0)));
        QCOMPARE(session::UsuarioBanco(), QStringLiteral("TALUS"));
    }

    void dataHoraServidorReadsTheServerClock()
    {
        qputenv("TALUS_FAKE_SERVER_TIME", "2026-12-13 10:20:30");
        const QDateTime server = session::DataHoraServidor();
        // Taken back before the comparison, because a failing QCOMPARE leaves the function at once
        // and the fixed time would stay on for later tests.
        qunsetenv("TALUS_FAKE_SERVER_TIME");
        QCOMPARE(server, QDateTime(QDate(2026, 12, 13), QTime(10, 20, 30)));
    }

    void buscaValor()
    {
        exec(
            QStringLiteral("insert or replace into talus_fis.empresa (codigo_empresa, razao_social,"
                           " nome_fantasia) values (78, 'Sem Fantasia', null)"));
        const QVariant species =
            scalar(QStringLiteral("select min(codigo_especie) from talus_fin.especie_titulo"));
        const QVariant description =
            scalar(QStringLiteral(
                       "select descricao from talus_fin.especie_titulo where codigo_especie = %1")
                       .arg(species.toInt()));
        // Table and column names are given in mixed case and the key as text, although the code is
        // a number; the lookup has to cope with both. The empty argument is the optional extra
        // condition.
        QCOMPARE(session::BuscaValor(QStringLiteral("TALUS_FIN.Especie_Titulo"),
                                     QStringLiteral("Descricao"), QStringLiteral("codigo_especie"),
                                     {}, species.toString()),
                 description);
        QVERIFY(session::BuscaValor(QStringLiteral("TALUS_FIN.Especie_Titulo"),
                                    QStringLiteral("Descricao"), QStringLiteral("codigo_especie"),
                                    {}, QStringLiteral("99999"))
                    .isNull());
        // Row 78 exists but its nome_fantasia is null; the result is null just as for the missing
        // key above.
        QVERIFY(session::BuscaValor(QStringLiteral("TALUS_FIS.EMPRESA"),
                                    QStringLiteral("nome_fantasia"),
                                    QStringLiteral("codigo_empresa"), {}, 78)
                    .isNull());
        // The extra condition is joined to the key: row 78 was inserted without uf, so it is
        // filtered out even though its razao_social is filled.
        QVERIFY(session::BuscaValor(
                    QStringLiteral("TALUS_FIS.EMPRESA"), QStringLiteral("razao_social"),
                    QStringLiteral("codigo_empresa"), QStringLiteral("uf is not null"), 78)
                    .isNull());
    }

    // The type of the value decides which of the three columns receives it; column names the one
    // expected, and stored is its content as text.
    void insereClausulaIn_data()
    {
        QTest::addColumn<QVariant>("dado");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QVariant>("stored");
        QTest::newRow("32-bit integer") << QVariant(qint32(7)) << "numero" << QVariant(7);
        QTest::newRow("16-bit integer")
            << QVariant::fromValue(qint16(-3)) << "numero" << QVariant(-3);
        // 200 does not fit a signed byte and would turn into -56 there, so this row shows that the
        // value is read as unsigned.
        QTest::newRow("unsigned byte")
            << QVariant::fromValue(quint8(200)) << "numero" << QVariant(200);
        QTest::newRow("double") << QVariant(1234.5) << "numero" << QVariant(1234.5);
        // 0.25 is exact in single precision, so its text is the same after widening to double.
        QTest::newRow("single") << QVariant(0.25f) << "numero" << QVariant(0.25);
        QTest::newRow("date") << QVariant(QDate(2026, 3, 5)) << "data" << QVariant(QStringLiteral("2026-03-05"));
        // A time of exactly midnight is dropped and the value stored like a plain date; the next
        // row keeps its time.
        QTest::newRow("date-time at midnight")
            << QVariant(QDateTime(QDate(2026, 3, 5), QTime(0, 0))) << "data"
            << QVariant(QStringLiteral("2026-03-05"));
        QTest::newRow("date-time") << QVariant(QDateTime(QDate(2026, 3, 5), QTime(10, 20, 30)))
                                   << "data" << QVariant(QStringLiteral("2026-03-05 10:20:30"));
        QTest::newRow("text") << QVariant(QStringLiteral("ação")) << "caracter"
                              << QVariant(QStringLiteral("ação"));
        QTest::newRow("8-bit text") << QVariant(QByteArray("abc")) << "caracter" << QVariant(QStringLiteral("abc"));
    }

    void insereClausulaIn()
    {
        QFETCH(QVariant, dado);
        QFETCH(QString, column);
        QFETCH(QVariant, stored);
        // Rows left under key 9 by an earlier data row would spoil the count of one below.
        session::ApagaClausulaIn(9);
        session::InsereClausulaIn(9, dado);
        db::Query rows(QStringLiteral("Host"));
        rows.sql().append(
            QStringLiteral("select numero, data, caracter from talus.clausula_in where chave = 9"));
        rows.open();
        QCOMPARE(rows.recordCount(), 1);
        for (const QString& name :
             {QStringLiteral("numero"), QStringLiteral("data"), QStringLiteral("caracter")}) {
            // Compared as text because number, date and string come back as different types. The
            // two other columns must stay null.
            if (name == column)
                QCOMPARE(rows.fieldByName(name).value().toString(), stored.toString());
            else
                QVERIFY2(rows.fieldByName(name).isNull(), qPrintable(name));
        }
    }

    void insereClausulaInRefusesOtherTypes_data()
    {
        QTest::addColumn<QVariant>("dado");
        QTest::newRow("empty") << QVariant();
        // The type is an accepted one, 32-bit integer, but the variant holds no value, so it is
        // refused like the empty one.
        QTest::newRow("null integer") << QVariant(QMetaType::fromType<int>());
        QTest::newRow("boolean") << QVariant(true);
        // Signed and unsigned count as different types: the unsigned byte is accepted above, the
        // signed one is not. For 16 and 32 bits it is the other way round.
        QTest::newRow("signed byte") << QVariant::fromValue(qint8(1));
        QTest::newRow("unsigned 16-bit") << QVariant::fromValue(quint16(1));
        QTest::newRow("unsigned 32-bit") << QVariant::fromValue(quint32(1));
        QTest::newRow("64-bit integer") << QVariant::fromValue(qint64(1));
        QTest::newRow("list") << QVariant(QStringList{QStringLiteral("a")});
    }

    void insereClausulaInRefusesOtherTypes()
    {
        QFETCH(QVariant, dado);
        session::ApagaClausulaIn(9);
        try {
            session::InsereClausulaIn(9, dado);
            // QFAIL leaves the function, so the count below is reached only after the error was
            // caught. It checks that the refusal came before a row was written.
            QFAIL("no error");
        } catch (const app::Error& e) {
            QCOMPARE(e.message(), QStringLiteral("Tipo de dado inválido!"));
        }
        QCOMPARE(scalar(QStringLiteral("select count(*) from talus.clausula_in where chave = 9"))
                     .toInt(),
                 0);
    }

    void apagaClausulaInDeletesOneKey()
    {
        session::ApagaClausulaIn(1);
        session::ApagaClausulaIn(2);
        session::InsereClausulaIn(1, 10);
        session::InsereClausulaIn(1, 11);
        session::InsereClausulaIn(2, 20);
        session::ApagaClausulaIn(1);
        QCOMPARE(scalar(QStringLiteral("select count(*) from talus.clausula_in where chave = 1"))
                     .toInt(),
                 0);
        QCOMPARE(scalar(QStringLiteral("select count(*) from talus.clausula_in where chave = 2"))
                     .toInt(),
                 1);
        // Key 1 has no rows left by now; deleting it again must pass without an error.
        session::ApagaClausulaIn(1);
    }

    void leParametrosSessaoReadsInOrderAndConsumes()
    {
        // Parameters left in the table would otherwise appear in the text that is read.
        exec(QStringLiteral("delete from talus.talus_session"));
        const QString insert = QStringLiteral(
            "insert into talus.talus_session (name, c_value, n_value) values (:p0, :p1, :p2)");
        // Rows are inserted out of order: n_value 2, 1, 3 has to come back as 1, 2, 3. The last
        // two rows lack the exact prefix *BDE*, one by its case, and must be ignored.
        exec(insert, {QStringLiteral("*BDE*LANGUAGE"), QStringLiteral("2"), 2});
        exec(insert, {QStringLiteral("*BDE*DEFAULT COMPANY"), QStringLiteral("5"), 1});
        exec(insert, {QStringLiteral("*BDE*A*BDE*B"), QStringLiteral("x"), 3});
        exec(insert, {QStringLiteral("*bde*LOWER"), QStringLiteral("y"), 4});
        exec(insert, {QStringLiteral("OTHER"), QStringLiteral("z"), 0});

        // The prefix is removed wherever it occurs, so *BDE*A*BDE*B becomes AB, and each pair ends
        // in a line break.
        QCOMPARE(session::LeParametrosSessao(),
                 QStringLiteral("DEFAULT COMPANY=5\r\nLANGUAGE=2\r\nAB=x\r\n"));
        // Reading deletes the rows it used. Just the two ignored ones remain, and a second read
        // therefore yields an empty text.
        QCOMPARE(scalar(QStringLiteral("select group_concat(name, ',') from "
                                       "(select name from talus.talus_session order by name)"))
                     .toString(),
                 QStringLiteral("*bde*LOWER,OTHER"));
        QCOMPARE(session::LeParametrosSessao(), QString());
    }

    void sessionTablesArePrivateToTheirConnection()
    {
        session::ApagaClausulaIn(3);
        session::InsereClausulaIn(3, 1);
        // Opens the same database file under another name. The row just written for key 3 has to
        // be invisible there, so two sessions can use equal keys without mixing their lists.
        db::Database other(QStringLiteral("Other"));
        other.params().setValue(QStringLiteral("SERVER NAME"), m_demo->path());
        other.open();
        db::Query query(QStringLiteral("Other"));
        query.sql().append(
            QStringLiteral("select count(*) from talus.clausula_in where chave = 3"));
        query.open();
        QCOMPARE(query.field(0).asInteger(), 0);
    }

    void ownConnectionRunsAfterConnectOnce_data()
    {
        QTest::addColumn<bool>("withKey");
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("company");
        // A missing, empty or non-numeric default company falls back to 1; a number is taken as it
        // is.
        QTest::newRow("absent") << false << QString() << 1;
        QTest::newRow("empty") << true << QString() << 1;
        QTest::newRow("not a number") << true << QStringLiteral("abc") << 1;
        QTest::newRow("five") << true << QStringLiteral("5") << 5;
    }

    void ownConnectionRunsAfterConnectOnce()
    {
        QFETCH(bool, withKey);
        QFETCH(QString, value);
        QFETCH(int, company);
        useOwnConnection(value, withKey);
        // This call is the first statement, so it opens the connection and runs the after-connect
        // steps that set the company. Connected but not attached then proves that the handle is
        // the module's own.
        QCOMPARE(session::EmpresaAtual().toInt(), company);
        QVERIFY(m_module->Database1.connected());
        QVERIFY(!m_module->Database1.attached());
        // A second statement must not run the after-connect steps again.
        m_module->SetEmpresa(7);
        // Had the steps run again, the company would be back at its default, 1 or 5, instead of 7.
        QCOMPARE(session::EmpresaAtual().toInt(), 7);
    }

    void wrongRolePasswordStopsTheConnection()
    {
        useOwnConnection(QStringLiteral("1"), true);
        qputenv("TALUS_ROLE_PASSWORD", "errada");
        bool failed = false;
        try {
            // Connecting happens inside this call, so this is where the wrong password has to
            // surface. The error text must not repeat the password.
            session::EmpresaAtual();
        } catch (const db::DatabaseError& e) {
            failed = true;
            QVERIFY(!e.message().contains(QStringLiteral("errada")));
        }
        // Put back before the checks below, since a failing QVERIFY returns and later tests read
        // the same environment.
        qputenv("TALUS_ROLE_PASSWORD", testing::kRolePassword);
        QVERIFY(failed);
        QVERIFY(!m_module->Database1.connected());
    }

    void lowerCaseAliasReachesTheSameDatabase()
    {
        // The number is set through a query that names the connection in lower case and read
        // through the module. Getting 42 back shows that both reached the same session.
        db::Query query(QStringLiteral("data_base"));
        query.sql().append(QStringLiteral("select pkg_talus_set_empresa(42)"));
        query.execSQL();
        QCOMPARE(session::EmpresaAtual().toInt(), 42);
    }
};

QTEST_MAIN(TestSession)
#include "tst_session.moc"
