/*
 * Checks the cash flow report's movement listings against the amounts they explain. Each test
 * first gets a database, either from an ErpFixture filled with rows or by opening a demo file,
 * then records the company list, and queries only after that. The broad tests leave the comparison
 * to detailDifferences, which returns the differences as text and counts the cells it looked at.
 * The narrow tests open the listing of one report cell or one bank account and compare its rows in
 * order. A slot ending in _data fills the table that the slot of the same name fetches column by
 * column.
 */
#include "../common/DemoDatabase.h"
#include "DetailSums.h"
#include "ErpFixture.h"

#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "reports/cash_flow_realized/data/CashFlowQueries.h"

#include <QTest>

using talus::db::Query;
using talus::reports::CashFlowCell;
using talus::reports::CashFlowParameters;
using talus::reports::CashFlowQueries;

// Makes the parameter struct known to Qt's meta-type system, so that it can be a column of the
// test data tables and be read back with QFETCH.
Q_DECLARE_METATYPE(CashFlowParameters)

namespace {
// Lists item 1000000 in the catalogue under group 20. Movements without an item appear in the
// report under this code; as long as the catalogue lacks it they are dropped, so tests add this
// statement to mixedRows() when they want them.
const QString kWithoutItemCatalogue =
    QStringLiteral("INSERT INTO empenho (codigo_empenho, codigo_grupo_empenho, descricao)"
                   " VALUES (1000000, 20, 'Sem empenho');");

// Every source, several origins and kinds, an allocation that rounds, a transfer, a cheque,
// movements of another company and local company, and rows without item.
QString mixedRows()
{
    // Payment 3 pays 100.00 on a title of 90.00 with three allocations of 30.00, so each counts
    // 100.00 x 30 / 90 = 33.33; payment 4 gives 100.01 x 50 / 100 = 50.005 twice. Later tests rely
    // on single rows of this set: another row without item before 03/03 would change what
    // runningSumListsWhatItAddsUp expects, and another one of item 201 on 02/03 would break the
    // count in describesEachMovement.
    return account(900, 1, QStringLiteral("12345"), QStringLiteral("6"),
                   QStringLiteral("Conta Movimento"), QStringLiteral("1000.00")) +
           account(901, 2, QStringLiteral("777"), QStringLiteral("NULL"),
                   QStringLiteral("Conta Dólar"), QStringLiteral("100.33"), 2) +
           receipt(1, day(3), QStringLiteral("1000.00"), QStringLiteral("R"),
                   QStringLiteral("101")) +
           receipt(2, day(3), QStringLiteral("10.10"), QStringLiteral("B"), QStringLiteral("102"),
                   2, 2) +
           payment(3, day(2), QStringLiteral("100.00"), QStringLiteral("90.00"),
                   QStringLiteral("P"),
                   {QStringLiteral("201:30.00"), QStringLiteral("202:30.00"),
                    QStringLiteral("203:30.00")}) +
           payment(4, day(17), QStringLiteral("100.01"), QStringLiteral("100.00"),
                   QStringLiteral("O"), {QStringLiteral("201:50.00"), QStringLiteral("202:50.00")},
                   2, 2) +
           payment(5, day(4), QStringLiteral("20.00"), QStringLiteral("20.00"), QStringLiteral("P"),
                   {}) +
           bankLine(6, day(1), QStringLiteral("100.00"), 1, QStringLiteral("NULL")) +
           bankLine(7, day(2), QStringLiteral("50.00"), 1, QStringLiteral("NULL")) +
           bankLine(8, day(3), QStringLiteral("30.00"), 2, QStringLiteral("NULL")) +
           bankLine(9, day(5), QStringLiteral("70.00"), 2, QStringLiteral("301"), 2) +
           bankLine(10, day(5), QStringLiteral("70.00"), 1, QStringLiteral("301"), 1, 2) +
           bankLine(11, day(6), QStringLiteral("5.00"), 2, QStringLiteral("9000201")) +
           bankLine(12, day(6), QStringLiteral("0.00"), 2, QStringLiteral("201")) +
           cheque(13, day(20), QStringLiteral("321.45"), QStringLiteral("6000000")) +
           receipt(14, day(20), QStringLiteral("7.00"), QStringLiteral("R"),
                   QStringLiteral("NULL")) +
           accountLine(15, 901, day(18), QStringLiteral("12.34"), 3, QStringLiteral("101"), 2) +
           receipt(16, day(31), QStringLiteral("99.99"), QStringLiteral("X"),
                   QStringLiteral("101"));
}

CashFlowParameters march1to31()
{
    // These 31 days make three fortnights: 01/03 to 15/03, 16/03 to 30/03, and 31/03 alone.
    // Receipt 16 is the one row of mixedRows() in the last of them.
    return period(march(1), march(31));
}
} // namespace

// The movement listing behind the report's amounts: on fixtures and on the small demo, every
// cell of the report (day, total, subtotals, net movement, final balance) is the sum of its
// movements to the cent.
class TestDetailQueries : public QObject
{
    Q_OBJECT

private slots:
    void everyCellIsItsMovements_data()
    {
        // Names and types must match the QFETCH lines of everyCellIsItsMovements. A mismatch shows
        // when the test runs, not when it is compiled.
        QTest::addColumn<QString>("rows");
        QTest::addColumn<CashFlowParameters>("parameters");
        QTest::addColumn<QList<qint32>>("companies");
        QTest::newRow("all sources, all companies")
            << mixedRows() << march1to31() << QList<qint32>{};
        QTest::newRow("rows without item, catalogued")
            << mixedRows() + kWithoutItemCatalogue << march1to31() << QList<qint32>{};
        CashFlowParameters some = march1to31();
        some.codigoEmpresa = 1;
        some.empresaLocal = 2;
        QTest::newRow("company list and local company")
            << mixedRows() + kWithoutItemCatalogue << some << QList<qint32>{2};
        // The base date 18/03 falls in the second fortnight while the period still runs to 31/03.
        // The rows of 20/03 and 31/03 are therefore cut off, and later day columns stay empty in
        // the report and in the listing alike.
        CashFlowParameters species = march1to31();
        species.especie = QStringLiteral("2");
        species.dataBase = march(18);
        QTest::newRow("one species, base date inside the period")
            << mixedRows() + kWithoutItemCatalogue << species << QList<qint32>{};
        // The dollar quoted in fractions from 10/03 on, and a kept balance that the movements
        // do not explain: the bank block's amounts must still be what they list.
        QTest::newRow("index in fractions, kept balance off by 1.00")
            << mixedRows() +
                   QStringLiteral("INSERT INTO cotacao_indice VALUES (2, '2025-03-10', 5.4321);"
                                  "UPDATE saldo_conta_corrente SET saldo = saldo + 1"
                                  " WHERE sequencial_conta_corrente = 900 AND data = '%1';")
                       .arg(day(5))
            << march1to31() << QList<qint32>{};
    }

    void everyCellIsItsMovements()
    {
        QFETCH(QString, rows);
        QFETCH(CashFlowParameters, parameters);
        QFETCH(QList<qint32>, companies);
        ErpFixture erp(rows);
        ErpFixture::recordCompanies(companies);
        int cells = 0;
        const QStringList differences = detailDifferences(parameters, cells);
        QVERIFY2(differences.isEmpty(), qPrintable(differences.join(u'\n')));
        // An empty list of differences proves nothing if no cell was compared, so the count must
        // pass a lower bound as well.
        QVERIFY(cells > 40);
    }

    // A row without item lists the earlier rows without item it adds up, under its own date.
    void runningSumListsWhatItAddsUp()
    {
        ErpFixture erp(mixedRows() + kWithoutItemCatalogue);
        ErpFixture::recordCompanies({});
        // Day, origin and item together pick one amount of the report. It is 100.00 + 50.00 =
        // 150.00 here, the sum of the two bank lines that came before 03/03.
        CashFlowCell cell;
        cell.dia = 3;
        cell.origem = QStringLiteral("Extrato Bancário");
        cell.codigoEmpenho = 1000000;
        Query detalhe;
        CashFlowQueries::openDetalhe(detalhe, march1to31(), cell);
        QStringList listed;
        for (detalhe.first(); !detalhe.eof(); detalhe.next())
            listed.append(detalhe.fieldByName(QStringLiteral("data")).asString() +
                          QLatin1Char(' ') +
                          detalhe.fieldByName(QStringLiteral("valor")).asString());
        // 01/03 and 02/03 count on 03/03; 03/03's own line and the payment of 04/03 do not.
        QCOMPARE(listed,
                 QStringList({QStringLiteral("2025-03-01 100"), QStringLiteral("2025-03-02 50")}));
        // The loop above has run to the end, so this expects the fields of the last row to be
        // still readable there. data_coluna is the day of the report column, while data is the
        // movement's own day.
        QCOMPARE(detalhe.fieldByName(QStringLiteral("data_coluna")).asDate(), march(3));
    }

    // The listing carries what a reader needs to find the movement.
    void describesEachMovement()
    {
        ErpFixture erp(mixedRows());
        ErpFixture::recordCompanies({});
        // Item 201 also has a payment on 17/03, which is day 2 of the second fortnight, and its
        // company is not filtered out here. The single row expected below shows that the listing
        // keeps to the first fortnight.
        CashFlowCell cell;
        cell.dia = 2;
        cell.codigoEmpenho = 201;
        Query detalhe;
        CashFlowQueries::openDetalhe(detalhe, march1to31(), cell);
        QCOMPARE(detalhe.recordCount(), 1);
        const auto text = [&](const char* name) {
            return detalhe.fieldByName(QString::fromLatin1(name)).asString();
        };
        QCOMPARE(text("origem"), QStringLiteral("Pagamentos"));
        QCOMPARE(text("descricao_tipo"), QStringLiteral("Saídas"));
        QCOMPARE(text("descricao_grupo"), QStringLiteral("Despesas"));
        QCOMPARE(text("descricao"), QStringLiteral("Fornecedores"));
        QCOMPARE(text("especie"), QStringLiteral("Débito"));
        QCOMPARE(text("codigo_empresa"), QStringLiteral("1"));
        QCOMPARE(text("conta"), QStringLiteral("12345-6"));
        // The share of one allocation, 100.00 x 30 / 90 rounded to cents, and negative because it
        // is money going out.
        QCOMPARE(detalhe.fieldByName(QStringLiteral("valor")).asFloat(), -33.33);
    }

    // A bank balance lists the balance before the period and the movements before the day in
    // the account's currency, times the index of the day (the sum of the days' indices for the
    // fortnight's total), so the converted amounts add up to the printed balance.
    void accountBalanceIsItsMovements_data()
    {
        // The test asks for fortnight 1, which starts on 16/03, so dia 2 is 17/03, 3 is 18/03 and
        // 4 is 19/03. A dia of 0 asks for the fortnight's total. The index is 5 for the dollar
        // account and 1 for the other.
        QTest::addColumn<QString>("numero");
        QTest::addColumn<QString>("nome");
        QTest::addColumn<int>("dia");
        QTest::addColumn<QStringList>("rows");
        const QString dolar = QStringLiteral("Conta Dólar");
        QTest::newRow("dollar account on 18/03: nothing moved before")
            << QStringLiteral("777") << dolar << 3
            << QStringList{QStringLiteral("Saldo Anterior 100.33 x 5 = 501.65")};
        QTest::newRow("dollar account on 19/03: the movement of 18/03")
            << QStringLiteral("777") << dolar << 4
            << QStringList{QStringLiteral("Saldo Anterior 100.33 x 5 = 501.65"),
                           QStringLiteral("Movimento Bancário 12.34 x 5 = 61.7")};
        // The opening balance stands on all 15 days: 15 x 5 = 75. The movement of 18/03 counts
        // from 19/03 to 30/03, which is 12 days: 12 x 5 = 60, and 12.34 x 60 = 740.4.
        QTest::newRow("dollar account, fortnight total: 15 days, 12 after the movement")
            << QStringLiteral("777") << dolar << 0
            << QStringList{QStringLiteral("Saldo Anterior 100.33 x 75 = 7524.75"),
                           QStringLiteral("Movimento Bancário 12.34 x 60 = 740.4")};
        QTest::newRow("total line of the block on 17/03: both accounts")
            << QString() << QString() << 2
            << QStringList{QStringLiteral("Saldo Anterior 100.33 x 5 = 501.65"),
                           QStringLiteral("Saldo Anterior 1000 x 1 = 1000"),
                           QStringLiteral("Movimento Bancário 4.81 x 1 = 4.81")};
    }

    void accountBalanceIsItsMovements()
    {
        QFETCH(QString, numero);
        QFETCH(QString, nome);
        QFETCH(int, dia);
        QFETCH(QStringList, rows);
        // The movement of 99.00 on 30/03 is in none of the expected lists: a movement counts from
        // the day after its own, and that day already belongs to the next fortnight.
        ErpFixture erp(account(900, 1, QStringLiteral("12345"), QStringLiteral("6"),
                               QStringLiteral("Conta Movimento"), QStringLiteral("1000.00")) +
                       account(901, 2, QStringLiteral("777"), QStringLiteral("NULL"),
                               QStringLiteral("Conta Dólar"), QStringLiteral("100.33"), 2) +
                       accountLine(1, 900, day(3), QStringLiteral("4.81"), 1) +
                       accountLine(2, 901, day(18), QStringLiteral("12.34"), 3) +
                       accountLine(3, 901, day(30), QStringLiteral("99.00"), 3));
        ErpFixture::recordCompanies({});
        Query conta;
        CashFlowQueries::openDetalheConta(conta, march1to31(), numero, nome, 1, dia);
        QStringList listed;
        for (conta.first(); !conta.eof(); conta.next()) {
            // Twelve significant digits hide the noise of binary fractions and drop trailing
            // zeros, so 12.34 x 5 reads 61.7 as in the expected rows.
            const auto number = [&](const char* name) {
                return QString::number(conta.fieldByName(QString::fromLatin1(name)).asFloat(), 'g',
                                       12);
            };
            listed.append(QStringLiteral("%1 %2 x %3 = %4")
                              .arg(conta.fieldByName(QStringLiteral("origem")).asString(),
                                   number("valor_conta"), number("fator"), number("valor")));
        }
        QCOMPARE(listed, rows);
    }

    void smallDemo_data()
    {
        QTest::addColumn<CashFlowParameters>("parameters");
        QTest::addColumn<QList<qint32>>("companies");
        // 10/01 to 02/03 is 52 days, that is three full fortnights and one of 7 days. The base
        // date 20/02 is day 42, inside the third, so the end of the period has no movements to
        // list.
        CashFlowParameters all;
        all.especie = QStringLiteral("0");
        all.dataInicial = QDate(2026, 1, 10);
        all.dataFinal = QDate(2026, 3, 2);
        all.dataBase = QDate(2026, 2, 20);
        QTest::newRow("every company") << all << QList<qint32>{};
        CashFlowParameters some = all;
        some.codigoEmpresa = 1;
        some.empresaLocal = 2;
        QTest::newRow("company list and local company") << some << QList<qint32>{2, 3};
    }

    void smallDemo()
    {
        QFETCH(CashFlowParameters, parameters);
        QFETCH(QList<qint32>, companies);
        // Static, so the demo is built at the first data row and used again for the second; it
        // lives until the program ends.
        static const talus::testing::DemoDatabase demo;
        talus::db::Database database(QStringLiteral("Data_Base"));
        database.params().setValue(QStringLiteral("SERVER NAME"), demo.path());
        database.open();
        ErpFixture::recordCompanies(companies);
        int cells = 0;
        // The last argument limits how many of the listing's own selections are run. The message
        // below shows at most 20 differences, because one error can touch many cells.
        const QStringList differences = detailDifferences(parameters, cells, 40);
        QVERIFY2(differences.isEmpty(), qPrintable(differences.mid(0, 20).join(u'\n')));
        QVERIFY(cells > 200);
    }

    // A sample on the large demo (TALUS_LARGE_DEMO names its file; generating it takes long):
    // one month, every cell, a limited number of the listing's own selections.
    void largeDemoSample()
    {
        const QString path = qEnvironmentVariable("TALUS_LARGE_DEMO");
        // An unset variable reads as empty, and QSKIP leaves the test here, before a database is
        // opened.
        if (path.isEmpty())
            QSKIP("TALUS_LARGE_DEMO not set");
        talus::db::Database database(QStringLiteral("Data_Base"));
        database.params().setValue(QStringLiteral("SERVER NAME"), path);
        database.open();
        ErpFixture::recordCompanies({});
        CashFlowParameters p;
        p.especie = QStringLiteral("0");
        // 01/02 to 02/03 is 28 + 2 = 30 days, exactly two full fortnights. The base date is the
        // last day, so it cuts nothing off.
        p.dataInicial = QDate(2025, 2, 1);
        p.dataFinal = QDate(2025, 3, 2);
        p.dataBase = p.dataFinal;
        int cells = 0;
        const QStringList differences = detailDifferences(p, cells, 10);
        QVERIFY2(differences.isEmpty(), qPrintable(differences.mid(0, 20).join(u'\n')));
        qInfo("large demo: %d cells", cells);
        QVERIFY(cells > 1000);
    }
};

// Runs the test without a GUI application. The moc include after it is needed because a class with
// Q_OBJECT is defined in this source file.
QTEST_GUILESS_MAIN(TestDetailQueries)
#include "tst_detail_queries.moc"
