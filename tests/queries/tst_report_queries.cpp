/*
 * Checks the report's movement statement and the company statements on small fixtures whose
 * expected output is written out as text lines. The relatorio test runs each case twice: once
 * through the statement for the whole period, and once through CashFlowFortnights, which fills a
 * CashFlowTable that is then turned back into a query. Both must give the same lines, and
 * compareWithStatement then checks the second result value by value against the statement of each
 * fortnight. The remaining tests look at column names and types, at input that must be rejected
 * and at the company lists. An ErpFixture has to exist before a query is opened, and the company
 * list has to be recorded before a case that depends on it.
 */
#include "ErpFixture.h"
#include "QueryText.h"

#include "platform/db/DatabaseError.h"
#include "platform/db/Query.h"
#include "reports/cash_flow_realized/data/CashFlowFortnights.h"
#include "reports/cash_flow_realized/data/CashFlowQueries.h"

#include <QTest>

using talus::db::Query;
using talus::reports::CashFlowFortnights;
using talus::reports::CashFlowTable;
using talus::reports::CashFlowParameters;
using talus::reports::CashFlowQueries;

// Needed for the parameters column of relatorio_data, which stores the struct in the test table by
// its meta-type.
Q_DECLARE_METATYPE(CashFlowParameters)

namespace {
// The database name the queries are created with; compareWithStatement spells out the same name.
const QString kAlias = QStringLiteral("Data_Base");

CashFlowParameters march1to31()
{
    return period(march(1), march(31));
}

// The rows of fortnight q in rows, as they are: types and values.
QList<QVariantList> rowsOf(Query& rows, int quinzena)
{
    // Reads by row and column number, so the query's current row does not matter and is not moved.
    // The values stay QVariants with their own types, which compareWithStatement needs.
    QList<QVariantList> found;
    for (int r = 0; r < rows.recordCount(); ++r) {
        if (rows.valueAt(r, rows.fieldIndex(QStringLiteral("quinzena"))).toInt() != quinzena)
            continue;
        QVariantList row;
        for (int c = 0; c < rows.fieldCount(); ++c)
            row.append(rows.valueAt(r, c));
        found.append(row);
    }
    return found;
}

// Each fortnight read as the report form reads it holds exactly the rows the fortnight's
// statement returns: the same values, of the same types (a day column that has no amount
// in the statement's first rows is text there, so only values are compared for it).
void compareWithStatement(Query& byFortnight, const CashFlowParameters& parameters)
{
    // Fortnights without movement are compared too: both sides must then have no rows. A failed
    // check returns from this helper only, not from the test that called it, so anything placed
    // after the call would still run.
    for (int q = 0; q < CashFlowQueries::fortnightCount(parameters); ++q) {
        Query statement(QStringLiteral("Data_Base"));
        CashFlowQueries::openRelatorioQuinzena(statement, parameters, q);
        const QList<QVariantList> made = rowsOf(byFortnight, q);
        const QList<QVariantList> expected = rowsOf(statement, q);
        QCOMPARE(made.size(), expected.size());
        for (int r = 0; r < made.size(); ++r) {
            for (int c = 0; c < statement.fieldCount(); ++c) {
                const QVariant& value = made.at(r).at(c);
                const QVariant& wanted = expected.at(r).at(c);
                const QString where = QStringLiteral("fortnight %1 row %2 column %3")
                                          .arg(q)
                                          .arg(r)
                                          .arg(statement.fieldName(c));
                // Null is checked first and on its own, because a null and an empty text would
                // look the same in the text comparison below. When both are null there is no type
                // or value left to compare.
                QVERIFY2(value.isNull() == wanted.isNull(), qPrintable(where));
                if (wanted.isNull())
                    continue;
                // For a day column whose statement value is text, the type check is skipped.
                // Elsewhere the types must agree, except that a LongLong may stand for an Int. The
                // text comparison that follows applies in both cases: a double 2.0 and the text 2
                // both read as 2.
                const bool dayColumn = statement.fieldName(c).startsWith(QLatin1String("data_"));
                if (!dayColumn || wanted.typeId() != QMetaType::QString)
                    QVERIFY2(value.typeId() == wanted.typeId() ||
                                 (value.typeId() == QMetaType::LongLong &&
                                  wanted.typeId() == QMetaType::Int),
                             qPrintable(where));
                QVERIFY2(value.toString() == wanted.toString(),
                         qPrintable(where + QStringLiteral(": %1, not %2")
                                                .arg(value.toString(), wanted.toString())));
            }
        }
    }
}

CashFlowParameters with(CashFlowParameters parameters,
                        const std::function<void(CashFlowParameters&)>& change)
{
    // parameters is a copy, so a case can alter one field without touching the set it started
    // from.
    change(parameters);
    return parameters;
}
} // namespace

// The report's movement statement and the two company statements of the parameter form, on
// small fixtures written for each case.
class TestReportQueries : public QObject
{
    Q_OBJECT

private slots:
    void relatorio_data()
    {
        // The columns are fetched under these names and types by relatorio. The expected lines are
        // compared in order, so the order of the report's rows is tested along with the amounts.
        QTest::addColumn<QString>("rows");
        QTest::addColumn<CashFlowParameters>("parameters");
        QTest::addColumn<QList<qint32>>("companies");
        QTest::addColumn<QStringList>("expected");
        const QList<qint32> none;

        // How to read an expected line: fortnight, type and origin, group and item, then the day
        // columns that hold an amount, and after the last equals sign the row's total. Days count
        // from 1 within the fortnight. Money going out is negative.
        QTest::newRow("receipt and payment on the third day")
            << receipt(1, day(3), QStringLiteral("1000.00"), QStringLiteral("R"),
                       QStringLiteral("101")) +
                   payment(2, day(3), QStringLiteral("250.00"), QStringLiteral("250.00"),
                           QStringLiteral("P"), {QStringLiteral("201:250.00")})
            << march1to31() << none
            << QStringList{QStringLiteral("q0 Entradas/Recebimentos 10/101 d3=1000.00 = 1000.00"),
                           QStringLiteral("q0 Saídas/Pagamentos 20/201 d3=-250.00 = -250.00")};

        const QString twoReceipts = receipt(1, day(3), QStringLiteral("10.00"), QStringLiteral("R"),
                                            QStringLiteral("101")) +
                                    receipt(2, day(10), QStringLiteral("20.00"),
                                            QStringLiteral("R"), QStringLiteral("101"));
        // The receipts are on 03/03 and 10/03. With the base date 05/03 the second is left out
        // although the period includes it, so 10.00 remains.
        QTest::newRow("movement after the base date left out")
            << twoReceipts
            << with(march1to31(), [](CashFlowParameters& p) { p.dataBase = march(5); }) << none
            << QStringList{QStringLiteral("q0 Entradas/Recebimentos 10/101 d3=10.00 = 10.00")};
        // march(0) is the day before the period starts, so the base date excludes every movement.
        // The next case, with an invalid date, has the same result: a missing base date means no
        // rows, not a report without a limit.
        QTest::newRow("base date before the start date")
            << twoReceipts
            << with(march1to31(), [](CashFlowParameters& p) { p.dataBase = march(0); }) << none
            << QStringList{};
        QTest::newRow("no base date")
            << twoReceipts
            << with(march1to31(), [](CashFlowParameters& p) { p.dataBase = QDate(); }) << none
            << QStringList{};

        // Amounts equal the day of the month, so an expected line shows which receipt went into
        // which column. The period decides what becomes of 16/03: it is outside a period of 15
        // days, and day 1 of fortnight 1 in a period of 16.
        const QString days15and16 =
            receipt(1, day(1), QStringLiteral("1.00"), QStringLiteral("R"), QStringLiteral("101")) +
            receipt(2, day(15), QStringLiteral("15.00"), QStringLiteral("R"),
                    QStringLiteral("101")) +
            receipt(3, day(16), QStringLiteral("16.00"), QStringLiteral("R"),
                    QStringLiteral("101"));
        QTest::newRow("period of 15 days: fortnight 0 only")
            << days15and16 << period(march(1), march(15)) << none
            << QStringList{
                   QStringLiteral("q0 Entradas/Recebimentos 10/101 d1=1.00 d15=15.00 = 16.00")};
        QTest::newRow("period of 16 days: its last day opens fortnight 1")
            << days15and16 << period(march(1), march(16)) << none
            << QStringList{
                   QStringLiteral("q0 Entradas/Recebimentos 10/101 d1=1.00 d15=15.00 = 16.00"),
                   QStringLiteral("q1 Entradas/Recebimentos 10/101 d1=16.00 = 16.00")};
        // Receipts on the first and last day leave fortnight 1 empty. It gives no row, and the
        // numbering does not close up: 31/03 is still in fortnight 2.
        QTest::newRow("fortnight without movement has no row")
            << receipt(1, day(1), QStringLiteral("1.00"), QStringLiteral("R"),
                       QStringLiteral("101")) +
                   receipt(2, day(31), QStringLiteral("31.00"), QStringLiteral("R"),
                           QStringLiteral("101"))
            << march1to31() << none
            << QStringList{QStringLiteral("q0 Entradas/Recebimentos 10/101 d1=1.00 = 1.00"),
                           QStringLiteral("q2 Entradas/Recebimentos 10/101 d1=31.00 = 31.00")};
        // This case matters for reading by fortnights: the first one read is empty, yet the table
        // must not pass for empty, because 20/03 is day 5 of fortnight 1.
        QTest::newRow("first fortnight without movement")
            << receipt(1, day(20), QStringLiteral("20.00"), QStringLiteral("R"),
                       QStringLiteral("101"))
            << march1to31() << none
            << QStringList{QStringLiteral("q1 Entradas/Recebimentos 10/101 d5=20.00 = 20.00")};
        // Fortnights follow the start date, not the calendar: 10/03 to 24/03 are 15 days, so 24/03
        // is d15 and 25/03 opens fortnight 1. The period has 32 days and thus a third fortnight,
        // which has no movement and no row.
        QTest::newRow("fortnights counted from a start on the 10th")
            << receipt(1, day(10), QStringLiteral("1.00"), QStringLiteral("R"),
                       QStringLiteral("101")) +
                   receipt(2, day(24), QStringLiteral("2.00"), QStringLiteral("R"),
                           QStringLiteral("101")) +
                   receipt(3, day(25), QStringLiteral("3.00"), QStringLiteral("R"),
                           QStringLiteral("101"))
            << period(march(10), march(41)) << none
            << QStringList{
                   QStringLiteral("q0 Entradas/Recebimentos 10/101 d1=1.00 d15=2.00 = 3.00"),
                   QStringLiteral("q1 Entradas/Recebimentos 10/101 d1=3.00 = 3.00")};

        // The sources read the settlements along the window's range of movement numbers when
        // it is tight, and look each movement up when late entries stretch it: same rows.
        const auto fiveSources = [](const QList<int>& ids) {
            // The ids change from case to case while the dates and amounts stay, so the expected
            // lines can be shared by all three cases. In order they number the bank line, the
            // first receipt, the payment, the cheque and the receipt of 20/03.
            return bankLine(ids.at(0), day(2), QStringLiteral("7.00"), 1, QStringLiteral("101")) +
                   receipt(ids.at(1), day(3), QStringLiteral("10.00"), QStringLiteral("R"),
                           QStringLiteral("101")) +
                   payment(ids.at(2), day(4), QStringLiteral("50.00"), QStringLiteral("50.00"),
                           QStringLiteral("P"), {QStringLiteral("201:50.00")}) +
                   cheque(ids.at(3), day(5), QStringLiteral("20.00"), QStringLiteral("102")) +
                   receipt(ids.at(4), day(20), QStringLiteral("30.00"), QStringLiteral("R"),
                           QStringLiteral("101"));
        };
        const QStringList fiveSourcesLines{
            QStringLiteral("q0 Entradas/Extrato Bancário 10/101 d2=7.00 = 7.00"),
            QStringLiteral("q0 Entradas/Recebimentos 10/101 d3=10.00 = 10.00"),
            QStringLiteral("q0 Entradas/Recebimentos 10/102 d5=20.00 = 20.00"),
            QStringLiteral("q0 Saídas/Pagamentos 20/201 d4=-50.00 = -50.00"),
            QStringLiteral("q1 Entradas/Recebimentos 10/101 d5=30.00 = 30.00")};
        QTest::newRow("movements numbered in date order")
            << fiveSources({1, 2, 3, 4, 5}) << march1to31() << none << fiveSourcesLines;
        // The first fortnight now holds the numbers 1, 900, 400 and 2, a range of 900 for four
        // movements, and number 3 lies inside that range although it belongs to the next
        // fortnight. Reading along the range must not pull it in.
        QTest::newRow("late entries stretch the movement numbers")
            << fiveSources({1, 900, 400, 2, 3}) << march1to31() << none << fiveSourcesLines;
        QTest::newRow("late entries far above: movements found by number, not by place")
            << fiveSources({1, 900000, 400000, 2, 3}) << march1to31() << none << fiveSourcesLines;

        // Each allocation is 100.00 x 30 / 90 = 33.33, so the three rows add up to 99.99. The cent
        // left over by rounding is not put on any of them.
        QTest::newRow("three cost allocations rounded to cents each")
            << payment(1, day(2), QStringLiteral("100.00"), QStringLiteral("90.00"),
                       QStringLiteral("P"),
                       {QStringLiteral("201:30.00"), QStringLiteral("202:30.00"),
                        QStringLiteral("203:30.00")})
            << march1to31() << none
            << QStringList{QStringLiteral("q0 Saídas/Pagamentos 20/201 d2=-33.33 = -33.33"),
                           QStringLiteral("q0 Saídas/Pagamentos 20/202 d2=-33.33 = -33.33"),
                           QStringLiteral("q0 Saídas/Pagamentos 20/203 d2=-33.33 = -33.33")};
        // 100.01 x 50 / 100 = 50.005 becomes 50.01 for both items, which makes 100.02, a cent more
        // than was paid. In the case after it the ratio 2343.56 / 2286.40 is exactly 1.025, and
        // the three rounded amounts do add up to 2343.56.
        QTest::newRow("half a cent of an allocation rounds away from zero")
            << payment(1, day(2), QStringLiteral("100.01"), QStringLiteral("100.00"),
                       QStringLiteral("P"),
                       {QStringLiteral("201:50.00"), QStringLiteral("202:50.00")})
            << march1to31() << none
            << QStringList{QStringLiteral("q0 Saídas/Pagamentos 20/201 d2=-50.01 = -50.01"),
                           QStringLiteral("q0 Saídas/Pagamentos 20/202 d2=-50.01 = -50.01")};
        // 665.80 / 2,286.40 of 2,343.56 is exactly 682.445, which a division in floating
        // point sees as 682.44499...
        QTest::newRow("exact half cent of an allocation")
            << payment(1, day(2), QStringLiteral("2343.56"), QStringLiteral("2286.40"),
                       QStringLiteral("P"),
                       {QStringLiteral("201:1006.01"), QStringLiteral("202:665.80"),
                        QStringLiteral("203:614.59")})
            << march1to31() << none
            << QStringList{QStringLiteral("q0 Saídas/Pagamentos 20/201 d2=-1031.16 = -1031.16"),
                           QStringLiteral("q0 Saídas/Pagamentos 20/202 d2=-682.45 = -682.45"),
                           QStringLiteral("q0 Saídas/Pagamentos 20/203 d2=-629.95 = -629.95")};
        // The line of -50.00 has the incoming species and the line of 0 the outgoing one; both are
        // dropped for the stored amount, before the species gives it a sign. What stays is 100.00
        // of species 2, shown as -100.00.
        QTest::newRow("zero and negative amounts dropped before the sign")
            << bankLine(1, day(4), QStringLiteral("0"), 2, QStringLiteral("201")) +
                   bankLine(2, day(4), QStringLiteral("-50.00"), 1, QStringLiteral("201")) +
                   bankLine(3, day(4), QStringLiteral("100.00"), 2, QStringLiteral("201"))
            << march1to31() << none
            << QStringList{
                   QStringLiteral("q0 Saídas/Extrato Bancário 20/201 d4=-100.00 = -100.00")};
        // Rows are kept apart by origin as well as by item, so item 101 has two rows on the same
        // day instead of one of 100.00.
        QTest::newRow("one item in two origins")
            << receipt(1, day(5), QStringLiteral("70.00"), QStringLiteral("R"),
                       QStringLiteral("101")) +
                   bankLine(2, day(5), QStringLiteral("30.00"), 1, QStringLiteral("101"))
            << march1to31() << none
            << QStringList{QStringLiteral("q0 Entradas/Extrato Bancário 10/101 d5=30.00 = 30.00"),
                           QStringLiteral("q0 Entradas/Recebimentos 10/101 d5=70.00 = 70.00")};
        // 0.10 three times and 0.10 + 0.20 are sums that floating point does not hit exactly. The
        // third day is 1234567.89 - 0.01 = 1234567.88: species 2 subtracts, although the item's
        // type remains Entradas. The total is 0.30 + 0.30 + 1234567.88 = 1234568.48.
        QTest::newRow("cents add up exactly")
            << QString(bankLine(1, day(1), QStringLiteral("0.10"), 1, QStringLiteral("101")) +
                       bankLine(2, day(1), QStringLiteral("0.10"), 1, QStringLiteral("101")) +
                       bankLine(3, day(1), QStringLiteral("0.10"), 1, QStringLiteral("101")) +
                       bankLine(4, day(2), QStringLiteral("0.10"), 1, QStringLiteral("101")) +
                       bankLine(5, day(2), QStringLiteral("0.20"), 1, QStringLiteral("101")) +
                       bankLine(6, day(3), QStringLiteral("1234567.89"), 1, QStringLiteral("101")) +
                       bankLine(7, day(3), QStringLiteral("0.01"), 2, QStringLiteral("101")))
            << march1to31() << none
            << QStringList{QStringLiteral("q0 Entradas/Extrato Bancário 10/101 d1=0.30 d2=0.30 "
                                          "d3=1234567.88 = 1234568.48")};

        QString origins;
        // The place in the list sets the day, so the day in an expected line leads back to the
        // code: B on day 1 reads Manual, P on day 2 Pagamentos, R on day 3 Recebimentos, O on day
        // 4 Contrapartida, C on day 5 Extrato Bancário. X, on day 6, has no label of its own and
        // goes to Recebimentos for a receipt and to Pagamentos for a payment.
        const QStringList codes = {QStringLiteral("B"), QStringLiteral("P"), QStringLiteral("R"),
                                   QStringLiteral("O"), QStringLiteral("C"), QStringLiteral("X")};
        for (int i = 0; i < codes.size(); ++i) {
            origins += receipt(1 + i, day(1 + i), QStringLiteral("10.00"), codes.at(i),
                               QStringLiteral("101"));
            // Payments are numbered from 11 and receipts from 1, so that the numbers do not meet
            // in the movement table.
            origins += payment(11 + i, day(1 + i), QStringLiteral("1.00"), QStringLiteral("1.00"),
                               codes.at(i), {QStringLiteral("201:1.00")});
        }
        origins += cheque(21, day(7), QStringLiteral("10.00"), QStringLiteral("102"));
        // This line shares origin and item with the receipt of code C, so the two make one row:
        // 10.00 on day 5 and 5.00 on day 8, 15.00 in all.
        origins += bankLine(31, day(8), QStringLiteral("5.00"), 1, QStringLiteral("101"));
        origins += bankLine(32, day(9), QStringLiteral("3.00"), 2, QStringLiteral("301"), 2);
        QTest::newRow("every origin label")
            << origins << march1to31() << none
            << QStringList{
                   QStringLiteral("q0 Entradas/Contrapartida 10/101 d4=10.00 = 10.00"),
                   QStringLiteral("q0 Entradas/Extrato Bancário 10/101 d5=10.00 d8=5.00 = 15.00"),
                   QStringLiteral("q0 Entradas/Manual 10/101 d1=10.00 = 10.00"),
                   QStringLiteral("q0 Entradas/Pagamentos 10/101 d2=10.00 = 10.00"),
                   QStringLiteral("q0 Entradas/Recebimentos 10/101 d3=10.00 d6=10.00 = 20.00"),
                   QStringLiteral("q0 Entradas/Recebimentos 10/102 d7=10.00 = 10.00"),
                   QStringLiteral("q0 Saídas/Contrapartida 20/201 d4=-1.00 = -1.00"),
                   QStringLiteral("q0 Saídas/Extrato Bancário 20/201 d5=-1.00 = -1.00"),
                   QStringLiteral("q0 Saídas/Manual 20/201 d1=-1.00 = -1.00"),
                   QStringLiteral("q0 Saídas/Pagamentos 20/201 d2=-1.00 d6=-1.00 = -2.00"),
                   QStringLiteral("q0 Saídas/Recebimentos 20/201 d3=-1.00 = -1.00"),
                   QStringLiteral("q0 Não Operacionais/Extrato Bancário 30/301 d9=-3.00 = -3.00")};

        // History 5 is added with the value 2 in its third column. Its line of 2.00 has no
        // counter-entry and is dropped, while the line of 3.00 has one and counts.
        QTest::newRow("history of another transfer mark: a line only with a counter-entry")
            << QStringLiteral("INSERT INTO historico_bancario VALUES (5, 'Outra marca', 2, 0,"
                              " 0);") +
                   bankLine(1, day(1), QStringLiteral("2.00"), 1, QStringLiteral("101"), 5) +
                   bankLine(2, day(2), QStringLiteral("3.00"), 1, QStringLiteral("101"), 5, 1,
                            QStringLiteral("1"))
            << march1to31() << none
            << QStringList{QStringLiteral("q0 Entradas/Extrato Bancário 10/101 d2=3.00 = 3.00")};
        QTest::newRow("a movement without history is no statement line, not even of history 0")
            << QStringLiteral("INSERT INTO historico_bancario VALUES (0, 'Zero', 0, 0, 0);") +
                   bankLine(1, day(1), QStringLiteral("2.00"), 1, QStringLiteral("101")) +
                   bankLine(2, day(1), QStringLiteral("3.00"), 1, QStringLiteral("101"), 1, 1,
                            QStringLiteral("1")) +
                   bankLine(3, day(2), QStringLiteral("4.00"), 1, QStringLiteral("101")) +
                   QStringLiteral("UPDATE movimento_bancario SET codigo_historico = NULL"
                                  " WHERE sequencial_movimento_bancario IN (1, 2);")
            << march1to31() << none
            << QStringList{QStringLiteral("q0 Entradas/Extrato Bancário 10/101 d2=4.00 = 4.00")};
        // The date is stored as text with a time behind it, so it equals none of the day columns.
        // The 5.00 is missing from the total too, not just from day 2.
        QTest::newRow("a date with a time of day counts in no day column")
            << bankLine(1, day(2) + QStringLiteral(" 10:00:00"), QStringLiteral("5.00"), 1,
                        QStringLiteral("101")) +
                   bankLine(2, day(2), QStringLiteral("1.00"), 1, QStringLiteral("101"))
            << march1to31() << none
            << QStringList{QStringLiteral("q0 Entradas/Extrato Bancário 10/101 d2=1.00 = 1.00")};

        // The bank lines of item 301 net to -2.00 - 3.00 + 4.00 + 5.00 = 4.00; the 9.00 with
        // history 99 is not part of it. The update gives the receipt, the payment and the cheque
        // an item on the movement itself. If they also counted as bank lines, item 101 would get a
        // row under Extrato Bancário, and none is expected.
        QTest::newRow("transfers are bank-statement lines, settled movements count once")
            << bankLine(1, day(1), QStringLiteral("2.00"), 2, QStringLiteral("301"), 2) +
                   bankLine(2, day(1), QStringLiteral("3.00"), 2, QStringLiteral("301"), 3) +
                   bankLine(3, day(1), QStringLiteral("4.00"), 1, QStringLiteral("301"), 4) +
                   bankLine(4, day(1), QStringLiteral("5.00"), 1, QStringLiteral("301"), 1, 1,
                            QStringLiteral("1")) +
                   bankLine(8, day(1), QStringLiteral("9.00"), 1, QStringLiteral("301"), 99) +
                   receipt(5, day(1), QStringLiteral("10.00"), QStringLiteral("R"),
                           QStringLiteral("101")) +
                   payment(6, day(1), QStringLiteral("1.00"), QStringLiteral("1.00"),
                           QStringLiteral("P"), {QStringLiteral("201:1.00")}) +
                   cheque(7, day(1), QStringLiteral("7.00"), QStringLiteral("102")) +
                   QStringLiteral("UPDATE movimento_bancario SET codigo_empenho = 101"
                                  " WHERE sequencial_movimento_bancario IN (5, 6, 7);")
            << march1to31() << none
            << QStringList{
                   QStringLiteral("q0 Entradas/Recebimentos 10/101 d1=10.00 = 10.00"),
                   QStringLiteral("q0 Entradas/Recebimentos 10/102 d1=7.00 = 7.00"),
                   QStringLiteral("q0 Saídas/Pagamentos 20/201 d1=-1.00 = -1.00"),
                   QStringLiteral("q0 Não Operacionais/Extrato Bancário 30/301 d1=4.00 = 4.00")};

        // Day, amount and number are the same in each movement, so an expected amount names the
        // row it came from. Movements 1 to 3 are receipts and 4 to 6 bank lines, both for
        // companies 1, 2 and 3 in turn.
        const QString threeCompanies =
            receipt(1, day(1), QStringLiteral("1.00"), QStringLiteral("R"), QStringLiteral("101"),
                    1, 1) +
            receipt(2, day(2), QStringLiteral("2.00"), QStringLiteral("R"), QStringLiteral("101"),
                    2, 2) +
            receipt(3, day(3), QStringLiteral("3.00"), QStringLiteral("R"), QStringLiteral("101"),
                    3, 3) +
            bankLine(4, day(4), QStringLiteral("4.00"), 1, QStringLiteral("102"), 1, 1) +
            bankLine(5, day(5), QStringLiteral("5.00"), 1, QStringLiteral("102"), 1, 2) +
            bankLine(6, day(6), QStringLiteral("6.00"), 1, QStringLiteral("102"), 1, 3);
        // codigoEmpresa is the key under which the company list was recorded. The value 1 switches
        // the list on and does not mean company 1: with the list {2} the rows of company 2 are
        // returned.
        const auto listed = [](CashFlowParameters p) {
            p.codigoEmpresa = 1;
            return p;
        };
        QTest::newRow("company list under key 1")
            << threeCompanies << listed(march1to31()) << QList<qint32>{2}
            << QStringList{QStringLiteral("q0 Entradas/Extrato Bancário 10/102 d5=5.00 = 5.00"),
                           QStringLiteral("q0 Entradas/Recebimentos 10/101 d2=2.00 = 2.00")};
        // The fixture's user has no access to company 3. Being in the list does not grant it, so
        // of {3, 1} just company 1 is left.
        QTest::newRow("company list: a company the user may not see stays out")
            << threeCompanies << listed(march1to31()) << QList<qint32>{3, 1}
            << QStringList{QStringLiteral("q0 Entradas/Extrato Bancário 10/102 d4=4.00 = 4.00"),
                           QStringLiteral("q0 Entradas/Recebimentos 10/101 d1=1.00 = 1.00")};
        // A list is recorded, but the parameters do not refer to it, so it has no effect.
        // Companies 1 and 2 are added up, 4.00 + 5.00 and 1.00 + 2.00, and company 3 stays out
        // because it is not permitted.
        QTest::newRow("no company list: every permitted company")
            << threeCompanies << march1to31() << QList<qint32>{3}
            << QStringList{
                   QStringLiteral("q0 Entradas/Extrato Bancário 10/102 d4=4.00 d5=5.00 = 9.00"),
                   QStringLiteral("q0 Entradas/Recebimentos 10/101 d1=1.00 d2=2.00 = 3.00")};
        // With the flag set, an empty list means no company at all. Treating it as no filter would
        // show every permitted company instead.
        QTest::newRow("company list flag with an empty list")
            << threeCompanies << listed(march1to31()) << none << QStringList{};

        const QString species =
            bankLine(1, day(1), QStringLiteral("1.00"), 1, QStringLiteral("101")) +
            bankLine(2, day(2), QStringLiteral("2.00"), 3, QStringLiteral("101")) +
            receipt(3, day(3), QStringLiteral("3.00"), QStringLiteral("R"), QStringLiteral("101"),
                    1, 1, 3);
        const auto species3 = [] {
            CashFlowParameters p = march1to31();
            p.especie = QStringLiteral("3");
            return p;
        };
        QTest::newRow("species 0: every species")
            << species << march1to31() << none
            << QStringList{
                   QStringLiteral("q0 Entradas/Extrato Bancário 10/101 d1=1.00 d2=2.00 = 3.00"),
                   QStringLiteral("q0 Entradas/Recebimentos 10/101 d3=3.00 = 3.00")};
        // The species is text in the parameters, and an empty text must act like 0. Compare the
        // text that is no number, which textThatIsNoNumberIsRejected expects to fail.
        QTest::newRow("species empty: every species")
            << species << with(march1to31(), [](CashFlowParameters& p) { p.especie.clear(); })
            << none
            << QStringList{
                   QStringLiteral("q0 Entradas/Extrato Bancário 10/101 d1=1.00 d2=2.00 = 3.00"),
                   QStringLiteral("q0 Entradas/Recebimentos 10/101 d3=3.00 = 3.00")};
        // The filter works on the movement, whatever its origin: the bank line of 2.00 and the
        // receipt of 3.00 stay, and the bank line of 1.00 with species 1 goes.
        QTest::newRow("species code: that movement species only")
            << species << species3() << none
            << QStringList{QStringLiteral("q0 Entradas/Extrato Bancário 10/101 d2=2.00 = 2.00"),
                           QStringLiteral("q0 Entradas/Recebimentos 10/101 d3=3.00 = 3.00")};

        // Receipts, payments and cheques come in pairs that differ in the local company, 1 and
        // then 2. The two bank lines have no such argument; they differ in their history.
        const QString locals =
            receipt(1, day(1), QStringLiteral("1.00"), QStringLiteral("R"), QStringLiteral("101"),
                    1, 1) +
            receipt(2, day(2), QStringLiteral("2.00"), QStringLiteral("R"), QStringLiteral("101"),
                    1, 2) +
            payment(3, day(3), QStringLiteral("3.00"), QStringLiteral("3.00"), QStringLiteral("P"),
                    {QStringLiteral("201:3.00")}, 1, 1) +
            payment(4, day(4), QStringLiteral("4.00"), QStringLiteral("4.00"), QStringLiteral("P"),
                    {QStringLiteral("201:4.00")}, 1, 2) +
            cheque(5, day(5), QStringLiteral("5.00"), QStringLiteral("102"), 1, 1) +
            cheque(6, day(6), QStringLiteral("6.00"), QStringLiteral("102"), 1, 2) +
            bankLine(7, day(7), QStringLiteral("7.00"), 1, QStringLiteral("101"), 1, 1) +
            bankLine(8, day(8), QStringLiteral("8.00"), 1, QStringLiteral("101"), 2, 1);
        // With local company 2 the second of each pair stays: 2.00, 6.00 and -4.00. Both bank
        // lines remain, 7.00 + 8.00 = 15.00, so the report mixes filtered and unfiltered origins
        // when a local company is chosen.
        QTest::newRow("local company filters payments, receipts and cheques only")
            << locals << with(march1to31(), [](CashFlowParameters& p) { p.empresaLocal = 2; })
            << none
            << QStringList{
                   QStringLiteral("q0 Entradas/Extrato Bancário 10/101 d7=7.00 d8=8.00 = 15.00"),
                   QStringLiteral("q0 Entradas/Recebimentos 10/101 d2=2.00 = 2.00"),
                   QStringLiteral("q0 Entradas/Recebimentos 10/102 d6=6.00 = 6.00"),
                   QStringLiteral("q0 Saídas/Pagamentos 20/201 d4=-4.00 = -4.00")};
        QTest::newRow("local company 0: every local company")
            << locals << march1to31() << none
            << QStringList{
                   QStringLiteral("q0 Entradas/Extrato Bancário 10/101 d7=7.00 d8=8.00 = 15.00"),
                   QStringLiteral("q0 Entradas/Recebimentos 10/101 d1=1.00 d2=2.00 = 3.00"),
                   QStringLiteral("q0 Entradas/Recebimentos 10/102 d5=5.00 d6=6.00 = 11.00"),
                   QStringLiteral("q0 Saídas/Pagamentos 20/201 d3=-3.00 d4=-4.00 = -7.00")};

        // Item 209 is in the catalogue but not part of the cash flow, and 999 is not in the
        // catalogue. Both vanish without an error, so a wrong item code shows as a missing amount.
        QTest::newRow("items outside the cash flow or unknown are dropped")
            << bankLine(1, day(1), QStringLiteral("1.00"), 1, QStringLiteral("209")) +
                   bankLine(2, day(1), QStringLiteral("2.00"), 1, QStringLiteral("999")) +
                   bankLine(3, day(1), QStringLiteral("3.00"), 1, QStringLiteral("101"))
            << march1to31() << none
            << QStringList{QStringLiteral("q0 Entradas/Extrato Bancário 10/101 d1=3.00 = 3.00")};

        // Five movements without an item, in date order +100.00, +50.00, -30.00, -20.00 and +7.00,
        // spread over three origins and two fortnights. The receipt of 9.00 has an item and must
        // come out the same in both cases below.
        const QString withoutItem =
            bankLine(1, day(1), QStringLiteral("100.00"), 1, QStringLiteral("NULL")) +
            bankLine(2, day(2), QStringLiteral("50.00"), 1, QStringLiteral("NULL")) +
            bankLine(3, day(3), QStringLiteral("30.00"), 2, QStringLiteral("NULL")) +
            payment(4, day(4), QStringLiteral("20.00"), QStringLiteral("20.00"),
                    QStringLiteral("P"), {}) +
            receipt(5, day(20), QStringLiteral("7.00"), QStringLiteral("R"),
                    QStringLiteral("NULL")) +
            receipt(6, day(1), QStringLiteral("9.00"), QStringLiteral("R"), QStringLiteral("101"));
        QTest::newRow("items without code: dropped unless the catalogue lists 1000000")
            << withoutItem << march1to31() << none
            << QStringList{QStringLiteral("q0 Entradas/Recebimentos 10/101 d1=9.00 = 9.00")};
        // A cell shows what the rows without item before it add up to, not its own amount: 0.00,
        // then 100.00, 150.00, 150.00 - 30.00 = 120.00 and 120.00 - 20.00 = 100.00. The sum runs
        // on across origins and into the next fortnight. The first cell is a real 0.00, not an
        // empty one, and the 7.00 of the last movement appears nowhere, since nothing follows it.
        QTest::newRow("items without code: the running sum of the earlier ones")
            << withoutItem + QStringLiteral("INSERT INTO empenho (codigo_empenho,"
                                            " codigo_grupo_empenho, descricao) VALUES"
                                            " (1000000, 20, 'Sem empenho');")
            << march1to31() << none
            << QStringList{QStringLiteral("q0 Entradas/Recebimentos 10/101 d1=9.00 = 9.00"),
                           QStringLiteral("q0 Saídas/Extrato Bancário 20/1000000 d1=0.00 d2=100.00 "
                                          "d3=150.00 = 250.00"),
                           QStringLiteral("q0 Saídas/Pagamentos 20/1000000 d4=120.00 = 120.00"),
                           QStringLiteral("q1 Saídas/Recebimentos 20/1000000 d5=100.00 = 100.00")};

        // Items 1000001, 5000000 and 6000000 are their own group. A forecast code is a normal item
        // plus 9000000, and its group is raised by the same amount: 9000101 belongs to 9000010 as
        // 101 belongs to 10. Code 9000209 is dropped just as item 209 is.
        QTest::newRow("fixed and forecast catalogue rows")
            << bankLine(1, day(1), QStringLiteral("1.00"), 2, QStringLiteral("1000001")) +
                   bankLine(2, day(1), QStringLiteral("2.00"), 2, QStringLiteral("5000000")) +
                   bankLine(3, day(1), QStringLiteral("3.00"), 1, QStringLiteral("6000000")) +
                   bankLine(4, day(1), QStringLiteral("4.00"), 1, QStringLiteral("9000101")) +
                   bankLine(5, day(1), QStringLiteral("5.00"), 2, QStringLiteral("9000201")) +
                   bankLine(6, day(1), QStringLiteral("6.00"), 2, QStringLiteral("9000209"))
            << march1to31() << none
            << QStringList{
                   QStringLiteral("q0 Entradas/Extrato Bancário 6000000/6000000 d1=3.00 = 3.00"),
                   QStringLiteral("q0 Saídas/Extrato Bancário 1000001/1000001 d1=-1.00 = -1.00"),
                   QStringLiteral("q0 Saídas/Extrato Bancário 5000000/5000000 d1=-2.00 = -2.00"),
                   QStringLiteral("q0 Previsões/Extrato Bancário 9000010/9000101 d1=4.00 = 4.00"),
                   QStringLiteral(
                       "q0 Previsões/Extrato Bancário 9000020/9000201 d1=-5.00 = -5.00")};
    }

    void relatorio()
    {
        QFETCH(QString, rows);
        QFETCH(CashFlowParameters, parameters);
        QFETCH(QList<qint32>, companies);
        QFETCH(QStringList, expected);
        ErpFixture fixture(rows);
        fixture.recordCompanies(companies);
        // First way: one statement for the whole period. reportLines turns its rows into the text
        // form used in the expected lists.
        Query Q_Relatorio(kAlias);
        CashFlowQueries::openRelatorio(Q_Relatorio, parameters);
        QCOMPARE(reportLines(Q_Relatorio), expected);
        // Read fortnight by fortnight, as the report form reads it: the same rows.
        CashFlowTable table;
        CashFlowFortnights fortnights;
        QList<int> read;
        // Set before open, so that fortnights already read there are counted as well. The callback
        // keeps the number of each fortnight reported to it, and the count is compared at the end.
        fortnights.setProgress([&](int quinzena, int) { read.append(quinzena); });
        fortnights.open(table, parameters);
        // Checked before fetchAll on purpose: right after open the table must already tell whether
        // the report has any row, even when the first fortnight is empty, as with the single
        // receipt of 20/03.
        QCOMPARE(table.isEmpty(), expected.isEmpty());
        fortnights.fetchAll();
        QVERIFY(fortnights.complete());
        Query byFortnight(kAlias);
        table.toQuery(byFortnight);
        QCOMPARE(reportLines(byFortnight), expected);
        // Each fortnight of the period is reported, including those without rows; for 01/03 to
        // 31/03 that makes three.
        QCOMPARE(read.size(), CashFlowQueries::fortnightCount(parameters));
        compareWithStatement(byFortnight, parameters);
    }

    // The amounts are numbers from the first row on, also in a day column the first
    // fortnight has no amount in: a spreadsheet of the rows writes them as numbers.
    void dayColumnsAreNumbers()
    {
        // 17/03 is day 2 of the second fortnight. So data_2 is empty in the first row and gets its
        // first amount in the second, the order in which a column type guessed from the first row
        // would go wrong.
        ErpFixture fixture(
            receipt(1, day(1), QStringLiteral("1.00"), QStringLiteral("R"), QStringLiteral("101")) +
            receipt(2, day(17), QStringLiteral("2.00"), QStringLiteral("R"),
                    QStringLiteral("101")));
        CashFlowTable table;
        CashFlowFortnights fortnights;
        fortnights.open(table, march1to31());
        fortnights.fetchAll();
        Query rows(kAlias);
        table.toQuery(rows);
        QCOMPARE(rows.recordCount(), 2);
        // data_3 has no amount in either row and must be a number column all the same.
        for (const char* name : {"data_2", "data_3", "total"})
            QCOMPARE(rows.fieldByName(QLatin1String(name)).type(), QMetaType::Double);
        rows.last();
        QCOMPARE(rows.fieldByName(QStringLiteral("data_2")).value(), QVariant(2.0));
    }

    void relatorioColumns()
    {
        // All movements lie in the first three days, so each row belongs to fortnight 0. The items
        // are chosen for their descriptions: one ordinary, three with fixed catalogue rows and one
        // forecast.
        ErpFixture fixture(
            receipt(1, day(3), QStringLiteral("1000.00"), QStringLiteral("R"),
                    QStringLiteral("101")) +
            bankLine(2, day(1), QStringLiteral("2.00"), 2, QStringLiteral("5000000")) +
            bankLine(3, day(1), QStringLiteral("3.00"), 1, QStringLiteral("6000000")) +
            bankLine(4, day(1), QStringLiteral("4.00"), 2, QStringLiteral("1000001")) +
            bankLine(5, day(1), QStringLiteral("5.00"), 1, QStringLiteral("9000101")));
        Query Q_Relatorio(kAlias);
        CashFlowQueries::openRelatorio(Q_Relatorio, march1to31());
        // The order of the columns is compared as well as their names: nine that describe the row,
        // fifteen days, the total and the two dates of the period, 27 in all.
        QStringList expectedColumns = {QStringLiteral("quebra"),
                                       QStringLiteral("ordem"),
                                       QStringLiteral("descricao_tipo"),
                                       QStringLiteral("origem"),
                                       QStringLiteral("codigo_grupo_empenho"),
                                       QStringLiteral("descricao_grupo"),
                                       QStringLiteral("codigo_empenho"),
                                       QStringLiteral("descricao"),
                                       QStringLiteral("quinzena")};
        // The fifteen day columns are there even when the last fortnight is shorter, as with 31/03
        // alone.
        for (int k = 1; k <= 15; ++k)
            expectedColumns.append(QStringLiteral("data_%1").arg(k));
        expectedColumns << QStringLiteral("total") << QStringLiteral("p_data_inicial")
                        << QStringLiteral("p_data_final");
        QCOMPARE(Q_Relatorio.fieldNames(), expectedColumns);

        QStringList described;
        for (Q_Relatorio.first(); !Q_Relatorio.eof(); Q_Relatorio.next()) {
            const auto text = [&](const char* name) {
                return Q_Relatorio.fieldByName(QLatin1String(name)).asString();
            };
            // The section title, the period's dates and the fortnight are the same on all rows of
            // this fixture, so they are checked inside the loop. The parts that differ are
            // collected and compared afterwards.
            QCOMPARE(text("quebra"), QStringLiteral("1 - Relatório"));
            QCOMPARE(Q_Relatorio.fieldByName(QStringLiteral("p_data_inicial")).asDate(), march(1));
            QCOMPARE(Q_Relatorio.fieldByName(QStringLiteral("p_data_final")).asDate(), march(31));
            QCOMPARE(Q_Relatorio.fieldByName(QStringLiteral("quinzena")).asInteger(), 0);
            described.append(text("ordem") + QLatin1Char(' ') + text("descricao_tipo") + u'|' +
                             text("descricao_grupo") + u'|' + text("descricao"));
        }
        // Rows come by type and then by origin, which puts the bank line of item 6000000 before
        // the receipt of item 101 although its code is higher. The forecast item 9000101 takes the
        // texts of item 101, Receitas and Vendas.
        QCOMPARE(described, (QStringList{QStringLiteral("1 Entradas|CHEQUES PRE-DATADOS PAGOS|"
                                                        "CHEQUES PRE-DATADOS A RECEBER"),
                                         QStringLiteral("1 Entradas|Receitas|Vendas"),
                                         QStringLiteral("2 Saídas|EMPENHO NÃO INFORMADO!|"
                                                        "EMPENHO NÃO INFORMADO!"),
                                         QStringLiteral("2 Saídas|CHEQUES PRE-DATADOS PAGOS|"
                                                        "CHEQUES PRE-DATADOS A PAGAR"),
                                         QStringLiteral("4 Previsões|Receitas|Vendas")}));
    }

    void textThatIsNoNumberIsRejected()
    {
        ErpFixture fixture(
            receipt(1, day(3), QStringLiteral("1.00"), QStringLiteral("R"), QStringLiteral("101")));
        Query query(kAlias);
        // The species and the company line arrive as text. Text that is not a number must raise an
        // error; an empty result would look like a period without movement or an unknown company.
        CashFlowParameters parameters = march1to31();
        parameters.especie = QStringLiteral("abc");
        QVERIFY_THROWS_EXCEPTION(talus::db::DatabaseError,
                                 CashFlowQueries::openRelatorio(query, parameters));
        QVERIFY_THROWS_EXCEPTION(talus::db::DatabaseError,
                                 CashFlowQueries::openEmpresa(query, QStringLiteral("x1")));
    }

    // A payment of a title of value zero cannot be split over its allocations: the run stops
    // naming the title instead of dropping the money, and the next run works.
    void titleOfValueZeroWithAllocationsStopsTheRun()
    {
        // The share would be 25.00 x 0.00 / 0.00, which has no value. The receipt on march(40)
        // lies outside the first period and serves the later run that must succeed.
        ErpFixture fixture(payment(7, day(2), QStringLiteral("25.00"), QStringLiteral("0.00"),
                                   QStringLiteral("P"), {QStringLiteral("201:0.00")}, 2) +
                           receipt(8, day(40), QStringLiteral("5.00"), QStringLiteral("R"),
                                   QStringLiteral("101")));
        Query query(kAlias);
        // Written with try and catch because the message is checked too: it has to name title 7
        // and company 2, the data someone must look up. Without the QFAIL a run that raised
        // nothing would pass.
        try {
            CashFlowQueries::openRelatorio(query, march1to31());
            QFAIL("the run went on");
        } catch (const talus::db::DatabaseError& e) {
            QVERIFY2(e.message().contains(QStringLiteral(
                         "O título a pagar 7 da empresa 2 tem valor zero e rateio de custo")),
                     qPrintable(e.message()));
        }
        // The final balance is built on the same payments, so it has to stop as well instead of
        // printing a figure without the 25.00.
        QVERIFY_THROWS_EXCEPTION(talus::db::DatabaseError,
                                 CashFlowQueries::openSaldoFinal(query, march1to31(), 0));
        // The same query object is opened again after its failure. This period starts on
        // march(32), so march(40) is day 40 - 32 + 1 = 9 and the faulty payment is not in it.
        CashFlowQueries::openRelatorio(query, period(march(32), march(45)));
        QCOMPARE(reportLines(query),
                 QStringList{QStringLiteral("q0 Entradas/Recebimentos 10/101 d9=5.00 = 5.00")});
    }

    void empresaLocal()
    {
        // No extra rows are given: the companies come with the fixture itself.
        ErpFixture fixture(QString{});
        Query Q_EmpresaLocal(kAlias);
        CashFlowQueries::openEmpresaLocal(Q_EmpresaLocal);
        QStringList rows;
        for (Q_EmpresaLocal.first(); !Q_EmpresaLocal.eof(); Q_EmpresaLocal.next()) {
            rows.append(Q_EmpresaLocal.fieldByName(QStringLiteral("codigo_empresa")).asString() +
                        u'|' +
                        Q_EmpresaLocal.fieldByName(QStringLiteral("razao_social")).asString());
        }
        // The code is padded to two digits, and one of three digits does not fit and prints as
        // ###, while codigo_empresa keeps the full 123. Company 3, which the user may not see, is
        // missing. The entry with code 0 comes last; as a parameter 0 means every local company.
        QCOMPARE(rows, (QStringList{QStringLiteral("1|( 01) Alfa Comércio Ltda"),
                                    QStringLiteral("2|( 02) Beta Indústria S.A."),
                                    QStringLiteral("123|(###) Delta Cento e Vinte e Três"),
                                    QStringLiteral("0|<Todas>")}));
    }

    void qryEmpresa_data()
    {
        // The line is what was typed, so blanks around the code are accepted. A company that is
        // not permitted, an unknown one and an empty line all give no row, and none of them raises
        // an error.
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("expected");
        QTest::newRow("permitted company")
            << QStringLiteral("1") << QStringLiteral("1|( 01) Alfa Comércio Ltda|SP");
        QTest::newRow("blanks around the code")
            << QStringLiteral(" 2 ") << QStringLiteral("2|( 02) Beta Indústria S.A.|RJ");
        QTest::newRow("code of three digits")
            << QStringLiteral("123") << QStringLiteral("123|(###) Delta Cento e Vinte e Três|PR");
        QTest::newRow("company the user may not see") << QStringLiteral("3") << QString();
        QTest::newRow("unknown company") << QStringLiteral("99") << QString();
        QTest::newRow("empty line") << QString() << QString();
    }

    void qryEmpresa()
    {
        QFETCH(QString, line);
        QFETCH(QString, expected);
        ErpFixture fixture(QString{});
        Query query(kAlias);
        CashFlowQueries::openEmpresa(query, line);
        QString found;
        // An empty result leaves found as an empty text, which equals the expected value of the
        // cases without a row. The fields are read only when there is a row to read.
        if (!query.isEmpty()) {
            found = query.fieldByName(QStringLiteral("codigo_empresa")).asString() + u'|' +
                    query.fieldByName(QStringLiteral("razao_social")).asString() + u'|' +
                    query.fieldByName(QStringLiteral("uf")).asString();
        }
        QCOMPARE(found, expected);
    }
};

// The test program's entry point, again without a GUI; the generated moc code must be included
// here because the test class exists in no header.
QTEST_GUILESS_MAIN(TestReportQueries)
#include "tst_report_queries.moc"
