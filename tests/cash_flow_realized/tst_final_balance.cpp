/*
 * Loads a database with made-up movements, previews the daily cash flow form for a span of dates
 * and compares the final balance line on its pages with the query's own row for that fortnight.
 * The helpers build SQL text, one per data row, and the test hands it to the fixture before the
 * form is shown. Printed texts are collected by fortnight number first; the same number then opens
 * the query. The default locale is shared state: it is set before the form exists and formats the
 * expected amounts too.
 */
#include "../queries/ErpFixture.h"
#include "FormHarness.h"

#include "platform/db/Query.h"
#include "platform/report/NumberFormat.h"
#include "platform/report/Report.h"
#include "reports/cash_flow_realized/CashFlowCalendar.h"
#include "reports/cash_flow_realized/data/CashFlowQueries.h"
#include "reports/cash_flow_realized/ui/NullableDateEdit.h"
#include "reports/cash_flow_realized/ui/U_RFluxoCaixaDiarioRealizado.h"

#include <QCheckBox>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <map>

using talus::report::Page;
using talus::report::PageItem;
using talus::reports::CashFlowParameters;
using talus::reports::CashFlowQueries;
using talus::reports::TF_RFluxoCaixaDiarioRealizado;

namespace {

// Movements in three fortnights of March and April, accounts in reais and dollars.
QString threeFortnights()
{
    // Counted from 1 March, the lines of 1 and 3 March fall in fortnight 0, 20 March in fortnight
    // 1 and 5 April in fortnight 2, so the balance has to carry over two boundaries.
    return realAndDollarAccounts() +
           receipt(1, iso2025(3, 1), QStringLiteral("1000.00"), QStringLiteral("R"),
                   QStringLiteral("101")) +
           accountLine(2, 900, iso2025(3, 3), QStringLiteral("1234.50"), 2, QStringLiteral("201")) +
           receipt(5, iso2025(3, 20), QStringLiteral("500.00"), QStringLiteral("R"),
                   QStringLiteral("102")) +
           payment(6, iso2025(4, 5), QStringLiteral("250.00"), QStringLiteral("250.00"),
                   QStringLiteral("P"), {QStringLiteral("203:250.00")});
}

// Three dollar accounts of 0.03 at a quotation of 5.12345: each balance shows 0.15, their
// sum is 0.46, not 0.45.
QString fractionalBalances()
{
    // The pieces are joined into one script, so this statement brings its own semicolon and line
    // end.
    QString rows =
        QStringLiteral("INSERT INTO cotacao_indice VALUES (2, '2025-03-05', 5.12345);\n");
    // Ids 910 to 912 also serve as account numbers. Unrounded, each balance is 0.03 * 5.12345 =
    // 0.1537035 and the three make 0.4611105, so adding already rounded balances would lose a
    // cent.
    for (int id = 910; id < 913; ++id)
        rows += account(id, 1, QString::number(id), QStringLiteral("NULL"),
                        QStringLiteral("Conta %1").arg(id), QStringLiteral("0.03"), 2);
    return rows + accountLine(1, 910, iso2025(3, 2), QStringLiteral("0.01"), 1) +
           receipt(2, iso2025(3, 18), QStringLiteral("10.05"), QStringLiteral("R"),
                   QStringLiteral("101"));
}

// Items without code carry the running sum of the earlier ones when the catalogue lists
// their code; here it does, across fortnights.
QString itemsWithoutCode()
{
    return QStringLiteral("INSERT INTO empenho (codigo_empenho, codigo_grupo_empenho, descricao,"
                          " fluxo_caixa) VALUES (1000000, 20, 'Sem empenho', 1);\n") +
           account(900, 1, QStringLiteral("12345"), QStringLiteral("6"),
                   QStringLiteral("Conta Movimento"), QStringLiteral("500.00")) +
           bankLine(1, iso2025(3, 2), QStringLiteral("100.00"), 1, QStringLiteral("NULL")) +
           bankLine(2, iso2025(3, 9), QStringLiteral("40.00"), 2, QStringLiteral("NULL")) +
           bankLine(3, iso2025(3, 17), QStringLiteral("7.00"), 1, QStringLiteral("NULL")) +
           bankLine(4, iso2025(3, 18), QStringLiteral("70.00"), 1, QStringLiteral("101")) +
           bankLine(5, iso2025(4, 2), QStringLiteral("3.00"), 2, QStringLiteral("NULL"));
}

// Companies 1 and 2, each with an account and movements; the list names company 2 only.
QString twoCompanies()
{
    // If company 1 slipped in, its balance of 1000.00 and receipt of 300.00 would shift the line.
    // Company 2 moves on 5 and 21 March, in two different fortnights.
    return account(900, 1, QStringLiteral("100"), QStringLiteral("1"), QStringLiteral("Alfa"),
                   QStringLiteral("1000.00")) +
           account(902, 2, QStringLiteral("200"), QStringLiteral("2"), QStringLiteral("Beta"),
                   QStringLiteral("2000.00")) +
           receipt(1, iso2025(3, 4), QStringLiteral("300.00"), QStringLiteral("R"),
                   QStringLiteral("101"), 1) +
           receipt(2, iso2025(3, 5), QStringLiteral("400.00"), QStringLiteral("R"),
                   QStringLiteral("101"), 2) +
           bankLine(3, iso2025(3, 21), QStringLiteral("50.00"), 2, QStringLiteral("202"), 1, 2);
}

// The fortnight a page shows, from its first date caption.
int fortnightOf(const Page& page, const QDate& start)
{
    const PageItem* first = page.findElement(QStringLiteral("lbData1"));
    // Whole division gives a number from 0: with a start of 1 March, a caption of 31/03/2025 is 30
    // days on, hence fortnight 2. A page without the caption gives -1.
    return first ? int(start.daysTo(QDate::fromString(first->text, QStringLiteral("dd/MM/yyyy"))) /
                       15)
                 : -1;
}

} // namespace

// The final balance line the report prints for every fortnight is the row Q_SaldoFinal gives
// for it, although the report adds it up from its own rows.
class TestFinalBalance : public QObject
{
    Q_OBJECT

private slots:
    // The periods end inside a fortnight on purpose. 1 March to 9 April is 40 days, so the last
    // fortnight has 10; 20 days leave 5, and 31 days leave a single one.
    void printedFinalBalanceIsQSaldoFinal_data()
    {
        QTest::addColumn<QString>("rows");
        QTest::addColumn<QDate>("start");
        QTest::addColumn<QDate>("end");
        QTest::addColumn<QString>("companies");
        QTest::addColumn<int>("format");
        QTest::newRow("three fortnights, reais and dollars")
            << threeFortnights() << QDate(2025, 3, 1) << QDate(2025, 4, 9) << QString() << 1;
        QTest::newRow("synthetic, balances of fractional products")
            << fractionalBalances() << QDate(2025, 3, 1) << QDate(2025, 3, 20) << QString() << 0;
        QTest::newRow("items without code in the catalogue")
            << itemsWithoutCode() << QDate(2025, 3, 1) << QDate(2025, 4, 9) << QString() << 1;
        QTest::newRow("one company of two listed")
            << twoCompanies() << QDate(2025, 3, 1) << QDate(2025, 3, 31) << QStringLiteral("2")
            << 1;
    }

    // The comparison is made on formatted text, so rounding, separators, parentheses and blank
    // days count as much as the amounts.
    void printedFinalBalanceIsQSaldoFinal()
    {
        QFETCH(QString, rows);
        QFETCH(QDate, start);
        QFETCH(QDate, end);
        QFETCH(QString, companies);
        QFETCH(int, format);
        // A fixed locale keeps the separators independent of the machine running the test.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        ErpFixture erp(rows);
        FormHarness harness;
        std::unique_ptr<TF_RFluxoCaixaDiarioRealizado> form = harness.showForm();
        form->AdrockDateTimeEdit1->setDate(start);
        form->AdrockDateTimeEdit3->setDate(end);
        form->AdrockDateTimeEdit2->setDate(end);
        form->mmEmpresa->setPlainText(companies);
        form->setFormatIndex(format);
        form->cbVisualizaValoresPorData->setChecked(true); // the day columns hold the line
        QVERIFY(FormHarness::previewAndClose(*form));
        QCOMPARE(harness.errors, QStringList());

        // The printed line of each fortnight, from the page where it closes.
        QStringList columns;
        for (int k = 1; k <= 15; ++k)
            columns << QStringLiteral("SaldoFinalData%1").arg(k);
        columns << QStringLiteral("SaldoFinalDataTotal");
        std::map<int, QStringList> printed;
        // The pages belong to the form's report, so the form must stay alive after its preview
        // closes.
        for (const Page& page : form->ppReport().pages()) {
            // Pages that don't carry the line are passed over; one with the first column is taken
            // to have all sixteen.
            if (!page.findElement(columns.front()))
                continue;
            QStringList texts;
            for (const QString& column : columns)
                texts << page.findElement(column)->text;
            printed[fortnightOf(page, start)] = texts;
        }
        // With nothing collected, the loop below would compare nothing and the test would pass.
        QVERIFY(!printed.empty());

        CashFlowParameters parameters = period(start, end);
        parameters.especie = QStringLiteral("0");
        // This is 0 for an empty list and 1 for a filled one, not the company's number: the list
        // "2" gives 1.
        parameters.codigoEmpresa = companies.isEmpty() ? 0 : 1;
        const talus::report::NumberFormat amount(QStringLiteral("#,0.00;(#,0.00)"));
        for (const auto& [quinzena, texts] : printed) {
            talus::db::Query saldoFinal;
            CashFlowQueries::openSaldoFinal(saldoFinal, parameters, quinzena);
            QCOMPARE(saldoFinal.recordCount(), 1);
            // Days after the period's end print nothing; the total is the final balance of
            // the last day in the period, not a sum of fifteen balances.
            const int days =
                talus::reports::CashFlowCalendar(parameters.dataInicial, parameters.dataFinal)
                    .daysInPeriod(quinzena);
            QStringList expected;
            for (int k = 1; k <= 15; ++k)
                expected << (k > days ? QString()
                                      : amount.format(
                                            saldoFinal.fieldByName(QStringLiteral("DATA_%1").arg(k))
                                                .asFloat(),
                                            QLocale(), true));
            // In a fortnight of 10 days, columns 11 to 15 are blank and the total repeats the text
            // at index 9, taken from DATA_10. This needs at least one day in the period.
            expected << expected.at(days - 1);
            QCOMPARE(texts, expected);
        }
        // The form goes before the locale changes, so it lives under one locale throughout.
        form.reset();
        QLocale::setDefault(QLocale::c());
    }
};

QTEST_MAIN(TestFinalBalance)
#include "tst_final_balance.moc"
