/*
 * Checks the way from an amount printed in the cash flow preview to the movements behind it,
 * against a database filled with a small known set of rows. CashFlowDrillDown::target() turns a
 * printed item's name and its tagged cell into a selection, TF_DetalheMovimentos reads and sums
 * that selection, and the tests compare the sum with the printed text. The database and the form
 * harness are created once, in initTestCase(), and shared; tests that need a form build their own.
 * Expected amounts are written in US English format, the default locale set there.
 */
#include "../queries/ErpFixture.h"
#include "FormHarness.h"

#include "../xlsx/XlsxReadBack.h"
#include "framework/PageViewer.h"
#include "framework/U_Preview.h"
#include "platform/db/Query.h"
#include "platform/i18n/LangDispatcher.h"
#include "platform/report/NumberFormat.h"
#include "platform/report/Report.h"
#include "reports/cash_flow_realized/chart/CashPositionChart.h"
#include "reports/cash_flow_realized/chart/CashPositionWindow.h"
#include "reports/cash_flow_realized/drilldown/CashFlowDrillDown.h"
#include "reports/cash_flow_realized/drilldown/MovementListModel.h"
#include "reports/cash_flow_realized/drilldown/MovementListSource.h"
#include "reports/cash_flow_realized/drilldown/TF_DetalheMovimentos.h"
#include "reports/cash_flow_realized/ui/NullableDateEdit.h"
#include "reports/cash_flow_realized/ui/U_RFluxoCaixaDiarioRealizado.h"

#include <QApplication>
#include <QCheckBox>
#include <QHash>
#include <QLabel>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using talus::dialogs::Answer;
using talus::report::Page;
using talus::report::PageItem;
using talus::reports::CashFlowDrillDown;
using talus::reports::CashFlowQueries;
using talus::reports::DrillCell;
using talus::reports::DrillTarget;
using talus::reports::TF_DetalheMovimentos;
using talus::reports::TF_RFluxoCaixaDiarioRealizado;

// Lets QTest::addColumn() and QFETCH carry the kind inside a QVariant.
Q_DECLARE_METATYPE(DrillTarget::Kind)

namespace {
// Three fortnights, several origins, kinds and groups, an allocation that rounds, two groups
// of one description, and two accounts (one in dollars).
QString periodRows()
{
    // Counted in fifteen-day steps from 01/03, the fortnights start on 01/03, 16/03 and 31/03: the
    // rows of 20/03 fall in the second and the payment of 05/04 in the third. The three parts of
    // payment 6 add up to its 90.00. Other tests rely on these figures, such as 1,000.00 + 0.55 on
    // 01/03, so a new row here can change their expected counts and totals.
    return realAndDollarAccounts() +
           receipt(1, iso2025(3, 1), QStringLiteral("1000.00"), QStringLiteral("R"),
                   QStringLiteral("101")) +
           receipt(2, iso2025(3, 1), QStringLiteral("0.55"), QStringLiteral("B"),
                   QStringLiteral("102")) +
           accountLine(3, 900, iso2025(3, 3), QStringLiteral("1234.50"), 2, QStringLiteral("201")) +
           accountLine(4, 901, iso2025(3, 4), QStringLiteral("100.00"), 1, QStringLiteral("202")) +
           accountLine(5, 900, iso2025(3, 4), QStringLiteral("40.00"), 2, QStringLiteral("202")) +
           payment(6, iso2025(3, 4), QStringLiteral("100.00"), QStringLiteral("90.00"),
                   QStringLiteral("P"),
                   {QStringLiteral("201:30.00"), QStringLiteral("202:30.00"),
                    QStringLiteral("301:30.00")}) +
           receipt(7, iso2025(3, 20), QStringLiteral("500.00"), QStringLiteral("R"),
                   QStringLiteral("102")) +
           payment(8, iso2025(4, 5), QStringLiteral("250.00"), QStringLiteral("250.00"),
                   QStringLiteral("P"), {QStringLiteral("203:250.00")}) +
           // A second group of the same description right after group 10: the report prints
           // both as one group "Receitas" in the fortnight where both moved.
           QStringLiteral("INSERT INTO grupo_empenho VALUES (11, 'Receitas', 'R');"
                          "INSERT INTO empenho (codigo_empenho, codigo_grupo_empenho, descricao,"
                          " fluxo_caixa) VALUES (111, 11, 'Aluguéis', 1);") +
           receipt(9, iso2025(3, 20), QStringLiteral("80.00"), QStringLiteral("R"),
                   QStringLiteral("111"));
}

// Formats as the report prints, so that amounts are compared as text after rounding to two
// decimals. Negatives go in parentheses: -2 gives (2.00). The separators come from the default
// locale at the time of the call, which initTestCase() sets.
QString amount(double value)
{
    return talus::report::formatNumber(value, u"#,0.00;(#,0.00)", QLocale(), true);
}

// The text of a PDF as the pdftotext program, which must be on the path, extracts it. A missing
// program, a timeout of one minute or a failed exit gives a marker text instead of an empty
// string, so the caller's contains() check fails and shows the cause.
QString pdfText(const QString& file)
{
    QProcess pdftotext;
    // The final "-" sends the text to standard output, where it is read back without a second
    // file.
    pdftotext.start(QStringLiteral("pdftotext"),
                    {QStringLiteral("-layout"), file, QStringLiteral("-")});
    if (!pdftotext.waitForFinished(60000) || pdftotext.exitCode() != 0)
        return QStringLiteral("(pdftotext failed)");
    return QString::fromUtf8(pdftotext.readAllStandardOutput());
}

// The parameters of the report the tests print: every species, 01/03 to 09/04/2025.
// The tag of a bank account's line of the first fortnight.
DrillCell accountCell(const QString& number, const QString& name)
{
    // quinzena keeps its default, which stands for the first fortnight.
    DrillCell cell;
    cell.conta = true;
    cell.numeroConta = number;
    cell.descricaoConta = name;
    return cell;
}

// Must hold the same dates as newForm() enters: the listings are queried with these parameters and
// compared with what the form printed, so a date changed in one place only would make the sums
// differ.
talus::reports::CashFlowParameters printedPeriod()
{
    talus::reports::CashFlowParameters p;
    p.especie = QStringLiteral("0");
    p.dataInicial = date2025(3, 1);
    p.dataFinal = date2025(4, 9);
    p.dataBase = date2025(4, 9);
    return p;
}

// The first visible top-level window of the given class, or null. Hidden windows are passed over,
// since a closed window can remain in Qt's list until it is deleted.
template <class Window> Window* shownWindow()
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (auto* found = qobject_cast<Window*>(window); found && found->isVisible())
            return found;
    }
    return nullptr;
}
} // namespace

// From an amount of the preview to the movements behind it: which texts are amounts of what,
// the listing's sum against every printed amount, and the window the double-click opens.
class TestDrillDown : public QObject
{
    Q_OBJECT
private:
    // Declared in order of need: members are destroyed in reverse, so the harness goes before the
    // database, the same order cleanupTestCase() follows.
    std::unique_ptr<ErpFixture> m_erp;
    std::unique_ptr<FormHarness> m_harness;
    // Shared by the tests that write files, and removed with its contents when the test object
    // goes.
    QTemporaryDir m_dir;

    // A shown form filled in for the period of printedPeriod(). Format 1 is the analytic report
    // and 0 the synthetic one; dayColumns counts for the synthetic one only, and the analytic rows
    // pass true because they print day columns anyway.
    std::unique_ptr<TF_RFluxoCaixaDiarioRealizado> newForm(int format, bool dayColumns)
    {
        auto form = m_harness->showForm();
        form->AdrockDateTimeEdit1->setDate(date2025(3, 1));
        form->AdrockDateTimeEdit3->setDate(date2025(4, 9));
        form->AdrockDateTimeEdit2->setDate(date2025(4, 9));
        form->setFormatIndex(format);
        if (format == 0)
            form->cbVisualizaValoresPorData->setChecked(dayColumns);
        return form;
    }

private slots:
    void initTestCase()
    {
        // The fixture comes first, as the query below runs on the database it sets up.
        m_erp = std::make_unique<ErpFixture>(periodRows());
        talus::db::Query company;
        company.sql().append(QStringLiteral("select pkg_talus_set_empresa(1)"));
        company.open();
        // Set before any form exists, so that the report, the listings and amount() all write
        // 1,000.55 the same way.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        m_harness = std::make_unique<FormHarness>();
    }

    void cleanupTestCase()
    {
        // The harness gathers errors over the whole run, so they must be looked at before it is
        // destroyed. One error in any test shows up here even if that test passed.
        QCOMPARE(m_harness->errors, QStringList());
        m_harness.reset();
        m_erp.reset();
        QLocale::setDefault(QLocale::c());
    }

    // Each row gives a printed item's name, its tagged cell and the selection expected as text. In
    // that text q is the fortnight and d the day, with d0 for the whole fortnight; then come kind,
    // origin, group range and item code, and at the end "saldos" for a balance or "-" for plain
    // movements. Account selections end with number/name instead.
    void targets_data()
    {
        QTest::addColumn<QString>("element");
        QTest::addColumn<QVariant>("cell");
        QTest::addColumn<bool>("found");
        QTest::addColumn<DrillTarget::Kind>("kind");
        QTest::addColumn<QString>("selection");
        DrillCell row;
        row.quinzena = 1;
        row.descricaoTipo = QStringLiteral("Saídas");
        row.origem = QStringLiteral("Pagamentos");
        row.codigoGrupo = 20;
        row.codigoEmpenho = 203;
        row.descricaoGrupo = QStringLiteral("Despesas");
        row.descricao = QStringLiteral("Impostos");
        // A group line names no item: code 0 takes in the group's every item. codigoGrupoAte
        // closes the range of groups printed as one, here 20 to 22; the item line leaves it at 0
        // and prints as 20-0.
        DrillCell groups = row;
        groups.codigoEmpenho = 0;
        groups.descricao.clear();
        groups.codigoGrupoAte = 22;
        // Lines that cover the whole fortnight are tagged with nothing but its number.
        DrillCell fortnight;
        fortnight.quinzena = 1;
        DrillCell account;
        account.quinzena = 1;
        account.conta = true;
        account.numeroConta = QStringLiteral("777");
        account.descricaoConta = QStringLiteral("Conta Dólar");
        const auto movements = DrillTarget::Kind::Movements;
        const auto balances = DrillTarget::Kind::Account;
        QTest::newRow("item line, day 5")
            << QStringLiteral("Data5") << QVariant::fromValue(row) << true << movements
            << QStringLiteral("q1 d5 Saídas/Pagamentos/20-0/203 -");
        QTest::newRow("item line, total")
            << QStringLiteral("TOTAL") << QVariant::fromValue(row) << true << movements
            << QStringLiteral("q1 d0 Saídas/Pagamentos/20-0/203 -");
        QTest::newRow("item line's description: its total")
            << QStringLiteral("DESCRICAO") << QVariant::fromValue(row) << true << movements
            << QStringLiteral("q1 d0 Saídas/Pagamentos/20-0/203 -");
        QTest::newRow("item group line, groups 20 to 22 of one description")
            << QStringLiteral("DetailData7") << QVariant::fromValue(groups) << true << movements
            << QStringLiteral("q1 d7 Saídas/Pagamentos/20-22/0 -");
        QTest::newRow("synthetic item group line's description")
            << QStringLiteral("DESCRICAO_GRUPO_Rodape") << QVariant::fromValue(groups) << true
            << movements << QStringLiteral("q1 d0 Saídas/Pagamentos/20-22/0 -");
        QTest::newRow("item group header")
            << QStringLiteral("DESCRICAO_GRUPO") << QVariant::fromValue(groups) << true << movements
            << QStringLiteral("q1 d0 Saídas/Pagamentos/20-22/0 -");
        // The cell is the one of an item line, yet kind, origin and codes come out empty: net
        // movement sums everything of the day, so narrowing it to the row would list too little.
        QTest::newRow("net movement ignores the row")
            << QStringLiteral("SaldoMovimentoData15") << QVariant::fromValue(row) << true
            << movements << QStringLiteral("q1 d15 //0-0/0 -");
        // A balance line's total is one day's balance: the final one of the last day.
        QTest::newRow("final balance's total: its last day")
            << QStringLiteral("saldofinaldatatotal") << QVariant::fromValue(fortnight) << true
            << movements << QStringLiteral("q1 d15 //0-0/0 saldos");
        // A bank line selects by account number and name, and its target is of the other kind, so
        // the listing is one of balances and not of item movements.
        QTest::newRow("bank line") << QStringLiteral("BancoData2") << QVariant::fromValue(account)
                                   << true << balances << QStringLiteral("q1 d2 777/Conta Dólar");
        // ... the opening one of the first day.
        QTest::newRow("bank line's account name: its total, the opening balance")
            << QStringLiteral("DESCRICAO_CONTA") << QVariant::fromValue(account) << true << balances
            << QStringLiteral("q1 d1 777/Conta Dólar");
        QTest::newRow("bank total line's total")
            << QStringLiteral("SaldoDataTotal") << QVariant::fromValue(fortnight) << true
            << balances << QStringLiteral("q1 d1 /");
        // With no account in the cell, number and name stay empty, which stands for all the
        // accounts together.
        QTest::newRow("bank total line: every account")
            << QStringLiteral("SaldoData2") << QVariant::fromValue(fortnight) << true << balances
            << QStringLiteral("q1 d2 /");
        QTest::newRow("a caption")
            << QStringLiteral("lbData3") << QVariant() << false << movements << QString();
        // The name fits the pattern of a day column but a fortnight has fifteen days, so the
        // number has to be range-checked and not just parsed.
        QTest::newRow("day 16 does not exist")
            << QStringLiteral("Data16") << QVariant::fromValue(row) << false << movements
            << QString();
    }

    void targets()
    {
        QFETCH(QString, element);
        QFETCH(QVariant, cell);
        QFETCH(bool, found);
        QFETCH(DrillTarget::Kind, kind);
        QFETCH(QString, selection);
        // Without an end date the whole fortnight counts, so the expected selections use day 15 as
        // the last.
        const std::optional<DrillTarget> target =
            CashFlowDrillDown::target(element, cell, date2025(3, 1));
        QCOMPARE(bool(target), found);
        // The period ends on 25/03, the tenth day of fortnight 1: its last five columns print
        // nothing and open nothing, and "Saldo Final"'s total is the balance of day 10.
        const std::optional<DrillTarget> ended =
            CashFlowDrillDown::target(element, cell, date2025(3, 1), date2025(3, 25));
        // Reads the day from the end of the name: "BancoData2" gives 2. Where there are no digits,
        // as in "TOTAL", the capture is empty and toInt() gives 0, so totals and descriptions stay
        // within the limit below.
        static const QRegularExpression dayColumn(QStringLiteral("(\\d+)$"));
        const int day = dayColumn.match(element).captured(1).toInt(); // 0: a total
        // With the end on 25/03, "Data5" still opens a listing while "SaldoMovimentoData15" no
        // longer does, although it did without an end date.
        QCOMPARE(bool(ended), found && day <= 10);
        // The element is compared regardless of case, as the data row spells it in lower case. Its
        // last day moves from 15 to 10 with the end of the period.
        if (ended &&
            element.compare(QLatin1String("saldofinaldatatotal"), Qt::CaseInsensitive) == 0)
            QCOMPARE(ended->cell.dia, 10);
        // A caption has no selection to compare; going on would read an empty optional.
        if (!target)
            return;
        QCOMPARE(target->kind, kind);
        const auto& c = target->cell;
        // Strings that stand side by side are put in by one arg() call, so a "%1" inside one of
        // them would not be taken for a placeholder by the next.
        const QString text =
            kind == DrillTarget::Kind::Account
                ? QStringLiteral("q%1 d%2 %3/%4")
                      .arg(c.quinzena)
                      .arg(c.dia)
                      .arg(target->numeroConta, target->descricaoConta)
                : QStringLiteral("q%1 d%2 %3/%4/%5-%6/%7 %8")
                      .arg(c.quinzena)
                      .arg(c.dia)
                      .arg(c.descricaoTipo, c.origem)
                      .arg(c.codigoGrupo)
                      .arg(c.codigoGrupoAte)
                      .arg(c.codigoEmpenho)
                      .arg(c.saldos ? QStringLiteral("saldos") : QStringLiteral("-"));
        QCOMPARE(text, selection);
    }

    // Every amount the report prints that opens a listing: the listing's sum is that amount.
    void everyPrintedAmountIsItsMovements_data()
    {
        QTest::addColumn<int>("format");
        QTest::addColumn<bool>("dayColumns");
        QTest::newRow("analytic") << 1 << true;
        QTest::newRow("synthetic with day columns") << 0 << true;
        QTest::newRow("synthetic, totals only") << 0 << false;
    }

    void everyPrintedAmountIsItsMovements()
    {
        QFETCH(int, format);
        QFETCH(bool, dayColumns);
        auto form = newForm(format, dayColumns);
        // The pages stay with the form's report after the preview has closed, which is what the
        // loop below walks through.
        QVERIFY(FormHarness::previewAndClose(*form));
        QVERIFY(form->ppReport().pageCount() >= 3);
        const talus::reports::CashFlowParameters p = printedPeriod();
        // Items that print a name and not an amount. Their own text cannot be compared with a sum,
        // so they are kept aside and checked against the amount with the same caption.
        static const QStringList descriptions{QStringLiteral("DESCRICAO"),
                                              QStringLiteral("DESCRICAO_GRUPO"),
                                              QStringLiteral("DESCRICAO_GRUPO_Rodape"),
                                              QStringLiteral("ORIGEM"),
                                              QStringLiteral("DESCRICAO_TIPO"),
                                              QStringLiteral("ppLabelSaldoMovimento"),
                                              QStringLiteral("ppLabelSaldoFinal"),
                                              QStringLiteral("ppLabelBanco"),
                                              QStringLiteral("NUMERO_CONTA"),
                                              QStringLiteral("DESCRICAO_CONTA")};
        // Keyed by caption because a description and its line's total share one. A later amount
        // with the same caption replaces the earlier.
        QHash<QString, QString> amounts;          // caption -> printed amount
        QList<std::pair<QString, QString>> lines; // a description's caption and its listing
        int checked = 0;
        QStringList differences;
        for (const Page& page : form->ppReport().pages()) {
            for (const PageItem& item : page.items) {
                // The end of the period is passed here, so columns after 09/04 in the last
                // fortnight give no target and are skipped.
                const auto target =
                    CashFlowDrillDown::target(item.element, item.cell, date2025(3, 1), p.dataFinal);
                if (!target)
                    continue;
                // The window's own footer figure.
                TF_DetalheMovimentos list(*target, p, *form);
                // Rows arrive after construction; a total read before the end would be a partial
                // sum.
                list.waitUntilRead();
                const QString listed = amount(list.total());
                if (descriptions.contains(item.element)) {
                    // Deferred to a second pass, since a description can come before its amount
                    // among the page's items.
                    lines.append({target->caption, listed});
                    continue;
                }
                ++checked;
                amounts.insert(target->caption, item.text);
                // Differences are gathered and shown together at the end, so one run tells which
                // lines disagree instead of stopping at the first.
                if (listed != item.text)
                    differences << QStringLiteral("page %1 %2 (%3): printed %4, listed %5")
                                       .arg(page.number)
                                       .arg(item.element, target->caption, item.text, listed);
            }
        }
        // A line's description opens the movements of the line's total.
        for (const auto& [caption, listed] : lines) {
            // The fallback text equals no formatted amount, so a description whose line printed no
            // amount counts as a difference.
            if (amounts.value(caption, QStringLiteral("(no amount)")) != listed)
                differences << QStringLiteral("%1: total %2, listed %3")
                                   .arg(caption, amounts.value(caption), listed);
        }
        QVERIFY2(differences.isEmpty(), qPrintable(differences.join(u'\n')));
        // Lower limits against an empty success: if target() recognised nothing, no amount would
        // be compared and the list of differences would be empty too. Totals only prints far fewer
        // amounts, hence 10 instead of 40.
        QVERIFY2(checked >= (dayColumns ? 40 : 10), qPrintable(QString::number(checked)));
        QVERIFY2(lines.size() >= 10, qPrintable(QString::number(lines.size())));
    }

    // A double-click on an amount in the preview opens its movements, which export and print.
    void doubleClickOpensTheMovements_data()
    {
        QTest::addColumn<int>("format");
        QTest::addColumn<bool>("dayColumns");
        QTest::addColumn<QString>("element");
        // Counted from 0: occurrence 1 is the second item of that name on the page.
        QTest::addColumn<int>("occurrence"); // on the first page that prints the element
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("total");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("printed"); // a text of the printed list
        // 01/03's inflows of kind "Entradas": the receipt and the manual entry.
        QTest::newRow("analytic, kind total of a day")
            << 1 << true << QStringLiteral("OrigemData1") << 0 << 2 << QStringLiteral("1,000.55")
            << QStringLiteral("Entradas - 01/03/2025") << QStringLiteral("Manual");
        QTest::newRow("synthetic, item group line of a day")
            << 0 << true << QStringLiteral("DetailData1") << 1 << 1 << QStringLiteral("1,000.00")
            << QStringLiteral("Receitas - 01/03/2025") << QStringLiteral("Recebimentos");
        QTest::newRow("synthetic, totals only, item group line's description")
            << 0 << false << QStringLiteral("DESCRICAO_GRUPO_Rodape") << 1 << 1
            << QStringLiteral("1,000.00") << QStringLiteral("Receitas - 01/03/2025 a 15/03/2025")
            << QStringLiteral("Recebimentos");
        // 02/03: both accounts' balances before the period, and 01/03's two receipts.
        QTest::newRow("analytic, the bank block's total line")
            << 1 << true << QStringLiteral("SaldoData2") << 0 << 4 << QStringLiteral("11,500.55")
            << QStringLiteral("Banco - 02/03/2025") << QStringLiteral("Saldo Anterior");
    }

    // The click on B_Visualiza at the end comes back only once the preview is closed, so a timer
    // does the work meanwhile. One tick double-clicks the amount, a later one finds the list
    // window, exports, prints and closes it, and the next closes the preview. What the list showed
    // is copied into locals and compared after everything has closed.
    void doubleClickOpensTheMovements()
    {
        QFETCH(int, format);
        QFETCH(bool, dayColumns);
        QFETCH(QString, element);
        QFETCH(int, occurrence);
        QFETCH(int, rows);
        QFETCH(QString, total);
        QFETCH(QString, caption);
        QFETCH(QString, printed);
        auto form = newForm(format, dayColumns);
        QString footer;
        QString title;
        // -1 cannot equal an expected count, so a list that did not open fails the comparison.
        int listed = -1;
        bool clicked = false;
        const QString xlsx = m_dir.filePath(QStringLiteral("movimentos.xlsx"));
        const QString pdf = m_dir.filePath(QStringLiteral("movimentos.pdf"));
        // The folder is shared by the data rows, so a spreadsheet left by the one before would
        // satisfy the exists() check below.
        QFile::remove(xlsx);
        QTimer poll;
        poll.setInterval(10);
        connect(&poll, &QTimer::timeout, [&] {
            // Looked for before the preview, which is still visible behind the list; the other way
            // round, the next tick would close the preview under an open list.
            if (auto* list = shownWindow<TF_DetalheMovimentos>()) {
                list->waitUntilRead();
                footer = list->findChild<QLabel*>(QStringLiteral("lbTotal"))->text();
                title = list->windowTitle();
                listed = list->rowCount();
                // Queued before the export, because exportTo() asks its question before it returns
                // and would otherwise find no answer waiting.
                m_harness->dialogs().queueAnswer(Answer::No); // do not open the spreadsheet
                list->exportTo(xlsx);
                list->print(pdf);
                // Escape closes the list and ends its loop, and the ticks go on to the preview.
                QTest::keyClick(list, Qt::Key_Escape);
                return;
            }
            talus::framework::TF_Preview* preview = talus::framework::F_Preview;
            // Ticks that come before the report is complete do nothing: an amount searched for too
            // early might be on a page not yet produced.
            if (!preview || !preview->isVisible() || form->ppReport().pageCount() == 0 ||
                form->ppReport().isGenerating())
                return;
            if (clicked) {
                preview->close();
                return;
            }
            // Set before the checks that follow. A failed check returns from this function only,
            // and the next tick then closes the preview, so the test ends instead of hanging; it
            // also keeps a second click from being sent.
            clicked = true;
            auto* viewer = preview->findChild<talus::framework::PageViewer*>();
            // The first page that prints the element, shown at its top.
            int index = 0;
            const std::vector<Page>& pages = form->ppReport().pages();
            while (index + 1 < int(pages.size()) && pages[size_t(index)].itemsOf(element).empty())
                ++index;
            const Page& page = pages[size_t(index)];
            QVERIFY(int(page.itemsOf(element).size()) > occurrence);
            const PageItem* cell = page.itemsOf(element).at(size_t(occurrence));
            // gotoPage() counts pages from 1 and pageRect() from 0.
            viewer->gotoPage(index + 1);
            const QRect target = viewer->pageRect(index);
            // Items are placed in millimetres and the viewer draws in pixels. A page 210 mm wide
            // drawn 420 pixels wide gives 2 pixels per mm, so an item centred at 50 mm lies 100
            // pixels from the page's left edge.
            const double perMm = target.width() / page.size.width();
            const QPoint at = target.topLeft() + (cell->rect.center() * perMm).toPoint();
            // Compares addresses, so it proves the viewer finds this very item at that point and
            // not a neighbour with the same text.
            QCOMPARE(viewer->textAt(at), cell);
            // Later: the list window runs its own loop, where this timer must fire again.
            QTimer::singleShot(0, viewer, [viewer, at] {
                QTest::mouseDClick(viewer->viewport(), Qt::LeftButton, {}, at);
            });
        });
        poll.start();
        // Started after the timer, since nothing below runs until the preview has closed.
        clickToolButton(*form, QStringLiteral("B_Visualiza"));
        poll.stop();
        QVERIFY(clicked);
        QCOMPARE(listed, rows);
        // The footer begins with the number of movements, so only its end is compared.
        QVERIFY2(footer.endsWith(QStringLiteral("Total: ") + total), qPrintable(footer));
        QVERIFY2(title.contains(caption), qPrintable(title));
        QVERIFY(QFile::exists(xlsx));
        const QString text = pdfText(pdf);
        QVERIFY2(text.contains(total), qPrintable(text));
        QVERIFY2(text.contains(printed), qPrintable(text));
    }

    // The list shows amounts as the report prints them and the index factor with its
    // decimals: the dollar account's balance on 02/03 is its balance before the period, 100.00
    // dollars at 5.
    void listShowsAmountsAsTheReport()
    {
        auto form = newForm(1, true);
        const talus::reports::CashFlowParameters p = printedPeriod();
        // Made from a hand-written cell, with no report printed: the selection needs just the
        // element's name and its tag.
        const auto target = CashFlowDrillDown::target(
            QStringLiteral("BancoData2"),
            QVariant::fromValue(accountCell(QStringLiteral("777"), QStringLiteral("Conta Dólar"))),
            date2025(3, 1));
        QVERIFY(target);
        TF_DetalheMovimentos list(*target, p, *form);
        list.waitUntilRead();
        const talus::reports::MovementListModel& model = list.list();
        QStringList shown;
        // Picks four columns by field name and keeps the list's own order. The comparison below
        // therefore also fixes which heading each field has and the order they appear in.
        for (int column = 0; column < model.columnCount(); ++column) {
            const QString field = model.rows().columns().at(column).name;
            if (field != QLatin1String("valor_conta") && field != QLatin1String("fator") &&
                field != QLatin1String("valor") && field != QLatin1String("data"))
                continue;
            shown << model.headerData(column, Qt::Horizontal, Qt::DisplayRole).toString() +
                         QLatin1Char('=') +
                         model.data(model.index(0, column), Qt::DisplayRole).toString();
        }
        // The balance of 02/03 carries the date 01/03, and 100.00 in the account's currency times
        // 5.00 gives the 500.00 that the report counts.
        QCOMPARE(
            shown,
            QStringList({QStringLiteral("Data=01/03/2025"), QStringLiteral("Valor na conta=100.00"),
                         QStringLiteral("Fator=5.00"), QStringLiteral("Valor=500.00")}));
        QCOMPARE(list.footerText(), QStringLiteral("1 movimento(s)    Total: 500.00"));
    }

    // The list's spreadsheet, read back by a reader we did not write: the list's headings,
    // dates as dates, amounts in the report's format and a total row equal to the footer.
    void listWorkbookIsTypedAndTotalled()
    {
        auto form = newForm(1, true);
        // A default cell names no account and the first fortnight, so this is the block's total
        // line on 02/03, with its four movements.
        const auto target = CashFlowDrillDown::target(
            QStringLiteral("SaldoData2"), QVariant::fromValue(DrillCell()), date2025(3, 1));
        QVERIFY(target);
        TF_DetalheMovimentos list(*target, printedPeriod(), *form);
        list.waitUntilRead();
        // An incomplete list would export fewer rows and make the comparisons below meaningless.
        QVERIFY(list.isComplete());
        const QString xlsx = m_dir.filePath(QStringLiteral("lista.xlsx"));
        m_harness->dialogs().queueAnswer(Answer::No); // do not open the spreadsheet
        list.exportTo(xlsx);
        const QList<talus::tests::ReadSheet> sheets = talus::tests::readXlsx(xlsx);
        QCOMPARE(sheets.size(), 1);
        const talus::tests::ReadSheet& sheet = sheets.first();
        const talus::reports::MovementListModel& model = list.list();
        const int rows = model.rowCount();
        // indexOf() counts from 0 and sheet cells from 1. A missing field gives -1 and so 0 here,
        // which the check below catches before it is used as a column.
        const int amount = model.rows().indexOf(u"valor") + 1;
        const int date = model.rows().indexOf(u"data") + 1;
        QVERIFY(rows > 1 && amount > 0 && date > 0);
        for (int c = 0; c < model.columnCount(); ++c)
            QCOMPARE(sheet.at(1, c + 1).value.toString(),
                     model.headerData(c, Qt::Horizontal, Qt::DisplayRole).toString());
        for (int r = 0; r < rows; ++r) {
            // Row 1 holds the headings, so movement r is in sheet row r + 2: with four movements,
            // rows 2 to 5, and the total in row 6.
            const talus::tests::ReadCell day = sheet.at(r + 2, date);
            QCOMPARE(day.type, QStringLiteral("date"));
            QCOMPARE(day.format, QStringLiteral("dd/mm/yyyy"));
            // The cell holds a real date, so it is written out as the list shows it before the two
            // are compared.
            QCOMPARE(day.value.toDateTime().date().toString(QStringLiteral("dd/MM/yyyy")),
                     model.displayText(r, date - 1));
            const talus::tests::ReadCell value = sheet.at(r + 2, amount);
            QCOMPARE(value.format, QStringLiteral("#,##0.00;(#,##0.00)"));
            // Compared as numbers and not as shown, so a value rounded on its way to the sheet
            // would be noticed.
            QCOMPARE(value.value.toDouble(), model.rows().number(r, amount - 1));
        }
        QCOMPARE(sheet.at(rows + 2, 1).value.toString(), QStringLiteral("Total"));
        QCOMPARE(sheet.at(rows + 2, amount).value.toDouble(), list.total());
        // Formatted in the footer's style, which checks that the stored total and the one the user
        // sees are the same to the cent.
        QVERIFY(list.footerText().endsWith(talus::report::formatNumber(
            sheet.at(rows + 2, amount).value.toDouble(), u"#,0.00;(#,0.00)")));
    }

    // The block's total line is read account after account: the same rows, in the same
    // order, as the one statement over every account gives.
    void blockTotalReadByAccountIsTheWholeListing()
    {
        auto form = newForm(1, true);
        const talus::reports::CashFlowParameters p = printedPeriod();
        const auto target = CashFlowDrillDown::target(
            QStringLiteral("SaldoData2"), QVariant::fromValue(DrillCell()), date2025(3, 1));
        QVERIFY(target);
        // No account number and no name: the selection has to span the accounts, or there would be
        // nothing to join.
        QVERIFY(target->numeroConta.isEmpty() && target->descricaoConta.isEmpty());
        talus::db::Query query;
        QList<QVariantList> byAccount;
        // The first callback receives the columns, which do not matter here; the second is called
        // once per row and keeps the order of arrival.
        talus::reports::MovementListSource::read(
            query, *target, p, [](const QList<talus::db::Column>&) {},
            [&](const QVariantList& row) { byAccount.append(row); });
        talus::db::Query whole;
        // The empty account arguments select every account in one statement, which serves as the
        // reference for rows and order.
        talus::reports::CashFlowQueries::openDetalheConta(whole, p, {}, {}, target->cell.quinzena,
                                                          target->cell.dia);
        QList<QVariantList> expected;
        for (; !whole.eof(); whole.next()) {
            QVariantList row;
            for (int c = 0; c < whole.fieldCount(); ++c)
                row.append(whole.field(c).value());
            expected.append(row);
        }
        // With one row or none, order would prove nothing.
        QVERIFY(expected.size() > 1);
        // A mismatch returns here, before the loop below indexes both lists with the same r.
        QCOMPARE(byAccount.size(), expected.size());
        // A column all null in one account's statement is typed as text there: nulls alike.
        const auto same = [](const QVariantList& a, const QVariantList& b) {
            if (a.size() != b.size())
                return false;
            for (int c = 0; c < a.size(); ++c) {
                // Nulls are matched first and values compared only when both sides have one: a
                // null typed as text and a null typed as a number hold the same nothing, but their
                // types differ.
                if (a.at(c).isNull() != b.at(c).isNull() ||
                    (!a.at(c).isNull() && a.at(c) != b.at(c)))
                    return false;
            }
            return true;
        };
        for (int r = 0; r < expected.size(); ++r)
            QVERIFY2(same(byAccount.at(r), expected.at(r)), qPrintable(QString::number(r)));
    }

    // Stopped at once, the list keeps what it read and says it is incomplete; read to the
    // end, it does not.
    void stoppedListSaysIncomplete()
    {
        auto form = newForm(1, true);
        const auto target = CashFlowDrillDown::target(
            QStringLiteral("SaldoData2"), QVariant::fromValue(DrillCell()), date2025(3, 1));
        QVERIFY(target);
        // A complete list of the same selection, which gives the upper limit for the stopped one.
        TF_DetalheMovimentos whole(*target, printedPeriod(), *form);
        whole.waitUntilRead();
        QVERIFY(!whole.footerText().contains(QStringLiteral("incompleta")));
        TF_DetalheMovimentos stopped(*target, printedPeriod(), *form);
        // Called right after construction, while the list may have read nothing or some rows; how
        // many depends on timing.
        stopped.cancelReading();
        QVERIFY(!stopped.isReading());
        QVERIFY(!stopped.isComplete());
        // Less or equal, because the number of rows read before the stop is not fixed. Even a list
        // stopped with all its rows must say it is incomplete, as it did not see the end.
        QVERIFY(stopped.rowCount() <= whole.rowCount());
        QVERIFY2(stopped.footerText().contains(QStringLiteral("lista incompleta")),
                 qPrintable(stopped.footerText()));
    }

    // The windows the preview opens speak the session's language.
    void windowsFollowTheLanguage_data()
    {
        QTest::addColumn<int>("language");
        // The texts stand in the order in which the test collects them. "Banco", dates and amounts
        // are the same in the three rows: the language changes captions, but neither the line's
        // name in the report nor the number format.
        QTest::addColumn<QStringList>("texts");
        QTest::newRow("Portuguese")
            << 1
            << QStringList{QStringLiteral("Movimentos - Banco - 02/03/2025"),
                           QStringLiteral("&Sair"),
                           QStringLiteral("&Imprime"),
                           QStringLiteral("E&xporta"),
                           QStringLiteral("4 movimento(s)    Total: 11,500.55"),
                           QStringLiteral("Gráfico"),
                           QStringLiteral("Sal&va"),
                           QStringLiteral("02/03/2025|Entradas: 1.00|Saídas: (2.00)|"
                                          "Movimento: (1.00)|Saldo Final: 3.00"),
                           QStringLiteral("Duas saídas indicam o mesmo arquivo %1."),
                           QStringLiteral("&Gráfico")};
        QTest::newRow("Spanish") << 2
                                 << QStringList{
                                        QStringLiteral("Movimientos - Banco - 02/03/2025"),
                                        QStringLiteral("&Salir"),
                                        QStringLiteral("&Imprime"),
                                        QStringLiteral("E&xporta"),
                                        QStringLiteral("4 movimiento(s)    Total: 11,500.55"),
                                        QStringLiteral("Gráfico"),
                                        QStringLiteral("&Guarda"),
                                        QStringLiteral("02/03/2025|Entradas: 1.00|Salidas: (2.00)|"
                                                       "Movimiento: (1.00)|Saldo Final: 3.00"),
                                        QStringLiteral("Dos salidas indican el mismo archivo %1."),
                                        QStringLiteral("&Gráfico")};
        QTest::newRow("English") << 3
                                 << QStringList{
                                        QStringLiteral("Movements - Banco - 02/03/2025"),
                                        QStringLiteral("E&xit"),
                                        QStringLiteral("&Print"),
                                        QStringLiteral("E&xport"),
                                        QStringLiteral("4 movement(s)    Total: 11,500.55"),
                                        QStringLiteral("Chart"),
                                        QStringLiteral("&Save"),
                                        QStringLiteral("02/03/2025|Inflows: 1.00|Outflows: (2.00)|"
                                                       "Net movement: (1.00)|Final balance: 3.00"),
                                        QStringLiteral("Two outputs name the same file %1."),
                                        QStringLiteral("&Chart")};
    }

    void windowsCentredWithinTheScreen_data()
    {
        QTest::addColumn<bool>("chart");
        QTest::newRow("movement list") << false;
        QTest::newRow("chart") << true;
    }

    // Both ask for more than the test's screen has: they take what it has, centred on it.
    void windowsCentredWithinTheScreen()
    {
        QFETCH(bool, chart);
        // Declared before the window, which has the form as parent. The window is then destroyed
        // first and leaves its parent's list of children, so the form does not delete it a second
        // time.
        auto form = newForm(1, true);
        const auto target = CashFlowDrillDown::target(
            QStringLiteral("SaldoData2"), QVariant::fromValue(DrillCell()), date2025(3, 1));
        QVERIFY(target);
        std::unique_ptr<QWidget> window;
        if (chart)
            window = std::make_unique<talus::reports::CashPositionWindow>(
                std::vector<talus::reports::CashPositionDay>{{date2025(3, 2), 100, -200, 300}},
                form.get());
        else
            window =
                std::make_unique<TF_DetalheMovimentos>(*target, printedPeriod(), *form, form.get());
        const QRect available = window->screen()->availableGeometry();
        // A condition on the machine: with 1100 pixels or more the windows would fit at full size,
        // and the test would not show that they shrink.
        QVERIFY2(available.width() < 1100, "the screen is as wide as the windows want");
        window->show();
        // The frame's size and place are settled only once the window system has shown the window.
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        const QRect frame = window->frameGeometry();
        QVERIFY2(available.contains(frame), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                           .arg(frame.x())
                                                           .arg(frame.y())
                                                           .arg(frame.width())
                                                           .arg(frame.height())));
        // Centred, but for the title bar a frame is assumed to have before one is known.
        const QPoint off = frame.center() - available.center();
        QVERIFY2(std::abs(off.x()) <= 2 && std::abs(off.y()) <= 16,
                 qPrintable(QStringLiteral("%1,%2 off the centre").arg(off.x()).arg(off.y())));
        window->close();
    }

    void windowsFollowTheLanguage()
    {
        QFETCH(int, language);
        QFETCH(QStringList, texts);
        talus::i18n::LangDispatcher dispatcher;
        // Set before the form and the windows are built, so that the texts they take while being
        // built are already in this language.
        dispatcher.setActiveLanguage(language);
        auto form = newForm(1, true);
        const talus::reports::CashFlowParameters p = printedPeriod();
        const auto target = CashFlowDrillDown::target(
            QStringLiteral("SaldoData2"), QVariant::fromValue(DrillCell()), date2025(3, 1));
        QVERIFY(target);
        TF_DetalheMovimentos list(*target, p, *form);
        list.waitUntilRead();
        // Finds a button by its object name. The result is used at once, so the name must be one
        // the window has.
        const auto button = [](const QWidget& window, const char* name) {
            return window.findChild<QToolButton*>(QString::fromLatin1(name))->text();
        };
        // The chart's figures are in cents: 100 shows as 1.00 and -200 as (2.00). The movement is
        // their sum, -100 or (1.00), and the final balance 300 shows as 3.00.
        const talus::reports::CashPositionDay day{date2025(3, 2), 100, -200, 300};
        talus::reports::CashPositionWindow chart({day});
        // Texts of open windows are read directly; the last two are looked up by context and
        // source text, which checks the translation without starting a batch or a preview. Line
        // breaks in the day's tip become "|" to keep it on one line in the data.
        const QStringList seen{
            list.windowTitle(), button(list, "B_Sair"), button(list, "B_Imprime"),
            button(list, "B_Exporta"), list.footerText(), chart.windowTitle(),
            button(chart, "B_Salvar"),
            talus::reports::CashPositionChart::dayTip(day).replace(u'\n', u'|'),
            QCoreApplication::translate("ReportBatch", "Duas saídas indicam o mesmo arquivo %1."),
            // The preview's tool (CashFlowPreviewTools).
            QCoreApplication::translate("TF_RFluxoCaixaDiarioRealizado", "&Gráfico")};
        // Back to language 1 before comparing: a failed QCOMPARE returns at once, and the tests
        // after it would otherwise run in the wrong language.
        dispatcher.setActiveLanguage(1);
        QCOMPARE(seen, texts);
    }
};

// Forms, previews and windows need a full QApplication and a screen, real or virtual.
QTEST_MAIN(TestDrillDown)
#include "tst_drilldown.moc"
