#include "../queries/DetailSums.h"
#include "PgTestSupport.h"

#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Session.h"
#include "reports/cash_flow_realized/data/CashFlowQueries.h"
#include "session/U_Datamodule_Library.h"
#include "session/U_Funcoes.h"

#include <QTest>

// The host's statement files (a static library's resources) for the session parameter rows.
static void initHostResources()
{
    Q_INIT_RESOURCE(host);
}

using namespace talus;
using reports::CashFlowCell;
using reports::CashFlowParameters;
using reports::CashFlowQueries;

Q_DECLARE_METATYPE(CashFlowParameters)

// The movements behind the report's amounts on PostgreSQL: every cell (the balance block's
// too) is the sum of its movements there too, and both dialects list the same movements in
// the same order.
class TestPgDetail : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<pgtest::SqliteDemo> m_demo;
    std::unique_ptr<session::TDataModule_Library> m_module;

    void use(const QString& server)
    {
        m_module->Database1.close();
        m_module->Database1.params().setValue(QStringLiteral("SERVER NAME"), server);
    }

    static void recordCompanies(const QList<qint32>& companies)
    {
        session::ApagaClausulaIn(1);
        for (const qint32 company : companies)
            session::InsereClausulaIn(1, QVariant(company));
    }

    static QStringList listing(const CashFlowParameters& parameters)
    {
        QStringList lines;
        for (int q = 0; q < CashFlowQueries::fortnightCount(parameters); ++q) {
            db::Query query;
            CashFlowCell cell;
            cell.quinzena = q;
            cell.saldos = true;
            CashFlowQueries::openDetalhe(query, parameters, cell);
            lines += pgtest::rowsOf(query);
            // What the balance block's total line adds over the fortnight, index factors too.
            CashFlowQueries::openDetalheConta(query, parameters, {}, {}, q, 0);
            lines += pgtest::rowsOf(query, 4);
        }
        return lines;
    }

    void writeBoth(const QStringList& statements) { pgtest::writeBoth(m_demo->path(), statements); }

    static QString movement(int id, int account, const QString& date, const QString& value,
                            int species, const QString& item)
    {
        return QStringLiteral("INSERT INTO movimento_bancario (sequencial_movimento_bancario,"
                              " codigo_empresa, sequencial_conta_corrente, data, valor,"
                              " codigo_especie_movimento, codigo_historico, codigo_empenho)"
                              " VALUES (%1, 78, %2, '%3', %4, %5, 78, %6)")
            .arg(id)
            .arg(account)
            .arg(date, value)
            .arg(species)
            .arg(item);
    }

    // Company 78: an account in euros quoted to four decimals, the quotation changing inside
    // the first fortnight; an account in reais that pays a title whose allocation falls on a
    // half cent (665.80 / 2,286.40 of 2,343.56 is 682.445); a movement without item; and two
    // item groups of one description next to each other.
    static QStringList fixture()
    {
        return {
            QStringLiteral("INSERT INTO empresa (codigo_empresa, razao_social, uf)"
                           " VALUES (78, 'Ômega Câmbio Ltda', 'SP')"),
            QStringLiteral("INSERT INTO usuario_empresa (nome_usuario, codigo_empresa)"
                           " VALUES ('TALUS', 78)"),
            QStringLiteral("INSERT INTO banco (codigo_banco, nome) VALUES (7800, 'Banco 7800')"),
            QStringLiteral("INSERT INTO agencia (sequencial_agencia, codigo_banco, numero_agencia)"
                           " VALUES (78, 7800, '0078')"),
            QStringLiteral("INSERT INTO indice (codigo_indice, descricao, sigla)"
                           " VALUES (78, 'Euro', 'EUR')"),
            QStringLiteral("INSERT INTO cotacao_indice (codigo_indice, data, valor)"
                           " VALUES (78, '2029-12-31', 5.9154), (78, '2030-01-06', 6.0127)"),
            QStringLiteral("INSERT INTO especie_movimento (codigo_especie_movimento, descricao,"
                           " tipo) VALUES (78, 'Débito 78', 'D'), (79, 'Crédito 78', 'C')"),
            QStringLiteral("INSERT INTO historico_bancario (codigo_historico_bancario, descricao)"
                           " VALUES (78, 'Lançamento 78')"),
            QStringLiteral("INSERT INTO grupo_empenho (codigo_grupo_empenho, descricao, tipo)"
                           " VALUES (780, 'Custos', 'D'), (781, 'Custos', 'D')"),
            QStringLiteral("INSERT INTO empenho (codigo_empenho, codigo_grupo_empenho, descricao)"
                           " VALUES (78001, 780, 'Frete'), (78002, 780, 'Seguro'),"
                           " (78101, 781, 'Armazenagem')"),
            QStringLiteral("INSERT INTO fornecedor (codigo_fornecedor, razao_social)"
                           " VALUES (7800, 'Fornecedor 7800')"),
            QStringLiteral("INSERT INTO conta_corrente (sequencial_conta_corrente, codigo_empresa,"
                           " sequencial_agencia, numero_conta, digito, nome, incide_fluxo, ativa,"
                           " codigo_indice, saldo_inicial) VALUES"
                           " (7801, 78, 78, '7801', '1', 'Euro', 1, 'S', 78, 1000.01),"
                           " (7802, 78, 78, '7802', NULL, 'Reais', 1, 'S', 1, 2500.00)"),
            movement(78001, 7801, QStringLiteral("2030-01-02"), QStringLiteral("12.34"), 79,
                     QStringLiteral("78001")),
            movement(78002, 7801, QStringLiteral("2030-01-07"), QStringLiteral("0.05"), 78,
                     QStringLiteral("78101")),
            movement(78003, 7802, QStringLiteral("2030-01-04"), QStringLiteral("99.99"), 79,
                     QStringLiteral("NULL")),
            movement(78004, 7802, QStringLiteral("2030-01-16"), QStringLiteral("10.00"), 78,
                     QStringLiteral("78002")),
            movement(78005, 7802, QStringLiteral("2030-01-03"), QStringLiteral("2286.40"), 78,
                     QStringLiteral("NULL")),
            QStringLiteral("INSERT INTO titulo_pagar (sequencial_titulo_pagar, codigo_empresa,"
                           " codigo_empresa_local, codigo_fornecedor, valor, origem)"
                           " VALUES (78005, 78, 78, 7800, 2343.56, 'P')"),
            QStringLiteral("INSERT INTO pagamento_titulo (sequencial_pagamento_titulo,"
                           " sequencial_titulo_pagar, sequencial_movimento_bancario,"
                           " data_pagamento, valor_pago, valor_liquido)"
                           " VALUES (78005, 78005, 78005, '2030-01-03', 2286.40, 2286.40)"),
            QStringLiteral("INSERT INTO custo_titulo_pagar (sequencial_custo_titulo_pagar,"
                           " sequencial_titulo_pagar, codigo_empenho, valor) VALUES"
                           " (780051, 78005, 78001, 1006.01), (780052, 78005, 78002, 665.80),"
                           " (780053, 78005, 78101, 614.59)")};
    }

private slots:
    void initTestCase()
    {
        initHostResources();
        qputenv("TALUS_SETTINGS_FILE", "/nonexistent/talus.conf");
        qunsetenv("TALUS_SERVER_NAME");
        m_demo = std::make_unique<pgtest::SqliteDemo>();
        m_module = std::make_unique<session::TDataModule_Library>();
        session::DataModule_Library = m_module.get();
    }

    void cleanupTestCase()
    {
        session::DataModule_Library = nullptr;
        m_module.reset();
    }

    void everyCell_data()
    {
        QTest::addColumn<CashFlowParameters>("parameters");
        QTest::addColumn<QList<qint32>>("companies");
        CashFlowParameters all;
        all.especie = QStringLiteral("0");
        all.dataInicial = QDate(2026, 1, 10);
        all.dataFinal = QDate(2026, 3, 2);
        all.dataBase = QDate(2026, 2, 20);
        QTest::newRow("every company") << all << QList<qint32>{};
        CashFlowParameters some = all;
        some.codigoEmpresa = 1;
        some.empresaLocal = 2;
        QTest::newRow("company list and local company") << some << QList<qint32>{1, 3};
    }

    void everyCell()
    {
        QFETCH(CashFlowParameters, parameters);
        QFETCH(QList<qint32>, companies);
        use(pgtest::talusServer());
        recordCompanies(companies);
        int cells = 0;
        const QStringList differences = detailDifferences(parameters, cells, 40);
        QVERIFY2(differences.isEmpty(), qPrintable(differences.mid(0, 20).join(u'\n')));
        QVERIFY2(cells > 100, qPrintable(QString::number(cells)));
        // The same movements, in the same order, as on SQLite.
        const QStringList postgres = listing(parameters);
        use(m_demo->path());
        recordCompanies(companies);
        const QStringList sqlite = listing(parameters);
        const QString difference = pgtest::firstDifference(sqlite, postgres);
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
        QVERIFY(sqlite.size() > 100);
    }

    // A fixture written into both databases: every cell on PostgreSQL, the balance block's in
    // a quotation of four decimals too, and the same listings as on SQLite. Runs last: the
    // demo's other cases do not see company 78.
    void fixtureCells()
    {
        writeBoth(fixture());
        CashFlowParameters p;
        p.codigoEmpresa = 1;
        p.especie = QStringLiteral("0");
        p.dataInicial = QDate(2030, 1, 1);
        p.dataFinal = QDate(2030, 1, 20);
        p.dataBase = p.dataFinal;
        QStringList lines[2];
        int index = 0;
        for (const QString& server : {pgtest::talusServer(), m_demo->path()}) {
            use(server);
            recordCompanies({78});
            int cells = 0;
            const QStringList differences = detailDifferences(p, cells);
            QVERIFY2(differences.isEmpty(), qPrintable(differences.join(u'\n')));
            QVERIFY2(cells > 100, qPrintable(QString::number(cells)));
            lines[index++] = listing(p);
        }
        const QString difference = pgtest::firstDifference(lines[1], lines[0]);
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
    }
};

QTEST_GUILESS_MAIN(TestPgDetail)
#include "tst_pg_detail.moc"
