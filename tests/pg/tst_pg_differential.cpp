/*
 * Runs the same work on an SQLite demo database and on a PostgreSQL server and compares the text
 * lines the two produce. Tests put their statements into a lambda; compare() passes it to run()
 * once for each database, and run() points the single data module connection at that database
 * through use() and turns an exception into an Outcome. Whatever depends on the database, such as
 * the dialect's SQL text or the lists a statement reads, therefore has to be prepared inside the
 * lambda. Fixture rows go into both databases through writeBoth() and are deleted again after the
 * comparison.
 */
#include "PgTestSupport.h"

#include "errors/ErrorStatements.h"
#include "platform/db/Database.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Query.h"
#include "platform/db/Session.h"
#include "reports/cash_flow_realized/CashFlowRun.h"
#include "reports/cash_flow_realized/data/CashFlowFortnights.h"
#include "reports/cash_flow_realized/data/CashFlowQueries.h"
#include "reports/cash_flow_realized/reconciliation/CashFlowReconciliation.h"
#include "reports/cash_flow_realized/ui/CashFlowSearch.h"
#include "search/SearchStatement.h"
#include "session/U_Datamodule_Library.h"
#include "session/U_Funcoes.h"

#include <QTest>

#include <algorithm>
#include <cmath>
#include <functional>

// The host's statement files (a static library's resources) for the session parameter rows.
static void initHostResources()
{
    // The macro declares an external function, so it has to be used outside any namespace; that is
    // why this is a free function at file level and not a line in initTestCase().
    Q_INIT_RESOURCE(host);
}

using namespace talus;
using reports::CashFlowFortnights;
using reports::CashFlowParameters;
using reports::CashFlowQueries;
using reports::CashFlowReconciliation;
using reports::CashFlowRequest;
using reports::CashFlowTable;
using reports::ReconciliationCause;
using reports::ReconciliationCauses;
using reports::ReconciliationDay;

// Lets the data tables hold these types as columns that QFETCH reads back. The macro has to stand
// outside any namespace.
Q_DECLARE_METATYPE(CashFlowParameters)
Q_DECLARE_METATYPE(CashFlowRequest)

namespace {
// The result of one run of the work on one database, kept as plain text so that two engines with
// different value types can be compared line by line.
struct Outcome
{
    // Stays empty when the work threw, because the assignment in run() is then not reached; lines
    // gathered before the failure are lost.
    QStringList lines;
    QString error; // a failure is an outcome too: both dialects must reject alike
};
} // namespace

// Every statement of the library on the SQLite demo and on the PostgreSQL server loaded from
// the same seed and scale: the same rows in the same order, amounts equal to the cent. The
// data module's own connection runs them, after-connect steps included, switched from one
// database to the other.
class TestPgDifferential : public QObject
{
    Q_OBJECT
private:
    // Owns the SQLite side; its path() serves as the server name that selects SQLite in use().
    std::unique_ptr<pgtest::SqliteDemo> m_demo;
    // The one connection both engines are reached through. The global session::DataModule_Library
    // points to this object without owning it. Declared after m_demo, so it is destroyed before
    // the database it may be connected to.
    std::unique_ptr<session::TDataModule_Library> m_module;

    void use(const QString& server)
    {
        // The connection is closed before its server name changes, since an open one would stay
        // with the server it was opened on. Nothing here opens it again: that is left to the work
        // that follows.
        m_module->Database1.close();
        m_module->Database1.params().setValue(QStringLiteral("SERVER NAME"), server);
    }

    // Runs the work on one database and turns both kinds of exception into text, so that a
    // rejected statement can be compared like any other result. An exception not derived from
    // std::exception still leaves the function. The work is called in full for each server, so it
    // must not rely on anything a previous call changed in its captured variables.
    Outcome run(const QString& server, const std::function<QStringList()>& work)
    {
        use(server);
        Outcome outcome;
        try {
            outcome.lines = work();
        } catch (const db::DatabaseError& e) {
            // The database's own error type is caught ahead of the general one, so that its
            // message() is used and not what().
            outcome.error = e.message();
        } catch (const std::exception& e) {
            outcome.error = QString::fromUtf8(e.what());
        }
        return outcome;
    }

    // Runs the work on both databases and fails on the first line where they differ, then
    // where they differ from the expected lines when there are any.
    void compare(const std::function<QStringList()>& work, const QStringList& expected = {})
    {
        // Both runs finish before anything is checked, so a failure on SQLite does not hide what
        // PostgreSQL does. Only whether each side failed is compared, not the wording, as engines
        // phrase their errors differently. Two failures leave two empty lists, which count as
        // equal unless expected lines were given.
        const Outcome sqlite = run(m_demo->path(), work);
        const Outcome postgres = run(pgtest::talusServer(), work);
        if (sqlite.error.isEmpty() != postgres.error.isEmpty())
            QFAIL(qPrintable(
                QStringLiteral("SQLite: %1\nPostgreSQL: %2")
                    .arg(sqlite.error.isEmpty() ? QStringLiteral("rows") : sqlite.error,
                         postgres.error.isEmpty() ? QStringLiteral("rows") : postgres.error)));
        // QFAIL and QCOMPARE return from compare() only, not from the test that called it. The
        // tests that wrote fixture rows count on this: their clean-up after the call still runs
        // when the comparison has failed.
        const QString difference = pgtest::firstDifference(sqlite.lines, postgres.lines);
        if (!difference.isEmpty())
            QFAIL(qPrintable(difference));
        // An empty list means there is nothing to check against. A test that expects no rows
        // therefore needs some fixed line in its list, as searchModes() has. The SQLite lines
        // alone are compared here because the PostgreSQL ones have just been matched against them.
        if (!expected.isEmpty())
            QCOMPARE(sqlite.lines, expected);
    }

    void writeBoth(const QStringList& statements) { pgtest::writeBoth(m_demo->path(), statements); }

    // What the error form shows for a database error.
    static QString shown(const db::DatabaseError& error)
    {
        // Runs on the same connection right after the failed statement, so it also requires that
        // the failure left the connection usable.
        db::Query wording;
        errors::ErrorStatements::load(wording, QStringLiteral("MensagemErro"));
        wording.paramByName(QStringLiteral("1")).setAsString(error.message());
        wording.open();
        return wording.field(0).asString();
    }

    // Picks the text for the database the connection points at now. It has to be called inside the
    // work, after use() has switched; called outside, it would give both engines the text of
    // whichever server was set last.
    static QString dialectSql(const QString& sqlite, const QString& postgres)
    {
        return session::DataModule_Library->Database1.dialect() == db::Dialect::PostgreSQL
                   ? postgres
                   : sqlite;
    }

    // Runs a statement that gives a single value, binding values[0] to :p0, values[1] to :p1 and
    // so on. The first field is read without a look at the row count, so the statement must return
    // a row, as a select of a function call does.
    static QVariant scalar(const QString& sql, const QVariantList& values)
    {
        db::Query query;
        query.sql().append(sql);
        for (int i = 0; i < values.size(); ++i)
            query.paramByName(QStringLiteral("p%1").arg(i)).setValue(values.at(i));
        query.open();
        return query.field(0).value();
    }

    // Company 77 with two accounts in an index worth 5.9154 (1.00 each), an account outside
    // the cash flow that pays the titles, and items 77001 to 77003 of group 770 ("Custos").
    static QStringList exactFixture()
    {
        // Rows are listed parents first, so that whatever a row refers to is already there. The
        // only rate is dated 2029-12-31, one day before the periods the tests use, and it is the
        // rate expected on each day of January 2030 until another is inserted. Amounts are written
        // as decimal literals, so no binary rounding happens before the database stores them.
        return {
            QStringLiteral("INSERT INTO empresa (codigo_empresa, razao_social, uf)"
                           " VALUES (77, 'Ômega Câmbio Ltda', 'SP')"),
            QStringLiteral("INSERT INTO usuario_empresa (nome_usuario, codigo_empresa)"
                           " VALUES ('TALUS', 77)"),
            QStringLiteral("INSERT INTO banco (codigo_banco, nome) VALUES (7700, 'Banco 7700')"),
            QStringLiteral("INSERT INTO agencia (sequencial_agencia, codigo_banco, numero_agencia)"
                           " VALUES (77, 7700, '0077')"),
            QStringLiteral("INSERT INTO indice (codigo_indice, descricao, sigla)"
                           " VALUES (77, 'Euro', 'EUR')"),
            QStringLiteral("INSERT INTO cotacao_indice (codigo_indice, data, valor)"
                           " VALUES (77, '2029-12-31', 5.9154)"),
            QStringLiteral("INSERT INTO especie_movimento (codigo_especie_movimento, descricao,"
                           " tipo) VALUES (77, 'Débito 77', 'D')"),
            QStringLiteral("INSERT INTO historico_bancario (codigo_historico_bancario, descricao)"
                           " VALUES (77, 'Pagamento 77')"),
            QStringLiteral("INSERT INTO grupo_empenho (codigo_grupo_empenho, descricao, tipo)"
                           " VALUES (770, 'Custos', 'D')"),
            QStringLiteral("INSERT INTO empenho (codigo_empenho, codigo_grupo_empenho, descricao)"
                           " VALUES (77001, 770, 'Frete'), (77002, 770, 'Seguro'),"
                           " (77003, 770, 'Armazenagem')"),
            QStringLiteral("INSERT INTO fornecedor (codigo_fornecedor, razao_social)"
                           " VALUES (7700, 'Fornecedor 7700')"),
            QStringLiteral("INSERT INTO conta_corrente (sequencial_conta_corrente, codigo_empresa,"
                           " sequencial_agencia, numero_conta, digito, nome, incide_fluxo, ativa,"
                           " codigo_indice, saldo_inicial) VALUES"
                           " (7700, 77, 77, '7700', NULL, 'Pagadora', 0, 'S', 1, 0),"
                           " (7701, 77, 77, '7701', NULL, 'Euro A', 1, 'S', 77, 1.00),"
                           " (7702, 77, 77, '7702', NULL, 'Euro B', 1, 'S', 77, 1.00)")};
    }

    static QStringList exactFixtureRemoval()
    {
        // The reverse of the fixture, children first. The first two deletes find their rows
        // through titulo_pagar and would match nothing once the titles were gone. Stored balances
        // are cleared too, although no fixture statement inserts them. Conditions go by company,
        // group, account or index rather than by single row, so rows added by a test case are
        // covered, and the list can run when nothing is there.
        return {
            QStringLiteral("DELETE FROM pagamento_titulo WHERE sequencial_titulo_pagar IN"
                           " (SELECT sequencial_titulo_pagar FROM titulo_pagar"
                           "   WHERE codigo_empresa = 77)"),
            QStringLiteral("DELETE FROM custo_titulo_pagar WHERE sequencial_titulo_pagar IN"
                           " (SELECT sequencial_titulo_pagar FROM titulo_pagar"
                           "   WHERE codigo_empresa = 77)"),
            QStringLiteral("DELETE FROM titulo_pagar WHERE codigo_empresa = 77"),
            QStringLiteral("DELETE FROM movimento_bancario WHERE codigo_empresa = 77"),
            QStringLiteral("DELETE FROM saldo_conta_corrente"
                           " WHERE sequencial_conta_corrente BETWEEN 7700 AND 7702"),
            QStringLiteral("DELETE FROM conta_corrente WHERE codigo_empresa = 77"),
            QStringLiteral("DELETE FROM fornecedor WHERE codigo_fornecedor = 7700"),
            QStringLiteral("DELETE FROM empenho WHERE codigo_grupo_empenho = 770"),
            QStringLiteral("DELETE FROM grupo_empenho WHERE codigo_grupo_empenho = 770"),
            QStringLiteral("DELETE FROM historico_bancario WHERE codigo_historico_bancario = 77"),
            QStringLiteral("DELETE FROM especie_movimento WHERE codigo_especie_movimento = 77"),
            QStringLiteral("DELETE FROM cotacao_indice WHERE codigo_indice = 77"),
            QStringLiteral("DELETE FROM indice WHERE codigo_indice = 77"),
            QStringLiteral("DELETE FROM agencia WHERE sequencial_agencia = 77"),
            QStringLiteral("DELETE FROM banco WHERE codigo_banco = 7700"),
            QStringLiteral("DELETE FROM usuario_empresa WHERE codigo_empresa = 77"),
            QStringLiteral("DELETE FROM empresa WHERE codigo_empresa = 77")};
    }

    // A payable title of company 77 with its allocations (item, value), paid on 03/01/2030 by
    // a debit of the pay account.
    static QStringList payment(int title, const QString& value, const QString& paid,
                               const QList<std::pair<int, QString>>& allocations)
    {
        // The title number doubles as the key of the movement, of the title and of its payment, so
        // one call makes one linked set and the number must be unused in all three tables. Values
        // are passed as text and spliced in as they stand, which keeps 2286.40 an exact decimal in
        // the SQL.
        QStringList rows{
            QStringLiteral("INSERT INTO movimento_bancario (sequencial_movimento_bancario,"
                           " codigo_empresa, sequencial_conta_corrente, data, valor,"
                           " codigo_especie_movimento, codigo_historico)"
                           " VALUES (%1, 77, 7700, '2030-01-03', %2, 77, 77)")
                .arg(title)
                .arg(paid),
            QStringLiteral("INSERT INTO titulo_pagar (sequencial_titulo_pagar, codigo_empresa,"
                           " codigo_empresa_local, codigo_fornecedor, valor, origem)"
                           " VALUES (%1, 77, 77, 7700, %2, 'P')")
                .arg(title)
                .arg(value),
            QStringLiteral("INSERT INTO pagamento_titulo (sequencial_pagamento_titulo,"
                           " sequencial_titulo_pagar, sequencial_movimento_bancario,"
                           " data_pagamento, valor_pago, valor_liquido)"
                           " VALUES (%1, %1, %1, '2030-01-03', %2, %2)")
                .arg(title)
                .arg(paid)};
        // Allocation keys are the title number times ten plus a counter from 1: title 777710 gets
        // 7777101, 7777102 and 7777103. More than nine allocations would run into the keys of the
        // next title number.
        int key = title * 10;
        for (const auto& [item, share] : allocations)
            rows << QStringLiteral("INSERT INTO custo_titulo_pagar (sequencial_custo_titulo_pagar,"
                                   " sequencial_titulo_pagar, codigo_empenho, valor)"
                                   " VALUES (%1, %2, %3, %4)")
                        .arg(++key)
                        .arg(title)
                        .arg(item)
                        .arg(share);
        return rows;
    }

    static CashFlowParameters parameters(QDate start, QDate end, QDate base, qint32 local = 0,
                                         qint32 companies = 0, const QString& species = {})
    {
        // Zero for local and companies and an empty species are the defaults for a run without
        // those filters. The calls that pass 1 for companies go with a list 1 filled with company
        // codes before the statements run; the others leave that list empty.
        CashFlowParameters p;
        p.empresaLocal = local;
        p.codigoEmpresa = companies;
        p.especie = species;
        p.dataInicial = start;
        p.dataFinal = end;
        p.dataBase = base;
        return p;
    }

private slots:
    void initTestCase()
    {
        // The resources are registered before any statement is loaded from them; sessionRoutines()
        // reads one under :/host/sql.
        initHostResources();
        // Done before the data module is created, so that it does not start from a tester's own
        // settings file or server name. The tests choose the server themselves in use().
        qputenv("TALUS_SETTINGS_FILE", "/nonexistent/talus.conf");
        qunsetenv("TALUS_SERVER_NAME");
        m_demo = std::make_unique<pgtest::SqliteDemo>();
        m_module = std::make_unique<session::TDataModule_Library>();
        // The session routines and dialectSql() reach the connection through this global, so it
        // has to be set before the first test function runs.
        session::DataModule_Library = m_module.get();
    }

    void cleanupTestCase()
    {
        // The global is cleared before the module is destroyed, so it does not point at a dead
        // object in between.
        session::DataModule_Library = nullptr;
        m_module.reset();
    }

    void generatedRows_data()
    {
        // Tables are named with their schema, and the same text runs on both engines, so the
        // qualified names have to resolve on SQLite as well. Parents and children are separate
        // rows, which shows directly which table differs.
        QTest::addColumn<QString>("table");
        for (const char* table : {"talus_fis.empresa",
                                  "talus_fis.inconsistencia_contabilizacao",
                                  "talus_ger.grupo_empenho",
                                  "talus_ger.empenho",
                                  "talus_mat.fornecedor",
                                  "talus_fin.especie_titulo",
                                  "talus_fin.especie_movimento",
                                  "talus_fin.historico_bancario",
                                  "talus_fin.cliente",
                                  "talus_fin.indice",
                                  "talus_fin.cotacao_indice",
                                  "talus_fin.banco",
                                  "talus_fin.agencia",
                                  "talus_fin.conta_corrente",
                                  "talus_fin.saldo_conta_corrente",
                                  "talus_fin.movimento_bancario",
                                  "talus_fin.titulo_pagar",
                                  "talus_fin.custo_titulo_pagar",
                                  "talus_fin.pagamento_titulo",
                                  "talus_fin.titulo_receber",
                                  "talus_fin.recebimento_titulo",
                                  "talus_fin.cheque_pre",
                                  "talus_fin.movimento_cheque_pre"})
            QTest::newRow(table) << QString::fromLatin1(table);
    }

    // The generator wrote the same rows through both sinks (the users' and roles' tables,
    // which the role may not read, are checked by what the permissions let through).
    void generatedRows()
    {
        QFETCH(QString, table);
        compare([&] {
            db::Query query;
            // Sorting by the first two columns gives both engines the same order only while those
            // two tell the rows of a table apart; rows that tie on both could come back in either
            // order. Select * also compares the number and order of the columns.
            query.sql() << QStringLiteral("select * from %1 order by 1, 2").arg(table);
            query.open();
            return pgtest::rowsOf(query, 4);
        });
    }

    void report_data()
    {
        // The companies column is the content of list 1, separate from the parameters because the
        // statements read it from the database. The rows vary one setting at a time around the
        // period from January to April 2026.
        QTest::addColumn<CashFlowParameters>("parameters");
        QTest::addColumn<QList<qint32>>("companies");
        const QDate start(2026, 1, 1);
        const QDate end(2026, 4, 30);
        QTest::newRow("all permitted companies, whole period")
            << parameters(start, end, end) << QList<qint32>();
        QTest::newRow("chosen companies, one not permitted")
            << parameters(start, end, end, 0, 1) << QList<qint32>{1, 3};
        QTest::newRow("local company 2") << parameters(start, end, end, 2) << QList<qint32>();
        QTest::newRow("species 3")
            << parameters(start, end, end, 0, 0, QStringLiteral("3")) << QList<qint32>();
        QTest::newRow("species typed with blanks")
            << parameters(start, end, end, 0, 0, QStringLiteral(" 5 ")) << QList<qint32>();
        QTest::newRow("base date in the middle")
            << parameters(start, end, QDate(2026, 2, 15)) << QList<qint32>();
        QTest::newRow("period from the 10th")
            << parameters(QDate(2026, 1, 10), QDate(2026, 3, 31), QDate(2026, 3, 31))
            << QList<qint32>();
        QTest::newRow("sixteen days")
            << parameters(QDate(2026, 1, 5), QDate(2026, 1, 20), QDate(2026, 1, 20))
            << QList<qint32>();
        QTest::newRow("twenty days")
            << parameters(QDate(2026, 2, 1), QDate(2026, 2, 20), QDate(2026, 2, 20))
            << QList<qint32>();
        // A default QDate is invalid, so this row shows what the statements make of a missing base
        // date.
        QTest::newRow("no base date") << parameters(start, end, QDate()) << QList<qint32>();
        // Here the number of fortnights is part of what is tested: if it is zero or less, the loop
        // in report() is skipped and only the main statement is compared.
        QTest::newRow("end before start")
            << parameters(QDate(2026, 3, 1), QDate(2026, 2, 1), QDate(2026, 3, 1))
            << QList<qint32>();
        QTest::newRow("period past the data")
            << parameters(QDate(2026, 4, 20), QDate(2026, 5, 20), QDate(2026, 5, 20))
            << QList<qint32>();
        // The species travels as text, so this word reaches the statements as typed. If both
        // engines reject it the row passes; if only one does, compare() fails.
        QTest::newRow("species that is no number")
            << parameters(start, end, end, 0, 0, QStringLiteral("abc")) << QList<qint32>();
    }

    // The report rows and, for every fortnight, the account balances and the final balance.
    void report()
    {
        QFETCH(CashFlowParameters, parameters);
        QFETCH(QList<qint32>, companies);
        compare([&] {
            // The list is kept in the database, so it is cleared and filled inside the work, once
            // on each side. Clearing comes first because an earlier case may have left companies
            // in it, which would narrow this report.
            session::ApagaClausulaIn(1);
            for (const qint32 company : companies)
                session::InsereClausulaIn(1, QVariant(company));
            db::Query query;
            CashFlowQueries::openRelatorio(query, parameters);
            QStringList lines = pgtest::rowsOf(query);
            for (int q = 0; q < CashFlowQueries::fortnightCount(parameters); ++q) {
                // One query object serves all the statements in turn, so the rows of each are
                // copied into lines before the next statement is opened.
                CashFlowQueries::openSaldo(query, parameters, q);
                lines += pgtest::rowsOf(query);
                CashFlowQueries::openSaldoFinal(query, parameters, q);
                lines += pgtest::rowsOf(query);
            }
            return lines;
        });
    }

    // Entries typed late for early days (movement numbers far above their neighbours') make
    // the first fortnight read the settlements another way; both engines still agree, also
    // read fortnight by fortnight as the report form reads.
    void lateEntries()
    {
        // Added to the key of each copied row: movement 12 becomes 900000012 and keeps its early
        // date. The offset lies far above the demo's own numbers, which lets the clean-up tell
        // copies from originals, and the sums stay within a signed 32-bit integer.
        const QString late = QStringLiteral("900000000");
        // The 60 lowest movement numbers. The subselect is evaluated again in each of the four
        // inserts, after the first has already added copies. It still finds the same originals,
        // because the copies sort behind them, provided the table has at least 60 movements of its
        // own.
        const QString first =
            QStringLiteral("(SELECT sequencial_movimento_bancario FROM movimento_bancario"
                           " ORDER BY sequencial_movimento_bancario LIMIT 60)");
        // The movements are copied first, then the payments, receipts and cheque movements that
        // refer to them. Those rows shift their own key and their movement number by the same
        // offset but keep the title or cheque they belong to, so each copied movement is settled
        // like its original.
        writeBoth(
            {QStringLiteral(
                 "INSERT INTO movimento_bancario (sequencial_movimento_bancario, codigo_empresa,"
                 " sequencial_conta_corrente, data, valor, codigo_especie_movimento,"
                 " codigo_historico, codigo_empenho, id_movimento_contrapartida, documento,"
                 " historico) SELECT sequencial_movimento_bancario + %1, codigo_empresa,"
                 " sequencial_conta_corrente, data, valor, codigo_especie_movimento,"
                 " codigo_historico, codigo_empenho, id_movimento_contrapartida, documento,"
                 " historico FROM movimento_bancario WHERE sequencial_movimento_bancario IN %2")
                 .arg(late, first),
             QStringLiteral(
                 "INSERT INTO pagamento_titulo (sequencial_pagamento_titulo,"
                 " sequencial_titulo_pagar, sequencial_movimento_bancario, data_pagamento,"
                 " valor_pago, valor_juros, valor_desconto, valor_liquido)"
                 " SELECT sequencial_pagamento_titulo + %1, sequencial_titulo_pagar,"
                 " sequencial_movimento_bancario + %1, data_pagamento, valor_pago, valor_juros,"
                 " valor_desconto, valor_liquido FROM pagamento_titulo"
                 " WHERE sequencial_movimento_bancario IN %2")
                 .arg(late, first),
             QStringLiteral(
                 "INSERT INTO recebimento_titulo (sequencial_recebimento_titulo,"
                 " sequencial_titulo_receber, sequencial_movimento_bancario, data_recebimento,"
                 " valor_recebido, valor_juros, valor_desconto, valor_liquido)"
                 " SELECT sequencial_recebimento_titulo + %1, sequencial_titulo_receber,"
                 " sequencial_movimento_bancario + %1, data_recebimento, valor_recebido,"
                 " valor_juros, valor_desconto, valor_liquido FROM recebimento_titulo"
                 " WHERE sequencial_movimento_bancario IN %2")
                 .arg(late, first),
             QStringLiteral(
                 "INSERT INTO movimento_cheque_pre (sequencial_movimento_cheque_pre,"
                 " sequencial_cheque_pre, sequencial_movimento_bancario, data, valor_liquido)"
                 " SELECT sequencial_movimento_cheque_pre + %1, sequencial_cheque_pre,"
                 " sequencial_movimento_bancario + %1, data, valor_liquido"
                 " FROM movimento_cheque_pre WHERE sequencial_movimento_bancario IN %2")
                 .arg(late, first)});
        const CashFlowParameters p =
            parameters(QDate(2026, 1, 1), QDate(2026, 4, 30), QDate(2026, 4, 30));
        compare([&] {
            // An empty list 1 goes with the zero company code in p: this run is not limited to
            // chosen companies.
            session::ApagaClausulaIn(1);
            db::Query query;
            CashFlowQueries::openRelatorio(query, p);
            QStringList lines = pgtest::rowsOf(query);
            // The table is declared before the object that fills it, because fetchAll() writes
            // into it without being handed it again. The order is open(), fetchAll(), then
            // toQuery(), which turns the collected fortnights into rows that can be compared like
            // those of a statement.
            CashFlowTable table;
            CashFlowFortnights fortnights;
            fortnights.open(table, p);
            fortnights.fetchAll();
            db::Query byFortnight;
            table.toQuery(byFortnight);
            lines += pgtest::rowsOf(byFortnight);
            for (int q = 0; q < CashFlowQueries::fortnightCount(p); ++q) {
                CashFlowQueries::openSaldoFinal(query, p, q);
                lines += pgtest::rowsOf(query);
            }
            return lines;
        });
        // Reached even if the comparison failed, since that only leaves compare(). Without it the
        // copies would stay in both databases and change what later tests read. Settlements go
        // before the movements they refer to.
        QStringList undo;
        for (const QString& table :
             {QStringLiteral("pagamento_titulo"), QStringLiteral("recebimento_titulo"),
              QStringLiteral("movimento_cheque_pre"), QStringLiteral("movimento_bancario")})
            undo << QStringLiteral("DELETE FROM %1 WHERE sequencial_movimento_bancario > %2")
                        .arg(table, late);
        writeBoth(undo);
    }

    // On the server the report form adds the fortnights up itself (CashFlowLines) from the
    // sums the server returns: each fortnight holds the rows of its statement exactly, in
    // value and in type (dates as dates, codes as integers).
    void fortnightsAsTheirStatement_data()
    {
        QTest::addColumn<CashFlowParameters>("p");
        QTest::newRow("every company and species")
            << parameters(QDate(2026, 1, 1), QDate(2026, 4, 30), QDate(2026, 4, 30));
        QTest::newRow("base date inside a fortnight, start on the 10th")
            << parameters(QDate(2026, 1, 10), QDate(2026, 4, 30), QDate(2026, 3, 3));
        QTest::newRow("one species, one local company") << parameters(
            QDate(2026, 1, 1), QDate(2026, 4, 30), QDate(2026, 4, 30), 2, 0, QStringLiteral("3"));
    }

    void fortnightsAsTheirStatement()
    {
        QFETCH(CashFlowParameters, p);
        // Writes the rows of one fortnight with the type in front of each value. The filter is
        // needed because the query made from the table holds every fortnight, while the statement
        // it is compared with is opened for one at a time.
        const auto typed = [](db::Query& query, int quinzena) {
            QStringList lines;
            for (int row = 0; row < query.recordCount(); ++row) {
                if (query.valueAt(row, query.fieldIndex(QStringLiteral("quinzena"))).toInt() !=
                    quinzena)
                    continue;
                QStringList cells;
                for (int column = 0; column < query.fieldCount(); ++column) {
                    const QVariant value = query.valueAt(row, column);
                    const bool integer =
                        value.typeId() == QMetaType::Int || value.typeId() == QMetaType::LongLong;
                    // Both integer widths are written as int, so a 32-bit and a 64-bit code count
                    // as the same type, while a code that arrives as a double or as text does not.
                    // Doubles get 17 significant digits, enough to tell any two apart: 0.1 prints
                    // as 0.10000000000000001. This test thus asks for equal values to the last
                    // bit, not just to the cent.
                    cells.append(
                        (integer ? QStringLiteral("int") : QString::fromLatin1(value.typeName())) +
                        u':' +
                        (value.typeId() == QMetaType::Double
                             ? QString::number(value.toDouble(), 'g', 17)
                             : value.toString()));
                }
                lines.append(cells.join(QLatin1Char('|')));
            }
            return lines;
        };
        QStringList made, statement;
        // PostgreSQL only, as this compares two ways of computing on one server rather than two
        // servers. The results leave through the captured lists, and the empty list returned to
        // run() is not used.
        const Outcome outcome = run(pgtest::talusServer(), [&] {
            CashFlowTable table;
            CashFlowFortnights fortnights;
            fortnights.open(table, p);
            fortnights.fetchAll();
            db::Query byFortnight;
            table.toQuery(byFortnight);
            for (int q = 0; q < CashFlowQueries::fortnightCount(p); ++q) {
                db::Query query;
                CashFlowQueries::openRelatorioQuinzena(query, p, q);
                made += typed(byFortnight, q);
                statement += typed(query, q);
            }
            return QStringList();
        });
        // The error is checked first: after an exception the two lists hold only the fortnights
        // done so far and may well be equal.
        QVERIFY2(outcome.error.isEmpty(), qPrintable(outcome.error));
        // Two empty lists would compare equal and prove nothing, so the statement must have
        // returned rows.
        QVERIFY(!statement.isEmpty());
        QCOMPARE(made, statement);
    }

    void reconciliation_data()
    {
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<CashFlowRequest>("request");
        CashFlowRequest all;
        // The request for every species uses the text 0 here, while the parameter cases above
        // leave the species empty. The other requests are copies of this one, so a change to it
        // reaches them too.
        all.species = QStringLiteral("0");
        all.start = QDate(2026, 1, 1);
        all.end = QDate(2026, 4, 30);
        all.base = all.end;
        all.analytic = true;
        // An empty row list tells the test to leave both databases as they are and to work on the
        // demo data.
        QTest::newRow("demo, every company and species") << QStringList() << all;
        CashFlowRequest narrowed = all;
        narrowed.companies = QStringList{QStringLiteral("1"), QStringLiteral("2")};
        narrowed.species = QStringLiteral("3");
        narrowed.base = QDate(2026, 3, 10);
        QTest::newRow("company list, species 3, base date before the end")
            << QStringList() << narrowed;
        CashFlowRequest local = all;
        local.localCompany = 2;
        local.start = QDate(2026, 1, 10);
        local.end = QDate(2026, 2, 20);
        QTest::newRow("local company 2, period from the 10th") << QStringList() << local;

        // Company 77's euro accounts: the index rises on the 6th, a debit of item 77001 on the
        // 9th, a stored balance changed by hand on the 12th, a payment from the account outside
        // the flow with a half cent in its allocations, a debit of the 20th settled for less
        // whose number lies inside the first fortnight's range (read along it there, left to
        // the second), a payment typed late (its fortnight's range stretched: read movement by
        // movement) that loses a cent to its allocations, and a debit after the base date.
        const auto movement = [](int number, int account, const QString& date,
                                 const QString& value) {
            // Each such movement is of kind 77, which the fixture defines as a debit, and is
            // booked on item 77001, so the positive amounts here are money going out.
            return QStringLiteral("INSERT INTO movimento_bancario (sequencial_movimento_bancario,"
                                  " codigo_empresa, sequencial_conta_corrente, data, valor,"
                                  " codigo_especie_movimento, codigo_historico, codigo_empenho)"
                                  " VALUES (%1, 77, %2, '%3', %4, 77, 77, 77001)")
                .arg(number)
                .arg(account)
                .arg(date, value);
        };
        // Limited to company 77, so the demo's rows do not mix in. The base date of 12 February
        // lies before the end on the 15th, which puts movement 777714 of 14 February after it.
        CashFlowRequest euro = all;
        euro.companies = QStringList{QStringLiteral("77")};
        euro.start = QDate(2030, 1, 1);
        euro.end = QDate(2030, 2, 15);
        euro.base = QDate(2030, 2, 12);
        // The rate goes from 5.9154 to 6.1033, a gain of 0.1879 for each unit held. Movement
        // 777712 of 3.00 is settled by a title of 2.90, so 0.10 has no title behind it. Movement
        // 778000 pays 1.00 on a title of 3.00 with three equal allocations: each gets 0.33,
        // together 0.99, and one cent is lost. The balance of 12 January is updated after the
        // debit of that account and day, as no statement here inserts that balance row.
        QTest::newRow("foreign index, broken balance, settlements of another fortnight")
            << payment(777710, QStringLiteral("2286.40"), QStringLiteral("2343.56"),
                       {{77001, QStringLiteral("1006.01")},
                        {77002, QStringLiteral("665.80")},
                        {77003, QStringLiteral("614.59")}}) +
                   QStringList{
                       QStringLiteral("INSERT INTO cotacao_indice (codigo_indice, data, valor)"
                                      " VALUES (77, '2030-01-06', 6.1033)"),
                       movement(777711, 7701, QStringLiteral("2030-01-09"), QStringLiteral("0.50")),
                       movement(777713, 7702, QStringLiteral("2030-01-12"), QStringLiteral("0.10")),
                       QStringLiteral("UPDATE saldo_conta_corrente SET saldo = saldo + 3"
                                      " WHERE sequencial_conta_corrente = 7702"
                                      " AND data = '2030-01-12'"),
                       movement(777712, 7701, QStringLiteral("2030-01-20"), QStringLiteral("3.00")),
                       QStringLiteral("INSERT INTO titulo_pagar (sequencial_titulo_pagar,"
                                      " codigo_empresa, codigo_empresa_local, codigo_fornecedor,"
                                      " valor, origem) VALUES (777712, 77, 77, 7700, 2.90, 'P')"),
                       QStringLiteral("INSERT INTO custo_titulo_pagar"
                                      " (sequencial_custo_titulo_pagar, sequencial_titulo_pagar,"
                                      " codigo_empenho, valor) VALUES (7777121, 777712, 77002,"
                                      " 2.90)"),
                       QStringLiteral("INSERT INTO pagamento_titulo (sequencial_pagamento_titulo,"
                                      " sequencial_titulo_pagar, sequencial_movimento_bancario,"
                                      " data_pagamento, valor_pago, valor_liquido)"
                                      " VALUES (777712, 777712, 777712, '2030-01-20', 2.90, 2.90)"),
                       movement(777714, 7702, QStringLiteral("2030-02-14"), QStringLiteral("0.25")),
                       movement(777715, 7701, QStringLiteral("2030-02-03"), QStringLiteral("0.40")),
                       movement(778000, 7701, QStringLiteral("2030-02-10"), QStringLiteral("1.00")),
                       QStringLiteral("INSERT INTO titulo_pagar (sequencial_titulo_pagar,"
                                      " codigo_empresa, codigo_empresa_local, codigo_fornecedor,"
                                      " valor, origem) VALUES (778000, 77, 77, 7700, 3.00, 'P')"),
                       QStringLiteral("INSERT INTO custo_titulo_pagar"
                                      " (sequencial_custo_titulo_pagar, sequencial_titulo_pagar,"
                                      " codigo_empenho, valor) VALUES (7780001, 778000, 77001,"
                                      " 1.00), (7780002, 778000, 77002, 1.00),"
                                      " (7780003, 778000, 77003, 1.00)"),
                       QStringLiteral("INSERT INTO pagamento_titulo (sequencial_pagamento_titulo,"
                                      " sequencial_titulo_pagar, sequencial_movimento_bancario,"
                                      " data_pagamento, valor_pago, valor_liquido)"
                                      " VALUES (778000, 778000, 778000, '2030-02-10', 1.00, 1.00)")}
            << euro;
    }

    // Every day of the reconciliation, each cause to the cent, and the rows of every cause
    // found (on its first day and over the period) with their sum.
    void reconciliation()
    {
        QFETCH(QStringList, rows);
        QFETCH(CashFlowRequest, request);
        // Removal runs first, so rows left by an interrupted run cannot collide with the keys
        // inserted next; the fixture follows, because the case's rows refer to it.
        if (!rows.isEmpty())
            writeBoth(exactFixtureRemoval() + exactFixture() + rows);
        const auto amount = [](double value) {
            // Rounds to whole cents and writes the sign separately. For -0.05 the cents are -5,
            // and -5 / 100 is 0 in integer arithmetic, so the minus would otherwise be lost. A
            // value such as -0.004 rounds to 0 cents and prints as 0.00 without a sign, so tiny
            // differences between the engines do not show.
            const qint64 cents = std::llround(value * 100.0);
            return QStringLiteral("%1%2.%3")
                .arg(cents < 0 ? QStringLiteral("-") : QString())
                .arg(std::abs(cents) / 100)
                .arg(std::abs(cents) % 100, 2, 10, QLatin1Char('0'));
        };
        const auto work = [&] {
            // Created inside the work, so that each database gets its own run and nothing read
            // from one is carried to the other.
            reports::CashFlowRun run(request);
            // A refused request becomes a line of its own and both engines must refuse with the
            // same message. The test still fails then, as the final check wants at least one cause
            // with its rows.
            if (const auto refused = run.start())
                return QStringList{QStringLiteral("refused: ") + refused->message};
            const QList<ReconciliationDay> days = CashFlowReconciliation::days(run);
            QStringList lines;
            for (const ReconciliationDay& day : days) {
                QString line = day.data.toString(Qt::ISODate) + u' ' + amount(day.saldoFinal) +
                               u' ' + amount(day.saldoAberturaSeguinte);
                for (ReconciliationCause cause : ReconciliationCauses::all()) {
                    // A cause is listed only if it is not zero when rounded to the cent, which
                    // keeps floating-point residue out of the lines. The unexplained rest is
                    // written for each day, even when it is zero.
                    if (std::llround(day.cause(cause) * 100.0) != 0)
                        line += u' ' + ReconciliationCauses::key(cause) + u'=' +
                                amount(day.cause(cause));
                }
                lines << line + QStringLiteral(" nao_explicado=") + amount(day.naoExplicado());
            }
            const ReconciliationDay total = CashFlowReconciliation::total(days);
            for (ReconciliationCause cause : ReconciliationCauses::all()) {
                // Causes that come to zero over the period are not itemised. One with 0.10 on one
                // day and -0.10 on another is skipped here, though both amounts still show in the
                // lines of their days.
                if (std::llround(total.cause(cause) * 100.0) == 0)
                    continue;
                // Finds the earliest day on which this cause is at least a cent after rounding,
                // using the same test as the day lines above.
                const auto first = std::find_if(days.cbegin(), days.cend(), [&](const auto& d) {
                    return std::llround(d.cause(cause) * 100.0) != 0;
                });
                // The items are asked for twice: for that first day alone, then with an invalid
                // date, which stands for the whole period.
                for (const QDate& day : {first->data, QDate()}) {
                    double sum = 0;
                    const auto items = CashFlowReconciliation::items(run, cause, day);
                    for (const reports::ReconciliationItem& item : items) {
                        lines << QStringList{item.data.toString(Qt::ISODate),
                                             item.conta,
                                             item.documento,
                                             item.historico,
                                             amount(item.valor),
                                             item.motivo}
                                     .join(u'|');
                        sum += item.valor;
                    }
                    // The sum to reach depends on the date asked for: the cause's amount on that
                    // day for a valid date, its total over the period for the invalid one.
                    const double expected =
                        day.isValid() ? first->cause(cause) : total.cause(cause);
                    // The sums are compared as rounded text, so they must agree to the cent and
                    // not to the last bit. The checks at the end of the test look for the words "
                    // rows, " and " NOT " in these lines, so the wording here and there has to
                    // change together.
                    lines << QStringLiteral("%1 %2: %3 rows, sum %4%5")
                                 .arg(ReconciliationCauses::key(cause), day.toString(Qt::ISODate))
                                 .arg(items.size())
                                 .arg(amount(sum),
                                      amount(sum) == amount(expected)
                                          ? QString()
                                          : QStringLiteral(" NOT ") + amount(expected));
                }
            }
            return lines;
        };
        // The four runs only collect their outcomes. QVERIFY, QFAIL and QCOMPARE return from the
        // test at once, so checking any earlier would skip the removal of the fixture and leave
        // TALUS_READ_AHEAD set for the tests that follow.
        const Outcome sqlite = run(m_demo->path(), work);
        const Outcome postgres = run(pgtest::talusServer(), work);
        // The windows read ahead on second connections give what the run's own one reads.
        qputenv("TALUS_READ_AHEAD", "0");
        const Outcome sqliteAlone = run(m_demo->path(), work);
        const Outcome postgresAlone = run(pgtest::talusServer(), work);
        qunsetenv("TALUS_READ_AHEAD");
        // Has to stay above the first check, for the same reason. Nothing was written for the
        // cases with an empty row list.
        if (!rows.isEmpty())
            writeBoth(exactFixtureRemoval());
        QVERIFY2(sqlite.error.isEmpty(), qPrintable(sqlite.error));
        QVERIFY2(postgres.error.isEmpty(), qPrintable(postgres.error));
        const QString difference = pgtest::firstDifference(sqlite.lines, postgres.lines);
        if (!difference.isEmpty())
            QFAIL(qPrintable(difference));
        // The errors of these two runs are not checked separately: a failed run has no lines and
        // so differs from the first one, which must have some for the check below to pass.
        QCOMPARE(sqliteAlone.lines, sqlite.lines);
        QCOMPARE(postgresAlone.lines, postgres.lines);
        // Causes were found, and each one's rows add up to it.
        QVERIFY(std::any_of(sqlite.lines.cbegin(), sqlite.lines.cend(),
                            [](const QString& l) { return l.contains(QLatin1String(" rows, ")); }));
        // The SQLite lines are enough here, since PostgreSQL's were found to match them above.
        for (const QString& line : sqlite.lines)
            QVERIFY2(!line.contains(QLatin1String(" NOT ")), qPrintable(line));
    }

    void exactAmounts_data()
    {
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QStringList>("expected");
        // Builds the expected text for a fortnight with the same value on each of its 15 days, in
        // the form d1=value to d15=value followed by the total. It has to follow the layout that
        // pgtest::dayLines() gives.
        const auto every = [](const QString& value, const QString& total) {
            QStringList days;
            for (int k = 1; k <= 15; ++k)
                days.append(QStringLiteral("d%1=%2").arg(k).arg(value));
            return days.join(QLatin1Char(' ')) + QStringLiteral(" = ") + total;
        };
        // Each account holds 1.00 at 5.9154 and nothing moves, so a day shows 5.9154 and the
        // fortnight 15 x 5.9154 = 88.7310. Rounding each day to 5.92 would give 88.80 instead.
        const QStringList balances{QStringLiteral("Saldo 7701 Euro A ") +
                                       every(QStringLiteral("5.9154"), QStringLiteral("88.7310")),
                                   QStringLiteral("Saldo 7702 Euro B ") +
                                       every(QStringLiteral("5.9154"), QStringLiteral("88.7310"))};
        // The two balances add up to 11.8308, shown as 11.83. The total comes from the unrounded
        // days: 15 x 11.8308 = 177.462, shown as 177.46. Adding up the rounded days would give
        // 177.45, so this value tells the two methods apart.
        QTest::newRow("balances keep the index's decimals, the final balance rounds once")
            << QStringList()
            << balances + QStringList{QStringLiteral("Final 0 ") +
                                      every(QStringLiteral("11.8300"), QStringLiteral("177.4600"))};

        // 665.80 / 2,286.40 of 2,343.56 is exactly 682.445.
        QString finalBalance = every(QStringLiteral("11.8300"), QStringLiteral("-2166.1000"));
        // On the 3rd the payment comes off the unrounded balance: 11.8308 - 2343.56 = -2331.7292,
        // shown as -2331.73. The total is 177.462 - 2343.56 = -2166.098, shown as -2166.10. The
        // search text d3= does not match inside d13=, so a single day is changed.
        finalBalance.replace(QStringLiteral("d3=11.8300"), QStringLiteral("d3=-2331.7300"));
        // The title was paid at 2343.56 / 2286.40 = 1.025 times its value. The shares are 1006.01
        // x 1.025 = 1031.16025, 665.80 x 1.025 = 682.445 and 614.59 x 1.025 = 629.95475. The
        // middle one is the exact half, which must round away from zero to 682.45. In binary
        // arithmetic it could fall just below the half and give 682.44. Rounded, the three still
        // add up to 2343.56. The account balances do not change, as the paying account is outside
        // the cash flow.
        QTest::newRow("exact half cent of an allocation")
            << payment(777710, QStringLiteral("2286.40"), QStringLiteral("2343.56"),
                       {{77001, QStringLiteral("1006.01")},
                        {77002, QStringLiteral("665.80")},
                        {77003, QStringLiteral("614.59")}})
            << QStringList{QStringLiteral("Custos 77001 d3=-1031.1600 = -1031.1600"),
                           QStringLiteral("Custos 77002 d3=-682.4500 = -682.4500"),
                           QStringLiteral("Custos 77003 d3=-629.9500 = -629.9500")} +
                   balances + QStringList{QStringLiteral("Final 0 ") + finalBalance};

        // Sharing out a payment divides by the title's value, which is zero here while 25.00 was
        // paid. The expected lines start with the message as the error form words it. The balances
        // after it are the undisturbed ones, without the 25.00.
        QTest::newRow("title of value zero with an allocation stops the run")
            << payment(777720, QStringLiteral("0.00"), QStringLiteral("25.00"),
                       {{77001, QStringLiteral("0.00")}})
            << QStringList{QStringLiteral("O título a pagar 777720 da empresa 77 tem valor zero e"
                                          " rateio de custo: o valor pago não pode ser rateado."),
                           QStringLiteral("next run")} +
                   balances +
                   QStringList{QStringLiteral("Final 0 ") +
                               every(QStringLiteral("11.8300"), QStringLiteral("177.4600"))};
    }

    // Amounts exact to the cent on fixtures of company 77 (written into both databases for
    // the case, removed after it): an index of four decimals, a half cent of a payment's
    // allocation, a title that cannot be shared out. A failed run leaves the connection
    // usable: the work runs again after the error.
    void exactAmounts()
    {
        QFETCH(QStringList, rows);
        QFETCH(QStringList, expected);
        // What a failed case left behind goes first.
        writeBoth(exactFixtureRemoval() + exactFixture() + rows);
        // The last argument is 1 because the work puts company 77 into list 1. The period is a
        // single fortnight, so the balance statements below are opened for number 0 only.
        const CashFlowParameters period =
            parameters(QDate(2030, 1, 1), QDate(2030, 1, 15), QDate(2030, 1, 15), 0, 1);
        compare(
            [&] {
                // A fresh copy for each run of the work. The error branch moves the start date,
                // and without the copy the PostgreSQL run would begin with the date the SQLite run
                // had moved.
                CashFlowParameters p = period;
                QStringList lines;
                session::ApagaClausulaIn(1);
                session::InsereClausulaIn(1, QVariant(qint32(77)));
                db::Query query;
                try {
                    CashFlowQueries::openRelatorio(query, p);
                    // The named fields become the label of each line, as in "Custos 77001",
                    // followed by the days and the total.
                    lines += pgtest::dayLines(query, {QStringLiteral("descricao_grupo"),
                                                      QStringLiteral("codigo_empenho")});
                } catch (const db::DatabaseError& e) {
                    // Both parts are compared: the error as a user would read it, and a marker
                    // showing that the work went on after it.
                    lines << shown(e) << QStringLiteral("next run");
                    // Moves the start from the 1st to the 4th of January, past the payment of the
                    // 3rd, so the statements below no longer meet the title that cannot be shared
                    // out. The expected balances still cover d1 to d15.
                    p.dataInicial = p.dataInicial.addDays(3);
                }
                // This is the run after the error: it opens the balances on the same connection
                // that has just had a statement fail.
                CashFlowQueries::openSaldo(query, p, 0);
                for (const QString& line : pgtest::dayLines(
                         query, {QStringLiteral("numero_conta"), QStringLiteral("descricao")}))
                    lines << QStringLiteral("Saldo ") + line;
                CashFlowQueries::openSaldoFinal(query, p, 0);
                for (const QString& line : pgtest::dayLines(query, {QStringLiteral("quinzena")}))
                    lines << QStringLiteral("Final ") + line;
                return lines;
            },
            expected);
        // Also runs after a failed comparison, which returns from compare() only. The removal at
        // the start of the test covers the case where this line was not reached.
        writeBoth(exactFixtureRemoval());
    }

    void companyLookups_data()
    {
        QTest::addColumn<QStringList>("lines");
        // Companies 1 and 2 are used as permitted ones across these tests and 3 as one that is
        // not; 99 stands for a code without a company.
        QTest::newRow("permitted, not permitted, unknown") << QStringList{
            QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("99")};
        QTest::newRow("blanks, decimals, empty")
            << QStringList{QStringLiteral(" 2 "), QStringLiteral("1.0"), QString()};
        // The valid line comes first, but if the word makes the statement fail, the whole outcome
        // is an error and the rows of company 1 are not compared.
        QTest::newRow("no number") << QStringList{QStringLiteral("1"), QStringLiteral("abc")};
    }

    // The local company list and the typed company lines of the parameter form.
    void companyLookups()
    {
        QFETCH(QStringList, lines);
        compare([&] {
            db::Query query;
            // The same query object serves the list and then each typed line, so rows are copied
            // out before the next statement is opened.
            CashFlowQueries::openEmpresaLocal(query);
            QStringList result = pgtest::rowsOf(query);
            for (const QString& line : lines) {
                CashFlowQueries::openEmpresa(query, line);
                result += pgtest::rowsOf(query);
            }
            return result;
        });
    }

    // The shared routines' look-ups and the session's own rows.
    void sessionRoutines()
    {
        compare([] {
            QStringList lines;
            // Codes are passed as doubles and include a negative one, zero and an unknown one, so
            // that the results for a missing company are compared as well as the names.
            for (const double code : {-5.0, 0.0, 1.0, 2.0, 3.0, 99.0})
                lines << session::NomeEmpresa(code);
            lines << session::UsuarioBanco();
            lines << pgtest::cell(session::EmpresaAtual());
            // The company is read before and after the change. Both runs share one data module, so
            // if company 2 carried over from the SQLite run, the first reading on PostgreSQL would
            // show it.
            session::DataModule_Library->SetEmpresa(2);
            lines << pgtest::cell(session::EmpresaAtual());
            // A missing logo is an accepted result as long as both engines agree. Otherwise the
            // size and one pixel stand for the picture, which shows that the stored bytes decode
            // to the same image without comparing all of it.
            const std::unique_ptr<QImage> logo = session::LogotipoEmpresa();
            lines << (logo ? QStringLiteral("%1x%2 %3")
                                 .arg(logo->width())
                                 .arg(logo->height())
                                 .arg(logo->pixel(3, 3))
                           : QStringLiteral("no logo"));
            for (const QString& code : {QStringLiteral("3"), QStringLiteral("99")})
                lines << pgtest::cell(session::BuscaValor(
                    QStringLiteral("TALUS_FIN.Especie_Titulo"), QStringLiteral("Descricao"),
                    QStringLiteral("codigo_especie"), QString(), code));
            // List 7 is used so that the company list, number 1, is not touched. It takes an
            // integer, a fraction, a date, a date with time and an accented word, so each kind of
            // value passes through the list's numero, data and caracter columns.
            session::ApagaClausulaIn(7);
            session::InsereClausulaIn(7, QVariant(qint32(12)));
            session::InsereClausulaIn(7, QVariant(2.5));
            session::InsereClausulaIn(7, QVariant(QDate(2026, 3, 5)));
            session::InsereClausulaIn(7, QVariant(QDateTime(QDate(2026, 3, 5), QTime(14, 30, 5))));
            session::InsereClausulaIn(7, QVariant(QStringLiteral("Ação")));
            db::Query query;
            // Each row leaves some of these columns null. The order says where nulls go with "is
            // null", because SQLite sorts nulls first in ascending order and PostgreSQL sorts them
            // last.
            query.sql() << QStringLiteral("select chave, numero, data, caracter")
                        << QStringLiteral("  from talus.clausula_in where chave = 7")
                        << QStringLiteral(" order by numero is null, numero, data is null, data,")
                        << QStringLiteral("          caracter");
            query.open();
            lines += pgtest::rowsOf(query);
            session::ApagaClausulaIn(7);
            query.open();
            lines << QString::number(query.recordCount());

            // One of the host's own statements; it can be loaded only because initTestCase()
            // registered the resource.
            db::Query insert;
            insert.loadStatement(QStringLiteral(":/host/sql"),
                                 QStringLiteral("InsereParametroSessao"));
            const QList<std::pair<QString, int>> rows = {
                {QStringLiteral("*BDE*LANGUAGE=2"), 2},
                {QStringLiteral("*BDE*DEFAULT COMPANY"), 1},
                {QStringLiteral("OTHER"), 3}};
            // One prepared query inserts the three rows; the name and position are set again
            // before each execution.
            for (const auto& [name, position] : rows) {
                insert.paramByName(QStringLiteral("name")).setAsString(name);
                insert.paramByName(QStringLiteral("c_value")).setAsString(QStringLiteral("v"));
                insert.paramByName(QStringLiteral("n_value")).setAsInteger(position);
                insert.execSQL();
            }
            // Read twice in a row, so that the engines must also agree on what a repeated read
            // returns.
            lines << session::LeParametrosSessao() << session::LeParametrosSessao();
            return lines;
        });
    }

    // The ERP's functions as the balance statements call them.
    void erpFunctions()
    {
        compare([] {
            QStringList lines;
            // SQLite knows the function by its bare name, PostgreSQL within its schema. The cast
            // fixes the type of the second argument there, since PostgreSQL chooses a function by
            // its argument types.
            const QString saldo = dialectSql(
                QStringLiteral("select saldo_anterior(:p0, :p1)"),
                QStringLiteral("select talus_fin.saldo_anterior(:p0, CAST(:p1 AS date))"));
            const QString indice =
                dialectSql(QStringLiteral("select valor_indice(:p0, :p1)"),
                           QStringLiteral("select talus_fin.valor_indice(:p0, CAST(:p1 AS date))"));
            const QString permissao =
                dialectSql(QStringLiteral("select permissao_empresa(:p0)"),
                           QStringLiteral("select talus.permissao_empresa(:p0)"));
            // The dates run from the last day of 2025, before the period the reports use, through
            // its first days and middle to its end on 30 April 2026, and then well past it.
            const QList<QDate> days = {QDate(2025, 12, 31), QDate(2026, 1, 1),  QDate(2026, 1, 2),
                                       QDate(2026, 1, 16),  QDate(2026, 2, 15), QDate(2026, 4, 30),
                                       QDate(2026, 7, 19)};
            // Ten accounts on seven days give 70 lines, starting at account 0, so codes at the
            // edge are asked for along with ordinary ones.
            for (int account = 0; account <= 9; ++account) {
                for (const QDate& day : days)
                    lines << pgtest::cell(scalar(saldo, {account, day}));
            }
            for (int index = 1; index <= 4; ++index) {
                for (const QDate& day : days)
                    lines << pgtest::cell(scalar(indice, {index, day}), 4);
            }
            // Covers the permission result for companies 1 to 3, which other tests rely on, and
            // for the codes 0 and 4 on either side.
            for (int company = 0; company <= 4; ++company)
                lines << pgtest::cell(scalar(permissao, {company}));
            return lines;
        });
    }

    void searchStatements_data()
    {
        QTest::addColumn<QString>("statement");
        QTest::addColumn<QString>("order");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("operador");
        QTest::addColumn<QString>("word");
        const QString empresa = QStringLiteral("PesquisaEmpresa");
        const QString especie = QStringLiteral("PesquisaEspecie");
        const QString codigo = QStringLiteral("Código");
        const QString descricao = QStringLiteral("Descrição");
        // An empty column means no filter and an empty order leaves the statement's own order. The
        // operator names are passed to the search code as they stand, so they must keep the
        // spelling it knows.
        QTest::newRow("companies as listed")
            << empresa << QString() << QString() << QString() << QString();
        QTest::newRow("companies containing a word")
            << empresa << QString() << QStringLiteral("Empresa") << QStringLiteral("Contendo")
            << QStringLiteral("vale");
        QTest::newRow("company code equal")
            << empresa << QString() << codigo << QStringLiteral("=") << QStringLiteral("1");
        QTest::newRow("company codes from 2, ordered by name")
            << empresa << QStringLiteral("Empresa") << codigo << QStringLiteral(">=")
            << QStringLiteral("2");
        QTest::newRow("species ordered by description")
            << especie << descricao << QString() << QString() << QString();
        QTest::newRow("species starting with")
            << especie << descricao << descricao << QStringLiteral("Iniciado")
            << QStringLiteral("dup");
        // The accented letter is in lower case here while the search is made in upper-case mode,
        // so a match depends on both engines folding it the same way.
        QTest::newRow("species ending with accents")
            << especie << descricao << descricao << QStringLiteral("Finalizado")
            << QStringLiteral("crédito");
        QTest::newRow("species codes other than 3")
            << especie << codigo << codigo << QStringLiteral("<>") << QStringLiteral("3");
        QTest::newRow("species codes below 5")
            << especie << codigo << codigo << QStringLiteral("<") << QStringLiteral("5");
    }

    // The search dialogs' statements as the dialog wraps them: filter and order lines.
    void searchStatements()
    {
        QFETCH(QString, statement);
        QFETCH(QString, order);
        QFETCH(QString, column);
        QFETCH(QString, operador);
        QFETCH(QString, word);
        compare([&] {
            db::Query query;
            // The order of the steps matters: the statement is wrapped first and the filter line
            // is then placed into the wrapped text.
            query.sql() =
                search::wrapStatement(reports::CashFlowSearch::statement(statement), order);
            if (!column.isEmpty())
                search::replaceWhere(query.sql(), search::whereLine(column, operador, word,
                                                                    search::CaseMode::Upper));
            query.open();
            return pgtest::rowsOf(query);
        });
    }

    void searchModes_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("operador");
        QTest::addColumn<QString>("word");
        QTest::addColumn<QList<int>>("codes");
        // The modes travel as plain integers, so the column needs no registered type;
        // searchModes() casts them back.
        const int upper = int(search::CaseMode::Upper);
        const int lower = int(search::CaseMode::Lower);
        const int exact = int(search::CaseMode::Exact);
        // Folding applies to both sides: the word matches "Ação Social" (104) as well as "ação
        // social" (107). In exact mode the same kind of search finds only the spelling given.
        QTest::newRow("upper, starts") << upper << "Iniciado"
                                       << "ação" << QList<int>{104, 107};
        QTest::newRow("upper, ends") << upper << "Finalizado"
                                     << "comércio" << QList<int>{102};
        QTest::newRow("upper, contains") << upper << "Contendo"
                                         << "Depósito" << QList<int>{103};
        QTest::newRow("upper, =") << upper << "="
                                  << "ñandú importação" << QList<int>{105};
        // Only "Alfa Ltda" comes before the word, because letters are compared by their code: L is
        // lower than Ç. A language-aware order would treat Ç as a kind of C and put "Ação" before
        // "Alfa", so these comparison rows fail on an engine that sorts by the server's locale.
        QTest::newRow("upper, <") << upper << "<"
                                  << "ação" << QList<int>{101};
        QTest::newRow("upper, <=") << upper << "<="
                                   << "ação social" << QList<int>{101, 104, 107};
        QTest::newRow("upper, >") << upper << ">"
                                  << "água" << QList<int>{105, 106};
        QTest::newRow("upper, >=") << upper << ">="
                                   << "ñandú importação" << QList<int>{105};
        QTest::newRow("upper, <>")
            << upper << "<>"
            << "água e éden" << QList<int>{101, 102, 103, 104, 105, 107, 108};
        QTest::newRow("lower, starts") << lower << "Iniciado"
                                       << "AÇÃO" << QList<int>{104, 107};
        QTest::newRow("lower, ends") << lower << "Finalizado"
                                     << "COMÉRCIO" << QList<int>{102};
        QTest::newRow("lower, contains") << lower << "Contendo"
                                         << "DEPÓSITO" << QList<int>{103};
        QTest::newRow("lower, =") << lower << "="
                                  << "ÑANDÚ IMPORTAÇÃO" << QList<int>{105};
        QTest::newRow("lower, <") << lower << "<"
                                  << "Ação" << QList<int>{101};
        QTest::newRow("lower, <=") << lower << "<="
                                   << "AÇÃO SOCIAL" << QList<int>{101, 104, 107};
        QTest::newRow("lower, >") << lower << ">"
                                  << "ÁGUA" << QList<int>{105, 106};
        QTest::newRow("lower, >=") << lower << ">="
                                   << "Ñandú importação" << QList<int>{105};
        QTest::newRow("lower, <>")
            << lower << "<>"
            << "ÁGUA E ÉDEN" << QList<int>{101, 102, 103, 104, 105, 107, 108};
        QTest::newRow("exact, starts") << exact << "Iniciado"
                                       << "Ação" << QList<int>{104};
        // An empty list is a real expectation: the search must find nothing, as "Alfa Ltda" begins
        // with a capital.
        QTest::newRow("exact, starts: case counts") << exact << "Iniciado"
                                                    << "alfa" << QList<int>{};
        QTest::newRow("exact, ends") << exact << "Finalizado"
                                     << "COMÉRCIO" << QList<int>{102};
        QTest::newRow("exact, ends: accents count") << exact << "Finalizado"
                                                    << "COMERCIO" << QList<int>{};
        QTest::newRow("exact, contains") << exact << "Contendo"
                                         << "pósito" << QList<int>{103};
        QTest::newRow("exact, contains: case counts") << exact << "Contendo"
                                                      << "LTDA" << QList<int>{};
        QTest::newRow("exact, =") << exact << "="
                                  << "Ação Social" << QList<int>{104};
        QTest::newRow("exact, <") << exact << "<"
                                  << "Ação" << QList<int>{101};
        // Row 107, "ação social", is left out: a small a has a higher code than a capital A. The
        // folded modes above include it for the same operator.
        QTest::newRow("exact, <=") << exact << "<="
                                   << "Ação Social" << QList<int>{101, 104};
        QTest::newRow("exact, >") << exact << ">"
                                  << "Ñandú" << QList<int>{105};
        QTest::newRow("exact, >=") << exact << ">="
                                   << "ÁGUA E ÉDEN" << QList<int>{105, 106};
        QTest::newRow("exact, <>")
            << exact << "<>"
            << "Ação Social" << QList<int>{101, 102, 103, 105, 106, 107, 108};
        // An underscore in the typed word still works as the wildcard for one character: "A_ão"
        // finds "Ação Social".
        QTest::newRow("wildcard typed: one letter") << exact << "Iniciado"
                                                    << "A_ão" << QList<int>{104};
        // The C++ text holds a single backslash. PostgreSQL's LIKE takes a backslash as its escape
        // character by default and SQLite's has none, so finding row 108 on both shows that the
        // generated filter evens this out.
        QTest::newRow("backslash typed: searched as typed") << exact << "Contendo"
                                                            << "C:\\Dados" << QList<int>{108};
    }

    // The three letter-case modes with every operator on accented words, on a statement of
    // constant rows: both engines fold and compare the letters alike, under the server's own
    // locale (the harness's).
    void searchModes()
    {
        QFETCH(int, mode);
        QFETCH(QString, operador);
        QFETCH(QString, word);
        QFETCH(QList<int>, codes);
        // The rows are constants, so the test depends on no table, only on how each engine folds
        // and compares letters. The first select names the columns for all of them.
        const QString rows = QStringLiteral(
            "SELECT 101 AS codigo, 'Alfa Ltda' AS nome UNION ALL SELECT 102, 'DELTA COMÉRCIO'"
            " UNION ALL SELECT 103, 'depósito central' UNION ALL SELECT 104, 'Ação Social'"
            " UNION ALL SELECT 105, 'Ñandú Importação' UNION ALL SELECT 106, 'ÁGUA E ÉDEN'"
            " UNION ALL SELECT 107, 'ação social' UNION ALL SELECT 108, 'Caminho C:\\Dados'");
        // The heading keeps the list from being empty. compare() takes an empty list as nothing to
        // check, so without it the cases that must find no row would pass whatever was found.
        QStringList expected{QStringLiteral("codes")};
        for (const int code : codes)
            expected << QString::number(code);
        compare(
            [&] {
                db::Query query;
                query.sql() = search::wrapStatement(rows);
                search::replaceWhere(query.sql(),
                                     search::whereLine(QStringLiteral("nome"), operador, word,
                                                       search::CaseMode(mode)));
                query.open();
                QList<int> found;
                for (query.first(); !query.eof(); query.next())
                    found << query.field(0).asInteger();
                // The statement is wrapped without an order, so the engines may return the rows in
                // any sequence; sorting makes the comparison depend on the codes alone.
                std::sort(found.begin(), found.end());
                QStringList lines{QStringLiteral("codes")};
                for (const int code : found)
                    lines << QString::number(code);
                return lines;
            },
            expected);
    }

    // A failed on-line posting, its inconsistencies recorded, listed, then cleared, with the
    // error units' statements.
    void accountingInconsistencies()
    {
        compare([] {
            QStringList lines;
            for (const QString& document : {QStringLiteral("NF 10"), QStringLiteral("NF 9")}) {
                // The posting is a function in a select on SQLite and a procedure run by CALL on
                // PostgreSQL. The document number is placed into whichever text was chosen, after
                // the choice.
                db::Query posting;
                posting.sql()
                    << dialectSql(
                           QStringLiteral(
                               "select ctb_online_contabiliza(1, '2026-01-05', 10, 'NF', '%1',"
                               " 'Conta contábil inexistente')"),
                           QStringLiteral(
                               "CALL talus_fis.ctb_online_contabiliza(1, '2026-01-05', 10,"
                               " 'NF', '%1', 'Conta contábil inexistente')"))
                           .arg(document);
                try {
                    posting.execSQL();
                    // If a posting went through, it would leave this line instead of a message, so
                    // an engine that accepts what the other rejects is caught.
                    lines << QStringLiteral("posted");
                } catch (const db::DatabaseError& e) {
                    // What the error form would show.
                    db::Query wording;
                    errors::ErrorStatements::load(wording, QStringLiteral("MensagemErro"));
                    wording.paramByName(QStringLiteral("1")).setAsString(e.message());
                    wording.open();
                    lines << wording.field(0).asString();
                }
            }
            // Run once after both postings have failed, on the connection that raised the errors;
            // the listing below then shows what was recorded for the two documents.
            errors::ErrorStatements::runBlock({QStringLiteral("GravaInconsistencia")});
            db::Query listing;
            errors::ErrorStatements::load(listing, QStringLiteral("Q_Inconsistencia"));
            listing.open();
            lines += pgtest::rowsOf(listing);
            // Two statements in one block, executed before the listing is read again, to compare
            // how many rows remain on each engine.
            errors::ErrorStatements::runBlock(
                {QStringLiteral("ZeraInconsistencia"), QStringLiteral("ApagaInconsistencias")});
            // The query keeps its statement; it is closed before each reopening so that the count
            // comes from a new read and not from the rows already fetched.
            listing.close();
            listing.open();
            lines << QString::number(listing.recordCount());
            // Records once more after the clearing. The count that follows shows whether anything
            // was still waiting to be written, so the engines must agree on the clearing of
            // pending entries too.
            errors::ErrorStatements::runBlock({QStringLiteral("GravaInconsistencia")});
            listing.close();
            listing.open();
            lines << QString::number(listing.recordCount());
            return lines;
        });
    }

    void mensagemErro_data()
    {
        // Messages in the style of several database engines and drivers. Each of them goes to both
        // databases, whichever engine it imitates, because the text is just input to the function
        // under test.
        QTest::addColumn<QString>("raw");
        QTest::newRow("empty") << QString();
        QTest::newRow("plain text") << QStringLiteral("Falha qualquer na rotina");
        // Several lines in one message: the useful text comes first and two lines that only give
        // positions follow.
        QTest::newRow("server prefixes and stack lines")
            << QStringLiteral("ORA-20001: Saldo insuficiente\nORA-06512: at \"TALUS.PKG\", line 3"
                              "\nORA-06512: at line 1");
        QTest::newRow("driver prefix and suffix")
            << QStringLiteral("QPSQL: ERROR:  divisão por zero\nQPSQL: Unable to create query");
        QTest::newRow("sqlite code prefix")
            << QStringLiteral("SQLITE_ERROR: no such table: x Unable to execute statement");
        QTest::newRow("not null, server")
            << QStringLiteral("ORA-01400: cannot insert NULL into (\"TALUS\".\"T\".\"COL_A\")");
        QTest::newRow("not null, sqlite")
            << QStringLiteral("NOT NULL constraint failed: empresa.razao_social");
        // Here the column name stands in quotes in the middle of the sentence, while the SQLite
        // form above ends with table and column joined by a dot, so the function meets both
        // layouts.
        QTest::newRow("not null, postgres")
            << QStringLiteral("ERROR:  null value in column \"uf\" of relation \"empresa\" "
                              "violates not-null constraint");
        QTest::newRow("not null without column") << QStringLiteral("ORA-01400: campo nulo");
        QTest::newRow("unique") << QStringLiteral("duplicate key value violates unique constraint");
        QTest::newRow("foreign key")
            << QStringLiteral("insert violates foreign key constraint \"fk\"");
        QTest::newRow("invalid number")
            << QStringLiteral("ERROR:  invalid input syntax for type numeric: \"abc\"");
        QTest::newRow("role password")
            << QStringLiteral("ORA-01979: missing or invalid password for role 'TALUS_USER'");
        QTest::newRow("locked") << QStringLiteral("database is locked");
        QTest::newRow("blank lines and tabs")
            << QStringLiteral("\r\n\t Error:  linha um \t\r\n\r\nFATAL: linha dois");
        QTest::newRow("accents kept") << QStringLiteral("Operação não concluída: ação inválida");
        // The code is in lower case and the phrase in capitals, the opposite of the usual
        // spelling, to compare how the two functions treat letter case when they look for known
        // markers.
        QTest::newRow("upper case markers in lower case")
            << QStringLiteral("ora-00001: UNIQUE CONSTRAINT FAILED");
    }

    // The database's message function that the error form shows.
    void mensagemErro()
    {
        QFETCH(QString, raw);
        compare([&] {
            // The raw text is bound as a parameter and not written into the SQL, so its quotes,
            // tabs and line breaks reach the function unchanged. The function's name differs
            // between the engines, not just its schema.
            const QString sql =
                dialectSql(QStringLiteral("select mensagem_erro(:p0)"),
                           QStringLiteral("select talus.pkg_erro_mensagem_erro(:p0)"));
            return QStringList{pgtest::cell(scalar(sql, {raw}))};
        });
    }
};

// The class with Q_OBJECT is defined in a .cpp file, so the code moc generates for it has to be
// included here, after the class.
QTEST_MAIN(TestPgDifferential)
#include "tst_pg_differential.moc"
