/*
 * Checks the opening balances of each account and the final balance of a fortnight, cell by cell.
 * The table-driven tests build a small database, open one statement and compare its rows, turned
 * into text lines, with expected lines worked out by hand. The last test takes generated data
 * instead and adds up the report and account rows itself, to compare the sums with the final
 * balance. Both kinds open the same connection name, so a database object lives just for one test
 * function and is declared before the queries that use it.
 */
#include "../common/DemoDatabase.h"
#include "ErpFixture.h"
#include "QueryText.h"

#include "platform/db/Query.h"
#include "reports/cash_flow_realized/data/CashFlowQueries.h"

#include <QTest>

#include <cmath>

using talus::db::Query;
using talus::reports::CashFlowParameters;
using talus::reports::CashFlowQueries;

// QTest::addColumn and QFETCH need the type known to Qt's meta-type system before it can be a
// column of a data table.
Q_DECLARE_METATYPE(CashFlowParameters)

namespace {
// Has to be the name ErpFixture opens its database under, as the queries find their connection by
// it.
const QString kAlias = QStringLiteral("Data_Base");

// " d1=v ... d15=v = total" for fifteen equal days.
QString sameEveryDay(const QString& value, const QString& total)
{
    // The spacing must match dayColumnsText character for character. The total is passed in rather
    // than computed, so each expectation states it on its own: fifteen times 500.00 is given as
    // 7500.00.
    QString text;
    for (int k = 1; k <= 15; ++k)
        text += QStringLiteral(" d%1=%2").arg(k).arg(value);
    return text + QStringLiteral(" = ") + total;
}

// " d1=a ... d15=b = total": the first days one value, the rest another.
QString twoValues(int firstDays, const QString& first, const QString& rest, const QString& total)
{
    // With firstDays at 3, days 1 to 3 take the first value and days 4 to 15 the other.
    QString text;
    for (int k = 1; k <= 15; ++k)
        text += QStringLiteral(" d%1=%2").arg(k).arg(k <= firstDays ? first : rest);
    return text + QStringLiteral(" = ") + total;
}

// Makes the statements keep to the companies recorded under key 1; without it a recorded list has
// no effect, as the last two rows of saldo_data show.
CashFlowParameters listed(CashFlowParameters parameters)
{
    parameters.codigoEmpresa = 1;
    return parameters;
}
} // namespace

// The balance statements of the report's fortnights, on small fixtures and, for the final
// balance's sums, on a generated demo database.
class TestBalanceQueries : public QObject
{
    Q_OBJECT

private slots:
    void saldo_data()
    {
        QTest::addColumn<QString>("rows");
        QTest::addColumn<CashFlowParameters>("parameters");
        QTest::addColumn<QList<qint32>>("companies");
        QTest::addColumn<int>("quinzena");
        QTest::addColumn<QStringList>("expected");
        const QList<qint32> none;
        const QString alfa =
            account(1, 1, QStringLiteral("1000"), QStringLiteral("1"),
                    QStringLiteral("Conta Movimento Alfa"), QStringLiteral("500.00"));
        // The %1 stays open for the fortnight number, which each row fills in.
        const QString alfaLine = QStringLiteral("1000-1 Conta Movimento Alfa q%1");

        // The 31 days make fortnights from the 1st, the 16th and the 31st. The last one still
        // lists fifteen days, fourteen of them past the end of the period, hence the same total of
        // 7500.00.
        for (int q = 0; q <= 2; ++q) {
            QTest::addRow("account without movements, fortnight %d", q)
                << alfa << period(march(1), march(31)) << none << q
                << QStringList{alfaLine.arg(q) +
                               sameEveryDay(QStringLiteral("500.00"), QStringLiteral("7500.00"))};
        }
        // Net effect on the 3rd: 130.00 in and 30.00 out, so the balance rises by 100.00.
        const QString moving = alfa + accountLine(1, 1, day(3), QStringLiteral("130.00"), 1) +
                               accountLine(2, 1, day(3), QStringLiteral("30.00"), 2);
        // A day shows the balance it starts with, so the movements of the 3rd appear from the 4th
        // on: 3 × 500.00 + 12 × 600.00 = 8700.00.
        QTest::newRow("balance before each day")
            << moving << period(march(1), march(20)) << none << 0
            << QStringList{alfaLine.arg(0) + twoValues(3, QStringLiteral("500.00"),
                                                       QStringLiteral("600.00"),
                                                       QStringLiteral("8700.00"))};
        // Fortnight 1 runs from the 16th to the 30th although the period ends on the 20th, and the
        // movements of fortnight 0 are carried into it: 15 × 600.00 = 9000.00.
        QTest::newRow("20-day period: fortnight 1 lists fifteen days")
            << moving << period(march(1), march(20)) << none << 1
            << QStringList{alfaLine.arg(1) +
                           sameEveryDay(QStringLiteral("600.00"), QStringLiteral("9000.00"))};
        // Fortnight 2 would start on the 31st, after the end date, so there is no row at all
        // rather than a row of zeros.
        QTest::newRow("fortnight after the period lists nothing")
            << moving << period(march(1), march(20)) << none << 2 << QStringList{};
        // Account 2 fails by its cash-flow flag of 0 and account 3 by its active flag N; each
        // differs from the listed account in one flag, so both conditions are tested apart.
        QTest::newRow("inactive and non-cash-flow accounts never listed")
            << alfa +
                   account(2, 1, QStringLiteral("2000"), QStringLiteral("NULL"),
                           QStringLiteral("Aplicação"), QStringLiteral("1.00"), 1, 0) +
                   account(3, 1, QStringLiteral("3000"), QStringLiteral("NULL"),
                           QStringLiteral("Encerrada"), QStringLiteral("2.00"), 1, 1,
                           QStringLiteral("N"))
            << period(march(1), march(15)) << none << 0
            << QStringList{alfaLine.arg(0) +
                           sameEveryDay(QStringLiteral("500.00"), QStringLiteral("7500.00"))};
        // The quote of 5.0 from the catalogue holds for four days and 6.5 from the 5th: 4 × 50.00
        // + 11 × 65.00 = 915.00. The dollar account was inserted second but comes first by name,
        // and without a digit its number prints without a dash.
        QTest::newRow("converted by the index of each day, ordered by name")
            << alfa +
                   account(4, 1, QStringLiteral("4000"), QStringLiteral("NULL"),
                           QStringLiteral("Conta Dólar"), QStringLiteral("10.00"), 2) +
                   QStringLiteral("INSERT INTO cotacao_indice VALUES (2, '%1', 6.5);").arg(day(5))
            << period(march(1), march(15)) << none << 0
            << QStringList{QStringLiteral("4000 Conta Dólar q0") +
                               twoValues(4, QStringLiteral("50.00"), QStringLiteral("65.00"),
                                         QStringLiteral("915.00")),
                           alfaLine.arg(0) +
                               sameEveryDay(QStringLiteral("500.00"), QStringLiteral("7500.00"))};

        const QString threeCompanies =
            alfa +
            account(5, 2, QStringLiteral("5000"), QStringLiteral("5"), QStringLiteral("Conta Beta"),
                    QStringLiteral("5.00")) +
            account(6, 3, QStringLiteral("6000"), QStringLiteral("6"), QStringLiteral("Conta Gama"),
                    QStringLiteral("6.00"));
        const QString beta = QStringLiteral("5000-5 Conta Beta q0") +
                             sameEveryDay(QStringLiteral("5.00"), QStringLiteral("75.00"));
        // Company 1 is missing because it is not in the list, and company 3 because the user may
        // not see it, even though the list names it.
        QTest::newRow("company list under key 1")
            << threeCompanies << listed(period(march(1), march(15))) << QList<qint32>{2, 3} << 0
            << QStringList{beta};
        // The list holds company 2, but codigoEmpresa is not set, so company 1 appears too.
        // Company 3 stays out by permission.
        QTest::newRow("no company list: every permitted company")
            << threeCompanies << period(march(1), march(15)) << QList<qint32>{2} << 0
            << QStringList{beta, alfaLine.arg(0) + sameEveryDay(QStringLiteral("500.00"),
                                                                QStringLiteral("7500.00"))};
    }

    void saldo()
    {
        QFETCH(QString, rows);
        QFETCH(CashFlowParameters, parameters);
        QFETCH(QList<qint32>, companies);
        QFETCH(int, quinzena);
        QFETCH(QStringList, expected);
        // The fixture comes first because it opens the connection that the company list and the
        // query then use; being declared earlier, it also outlives the query.
        ErpFixture fixture(rows);
        fixture.recordCompanies(companies);
        Query Q_Saldo(kAlias);
        CashFlowQueries::openSaldo(Q_Saldo, parameters, quinzena);
        QCOMPARE(balanceLines(Q_Saldo), expected);
    }

    // An index of four decimals: each account's balance keeps them, and the final balance
    // rounds the day's sum once: 2 × 5.9154 = 11.8308 is 11.83, where 5.92 + 5.92 is 11.84.
    void balancesKeepTheIndexDecimals()
    {
        // The new quote is dated the 1st, so the catalogue's 5.0 does not reach any day of the
        // fortnight.
        ErpFixture fixture(
            QStringLiteral("INSERT INTO cotacao_indice VALUES (2, '%1', 5.9154);").arg(day(1)) +
            account(1, 1, QStringLiteral("1"), QStringLiteral("NULL"), QStringLiteral("Euro A"),
                    QStringLiteral("1.00"), 2) +
            account(2, 1, QStringLiteral("2"), QStringLiteral("NULL"), QStringLiteral("Euro B"),
                    QStringLiteral("1.00"), 2));
        Query Q_Saldo(kAlias);
        CashFlowQueries::openSaldo(Q_Saldo, period(march(1), march(15)), 0);
        QCOMPARE(Q_Saldo.recordCount(), 2);
        double day1 = 0;
        for (Q_Saldo.first(); !Q_Saldo.eof(); Q_Saldo.next()) {
            const double value = Q_Saldo.fieldByName(QStringLiteral("data_1")).asFloat();
            // A balance rounded to 5.92 would be off by 0.0046, far beyond this tolerance, which
            // just leaves room for binary fractions.
            QVERIFY2(std::abs(value - 5.9154) < 1e-9, qPrintable(QString::number(value, 'g', 17)));
            const double total = Q_Saldo.fieldByName(QStringLiteral("total")).asFloat();
            // 15 × 5.9154 = 88.731, so the total keeps the decimals as well.
            QVERIFY2(std::abs(total - 88.731) < 1e-9, qPrintable(QString::number(total, 'g', 17)));
            day1 += value;
        }
        QVERIFY(std::abs(day1 - 11.8308) < 1e-9);
        Query Q_SaldoFinal(kAlias);
        CashFlowQueries::openSaldoFinal(Q_SaldoFinal, period(march(1), march(15)), 0);
        // The total is rounded from the unrounded sum too: 15 × 11.8308 = 177.462 gives 177.46,
        // whereas adding the rounded days would give 15 × 11.83 = 177.45.
        QCOMPARE(finalBalanceLines(Q_SaldoFinal),
                 QStringList{QStringLiteral("q0") +
                             sameEveryDay(QStringLiteral("11.83"), QStringLiteral("177.46"))});
    }

    void saldoFinal_data()
    {
        QTest::addColumn<QString>("rows");
        QTest::addColumn<CashFlowParameters>("parameters");
        QTest::addColumn<int>("quinzena");
        QTest::addColumn<QStringList>("expected");
        const QString thousand =
            account(1, 1, QStringLiteral("1000"), QStringLiteral("1"),
                    QStringLiteral("Conta Movimento Alfa"), QStringLiteral("1000.00"));

        // The 2nd starts at 1000.00 and adds its own 100.00; from the 3rd on the opening balance
        // already holds it. The total is 1000.00 + 14 × 1100.00 = 16400.00.
        QTest::newRow("day's movement plus the opening balances")
            << thousand + accountLine(1, 1, day(2), QStringLiteral("100.00"), 1)
            << period(march(1), march(15)) << 0
            << QStringList{QStringLiteral("q0") + twoValues(1, QStringLiteral("1000.00"),
                                                            QStringLiteral("1100.00"),
                                                            QStringLiteral("16400.00"))};

        // The inactive account's movements count; only the active one has balances listed.
        QString sameSums =
            account(1, 1, QStringLiteral("1000"), QStringLiteral("1"), QStringLiteral("Ativa"),
                    QStringLiteral("100.00")) +
            account(2, 1, QStringLiteral("2000"), QStringLiteral("NULL"), QStringLiteral("Inativa"),
                    QStringLiteral("0"), 1, 1, QStringLiteral("N"));
        // Gives the movement sums the same fifteen values and total as the balances of the active
        // account.
        for (int n = 1; n <= 15; ++n)
            sameSums += accountLine(n, 2, day(n), QStringLiteral("100.00"), 1);
        // Both parts read 100.00 a day and 1500.00 in total. Joining them with a UNION that drops
        // duplicate rows would leave 100.00 instead of 200.00, which is what this row guards
        // against.
        QTest::newRow("equal movement and balance sums added twice")
            << sameSums << period(march(1), march(15)) << 0
            << QStringList{QStringLiteral("q0") +
                           sameEveryDay(QStringLiteral("200.00"), QStringLiteral("3000.00"))};

        // The movement names account 900, which this case does not create, so no balance is added.
        // Days without movement must come out as 0.00 and not null, because dayColumnsText leaves
        // null days out of the line.
        QTest::newRow("no account: the movement sums alone")
            << bankLine(1, day(1), QStringLiteral("100.00"), 1, QStringLiteral("101"))
            << period(march(1), march(15)) << 0
            << QStringList{QStringLiteral("q0") + twoValues(1, QStringLiteral("100.00"),
                                                            QStringLiteral("0.00"),
                                                            QStringLiteral("100.00"))};
        QTest::newRow("no movement: the balances alone")
            << thousand << period(march(1), march(15)) << 0
            << QStringList{QStringLiteral("q0") +
                           sameEveryDay(QStringLiteral("1000.00"), QStringLiteral("15000.00"))};
        // An SQL aggregate without GROUP BY returns a row even over no input, so the absence of a
        // row has to be checked.
        QTest::newRow("nothing at all: no row")
            << QString() << period(march(1), march(15)) << 0 << QStringList{};
        // The base date of the 2nd lies between the two movements, so the 50.00 of the 3rd must
        // not count. It is set in a lambda because period() puts the base date at the end date.
        QTest::newRow("movement after the base date left out")
            << bankLine(1, day(1), QStringLiteral("100.00"), 1, QStringLiteral("101")) +
                   bankLine(2, day(3), QStringLiteral("50.00"), 1, QStringLiteral("101"))
            <<
            [] {
                CashFlowParameters p = period(march(1), march(15));
                p.dataBase = march(2);
                return p;
            }()
            << 0
            << QStringList{QStringLiteral("q0") + twoValues(1, QStringLiteral("100.00"),
                                                            QStringLiteral("0.00"),
                                                            QStringLiteral("100.00"))};
        // Fortnight 1 starts on the 16th, so the 20th is its fifth day. The expected cell there is
        // 100.00, the sum from fortnight 0, and not the 50.00 of the day itself. The case adds
        // item 1000000 because the catalogue lacks it.
        QTest::newRow("items without code carry the earlier fortnights' sum")
            << bankLine(1, day(1), QStringLiteral("100.00"), 1, QStringLiteral("NULL")) +
                   bankLine(2, day(20), QStringLiteral("50.00"), 1, QStringLiteral("NULL")) +
                   QStringLiteral("INSERT INTO empenho (codigo_empenho, codigo_grupo_empenho,"
                                  " descricao) VALUES (1000000, 20, 'Sem empenho');")
            << period(march(1), march(31)) << 1
            << QStringList{
                   QStringLiteral("q1") +
                   QStringLiteral(" d1=0.00 d2=0.00 d3=0.00 d4=0.00 d5=100.00 d6=0.00 d7=0.00"
                                  " d8=0.00 d9=0.00 d10=0.00 d11=0.00 d12=0.00 d13=0.00 d14=0.00"
                                  " d15=0.00 = 100.00")};
    }

    void saldoFinal()
    {
        QFETCH(QString, rows);
        QFETCH(CashFlowParameters, parameters);
        QFETCH(int, quinzena);
        QFETCH(QStringList, expected);
        ErpFixture fixture(rows);
        // No company list is recorded here, since these rows leave codigoEmpresa unset.
        Query Q_SaldoFinal(kAlias);
        CashFlowQueries::openSaldoFinal(Q_SaldoFinal, parameters, quinzena);
        QCOMPARE(finalBalanceLines(Q_SaldoFinal), expected);
    }

    // On generated data, every fortnight's final balance is the sum of its report rows plus
    // the sum of its account rows, rounded to cents once.
    void finalBalanceIsReportPlusBalances_data()
    {
        QTest::addColumn<CashFlowParameters>("parameters");
        QTest::addColumn<QList<qint32>>("companies");
        // The 52 days from 10 January to 2 March make four fortnights, the last one running past
        // the end date. The base date falls in the third, which starts on 9 February, so the
        // fourth lies wholly after it.
        CashFlowParameters all;
        all.especie = QStringLiteral("0");
        all.dataInicial = QDate(2026, 1, 10);
        all.dataFinal = QDate(2026, 3, 2);
        all.dataBase = QDate(2026, 2, 20);
        QTest::newRow("every company") << all << QList<qint32>{};
        // Combines both company filters, to check that the three statements apply them alike.
        CashFlowParameters some = all;
        some.codigoEmpresa = 1;
        some.empresaLocal = 2;
        QTest::newRow("company list and local company") << some << QList<qint32>{2, 3};
        // Narrows the movements to species 1, where the other rows use 0 for every species.
        CashFlowParameters species = all;
        species.especie = QStringLiteral("1");
        QTest::newRow("one species") << species << QList<qint32>{};
    }

    void finalBalanceIsReportPlusBalances()
    {
        QFETCH(CashFlowParameters, parameters);
        QFETCH(QList<qint32>, companies);
        // Static, so the demo data is generated once and shared by the data rows, while the
        // connection below is opened anew for each.
        static const talus::testing::DemoDatabase demo;
        talus::db::Database database(kAlias);
        database.params().setValue(QStringLiteral("SERVER NAME"), demo.path());
        database.open();
        ErpFixture::recordCompanies(companies);

        // The report is opened once and holds all fortnights in its rows; the two balance
        // statements are opened again for each fortnight.
        Query Q_Relatorio(kAlias), Q_Saldo(kAlias), Q_SaldoFinal(kAlias);
        CashFlowQueries::openRelatorio(Q_Relatorio, parameters);
        // Without report rows the comparison would check the balances alone and still pass.
        QVERIFY(Q_Relatorio.recordCount() > 0);
        const int fortnights = CashFlowQueries::fortnightCount(parameters);
        QCOMPARE(fortnights, 4);
        for (int q = 0; q < fortnights; ++q) {
            // Slots 0 to 14 hold the days and slot 15 the total, which is added from the rows' own
            // total column so that it is checked apart from the days.
            QList<double> expected(16, 0.0);
            bool any = false;
            // The loop rewinds the same open query in each pass and picks out the rows of
            // fortnight q.
            for (Q_Relatorio.first(); !Q_Relatorio.eof(); Q_Relatorio.next()) {
                if (Q_Relatorio.fieldByName(QStringLiteral("quinzena")).asInteger() != q)
                    continue;
                any = true;
                for (int k = 1; k <= 15; ++k)
                    expected[k - 1] +=
                        Q_Relatorio.fieldByName(QStringLiteral("data_%1").arg(k)).asFloat();
                expected[15] += Q_Relatorio.fieldByName(QStringLiteral("total")).asFloat();
            }
            CashFlowQueries::openSaldo(Q_Saldo, parameters, q);
            for (Q_Saldo.first(); !Q_Saldo.eof(); Q_Saldo.next()) {
                any = true;
                for (int k = 1; k <= 15; ++k)
                    expected[k - 1] +=
                        Q_Saldo.fieldByName(QStringLiteral("data_%1").arg(k)).asFloat();
                expected[15] += Q_Saldo.fieldByName(QStringLiteral("total")).asFloat();
            }
            CashFlowQueries::openSaldoFinal(Q_SaldoFinal, parameters, q);
            // One row is expected as soon as either source has a row, even if its amounts are
            // zero, and none when both are empty.
            QCOMPARE(Q_SaldoFinal.recordCount(), any ? 1 : 0);
            if (!any)
                continue;
            // The account rows keep their decimals; the final balance rounds once.
            const double tolerance = 0.0051;
            // Rounding to cents shifts a sum by at most 0.005, and the extra 0.0001 absorbs the
            // error of adding doubles. For a sum of 100.004, 100.00 passes and 100.01 fails by
            // 0.006.
            for (int k = 1; k <= 16; ++k) {
                const QString column =
                    k <= 15 ? QStringLiteral("data_%1").arg(k) : QStringLiteral("total");
                const double found = Q_SaldoFinal.fieldByName(column).asFloat();
                // QFAIL leaves the test function at the first difference, so later columns and
                // fortnights of that data row are not compared.
                if (std::abs(found - expected[k - 1]) > tolerance)
                    QFAIL(qPrintable(QStringLiteral("fortnight %1 %2: %3, expected %4")
                                         .arg(q)
                                         .arg(column)
                                         .arg(found, 0, 'f', 2)
                                         .arg(expected[k - 1], 0, 'f', 2)));
            }
        }
    }
};

// Runs with a QCoreApplication, so no display is needed. The moc include after it is required
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestBalanceQueries)
#include "tst_balance_queries.moc"
