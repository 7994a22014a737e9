// The typed rows of a run and the pipelines the report engine reads them through.
#include "platform/report/ReportError.h"
#include "reports/cash_flow_realized/data/CashFlowPipelines.h"
#include "reports/cash_flow_realized/data/CashFlowTable.h"

#include <QtTest>

using talus::reports::BalanceRow;
using talus::reports::BalanceRowsPipeline;
using talus::reports::CashFlowTable;
using talus::reports::ReportRow;
using talus::reports::ReportRowsPipeline;

namespace {

// Only the first day can hold an amount, and std::nullopt leaves it empty like the other days. The
// total is given apart and not added up here, so the caller keeps the two in step.
ReportRow line(int quinzena, const QString& descricao, std::optional<double> day1, double total)
{
    ReportRow row;
    row.quinzena = quinzena;
    row.descricaoTipo = QStringLiteral("Entradas");
    row.descricao = descricao;
    row.dias[0] = day1;
    row.total = total;
    return row;
}

// Each day opens with the same balance except the last, which is emptied. For a period from 01/03
// to 29/03, fortnight 1 starts on 16/03, so dias[13] is 29/03 and dias[14] falls after the end.
BalanceRow account(int quinzena, double opening)
{
    BalanceRow row;
    row.quinzena = quinzena;
    row.numeroConta = QStringLiteral("123-4");
    for (auto& day : row.dias)
        day = opening;
    row.dias[14].reset(); // after the period
    row.total = opening;
    return row;
}

} // namespace

class TestCashFlowTable : public QObject
{
    Q_OBJECT

private slots:
    // The rows' query keeps Q_Relatorio's columns and types: the spreadsheet of the rows
    // writes what it always wrote.
    void queryHasTheStatementsColumns_data()
    {
        QTest::addColumn<bool>("sqlite");
        QTest::addColumn<QVariant>("dataInicial");
        // The same start date is expected back as ISO text under SQLite and as a QDate under
        // PostgreSQL.
        QTest::newRow("SQLite") << true << QVariant(QStringLiteral("2026-03-01"));
        QTest::newRow("PostgreSQL") << false << QVariant(QDate(2026, 3, 1));
    }
    void queryHasTheStatementsColumns()
    {
        QFETCH(bool, sqlite);
        QFETCH(QVariant, dataInicial);
        const auto dialect = sqlite ? talus::db::Dialect::SQLite : talus::db::Dialect::PostgreSQL;
        CashFlowTable table;
        table.open(dialect, QDate(2026, 3, 1), QDate(2026, 3, 31));
        table.appendRows(0, {line(0, QStringLiteral("Vendas"), std::nullopt, 0)});
        const QVariantList values = table.values(0);
        const QList<talus::db::Column> columns = CashFlowTable::columns(dialect);
        QCOMPARE(values.size(), columns.size());
        // The name is checked before the value at the same index, so a column put in ahead of the
        // days fails here and not as a puzzling value.
        QCOMPARE(columns.at(9).name, QStringLiteral("data_1"));
        QVERIFY(values.at(9).isNull()); // an empty day stays empty, typed as a number
        QCOMPARE(values.at(9).metaType(), QMetaType(QMetaType::Double));
        QVERIFY(values.at(1).isNull()); // no order
        QCOMPARE(values.at(columns.size() - 2), dataInicial);
    }

    // A fortnight without rows is not kept; one with rows gets its final balance line from
    // its own rows and accounts only.
    void fortnightsAndFinalBalances()
    {
        CashFlowTable table;
        table.open(talus::db::Dialect::SQLite, QDate(2026, 3, 1), QDate(2026, 3, 29));
        table.appendRows(0, {line(0, QStringLiteral("A"), 10.0, 10.0)});
        table.appendRows(1, {});
        // The empty append above created no fortnight, so these balances are dropped: 5.0 must not
        // appear in the sums below.
        table.setBalances(1, {account(1, 5.0)}); // nothing to attach to
        table.appendRows(1, {line(1, QStringLiteral("B"), 1.25, 1.25),
                             line(1, QStringLiteral("C"), std::nullopt, 0)});
        table.setBalances(1, {account(1, 100.0), account(1, 0.5)});
        QCOMPARE(table.fortnights(), (QList<int>{0, 1}));
        // Fortnight 0 has a row but was not given balances.
        QVERIFY(!table.fortnight(0)->balancesRead);
        QCOMPARE(table.rowsOf(1).size(), size_t(2));
        const auto& balance = table.fortnight(1)->finalBalance;
        QCOMPARE(balance.quinzena, 1);
        // Both openings plus the day's movements: 100.0 + 0.5 + 1.25, with C's empty day adding
        // nothing.
        QCOMPARE(*balance.dias[0], 101.75);
        QCOMPARE(*balance.dias[13], 100.5); // 29/03, the period's last day
        QVERIFY(!balance.dias[14]);
        // The total repeats the last day's balance; adding the rows' 1.25 to the openings would
        // give 101.75.
        QCOMPARE(balance.total, 100.5);
    }

    // Reading past the last row asks for the next fortnights; handlers see the row being
    // printed, and a group footer its group's last row.
    void pipelineReadsOnAndStandsOnItsRow()
    {
        CashFlowTable table;
        table.open(talus::db::Dialect::SQLite, QDate(2026, 3, 1), QDate(2026, 3, 31));
        table.appendRows(0, {line(0, QStringLiteral("A"), 1.0, 1.0)});
        ReportRowsPipeline pipeline(QStringLiteral("ppRelatorio"), table);
        int asked = 0;
        // True means rows were added and reading can go on, false that there are none left. The
        // first call adds B, the second ends the pipeline, hence asked == 2.
        pipeline.setFetchMore([&] {
            if (++asked > 1)
                return false;
            table.appendRows(1, {line(1, QStringLiteral("B"), 2.0, 2.0)});
            return true;
        });
        pipeline.first();
        QCOMPARE(pipeline.value(QStringLiteral("DESCRICAO")), QVariant(QStringLiteral("A")));
        QCOMPARE(pipeline.value(QStringLiteral("P_DATA_INICIAL")), QVariant(QDate(2026, 3, 1)));
        pipeline.next();
        QVERIFY(!pipeline.eof());
        QCOMPARE(pipeline.value(QStringLiteral("descricao")), QVariant(QStringLiteral("B")));
        pipeline.next();
        QVERIFY(pipeline.eof());
        QCOMPARE(asked, 2);
        // Past the end, value() gives null while currentRow() stays on B, the row a closing group
        // footer needs.
        QVERIFY(pipeline.value(QStringLiteral("TOTAL")).isNull());
        QCOMPARE(pipeline.currentRow()->descricao, QStringLiteral("B"));
        QVERIFY(pipeline.prior());
        QCOMPARE(pipeline.value(QStringLiteral("TOTAL")), QVariant(2.0));
        // A field of the balance rows is unknown here and throws; a null would look like an empty
        // amount.
        QVERIFY_THROWS_EXCEPTION(talus::report::ReportError,
                                 pipeline.value(QStringLiteral("NUMERO_CONTA")));
    }

    void balancePipelineFollowsItsFortnight()
    {
        BalanceRowsPipeline pipeline(QStringLiteral("ppBDEPipelineSaldo"));
        QVERIFY(pipeline.eof());
        QVERIFY(!pipeline.currentRow());
        const QList<BalanceRow> accounts{account(0, 7.0)};
        pipeline.setRows(&accounts);
        // setRows() already stands on the first account, with no call to first().
        QCOMPARE(pipeline.value(QStringLiteral("NUMERO_CONTA")), QVariant(QStringLiteral("123-4")));
        QCOMPARE(pipeline.value(QStringLiteral("DATA_14")), QVariant(7.0));
        QVERIFY(pipeline.value(QStringLiteral("DATA_15")).isNull());
        // A null list empties the pipeline again, as before the first setRows().
        pipeline.setRows(nullptr);
        QVERIFY(pipeline.eof());
    }
};

QTEST_GUILESS_MAIN(TestCashFlowTable)
#include "tst_cashflow_table.moc"
