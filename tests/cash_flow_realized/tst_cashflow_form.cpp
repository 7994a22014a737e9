/*
 * Runs the realized cash flow form against a small fixture database and compares what the user
 * would see with what the run leaves behind. One database serves the whole class, while each test
 * gets its own harness and form. A test sets dates, companies or species, starts the run by
 * previewAndClose or a tool button, then reads the messages kept by the harness, the report's
 * elements and the rows in clausula_in. Windows that open during a click are answered by timers,
 * which have to be started before that click.
 */
#include "../queries/ErpFixture.h"
#include "../xlsx/XlsxReadBack.h"
#include "FormHarness.h"

#include "framework/U_Preview.h"
#include "framework/U_RelatorioExportar.h"
#include "platform/db/Query.h"
#include "platform/report/Element.h"
#include "platform/report/Report.h"
#include "reports/cash_flow_realized/CashFlowRun.h"
#include "reports/cash_flow_realized/ui/CashFlowSearch.h"
#include "reports/cash_flow_realized/ui/NullableDateEdit.h"
#include "reports/cash_flow_realized/ui/U_RFluxoCaixaDiarioRealizado.h"
#include "search/C_PesquisaGlobal5.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using talus::dialogs::MessageKind;
using talus::reports::NullableDateEdit;
using talus::reports::TF_RFluxoCaixaDiarioRealizado;

namespace {
// Company 5 joins the fixture's 1, 2 and 123 (3 is not permitted); movements of company 1 on
// three days of March 2025.
QString formRows()
{
    // Day numbers count on from 1 March and may run past the month: day(33) is 33 - 31 = 2 April
    // and day(51) is 20 April. The March and April rows must stay apart, because setMarch() ends
    // on 31 March and so keeps title 77, which stops a run, out of the ordinary tests.
    return QStringLiteral("INSERT INTO empresa (codigo_empresa, razao_social, uf)"
                          " VALUES (5, 'Épsilon Logística', 'SC');\n"
                          "INSERT INTO usuario_empresa VALUES ('TALUS', 5);\n") +
           account(900, 1, QStringLiteral("12345"), QStringLiteral("6"),
                   QStringLiteral("Conta Movimento"), QStringLiteral("1000.00")) +
           receipt(1, day(3), QStringLiteral("1000.00"), QStringLiteral("R"),
                   QStringLiteral("101")) +
           accountLine(2, 900, day(5), QStringLiteral("300.00"), 2, QStringLiteral("201")) +
           receipt(3, day(20), QStringLiteral("80.00"), QStringLiteral("R"), QStringLiteral("102"),
                   5, 5) +
           // April: a receipt on the 2nd, and on the 20th a payment of a title of value zero
           // with a cost allocation, which cannot be split.
           receipt(4, day(33), QStringLiteral("40.00"), QStringLiteral("R"),
                   QStringLiteral("101")) +
           payment(77, day(51), QStringLiteral("25.00"), QStringLiteral("0.00"),
                   QStringLiteral("P"), {QStringLiteral("201:0.00")});
}

// Reads back the company codes the last run recorded under key 1. Sorting by rowid gives a fixed
// order to compare with the memo's lines, and repeated codes stay visible because nothing is
// grouped.
QList<double> clausulaIn()
{
    talus::db::Query query;
    query.sql().append(
        QStringLiteral("select numero from talus.clausula_in where chave = 1 order by rowid"));
    query.open();
    QList<double> numbers;
    for (query.first(); !query.eof(); query.next())
        numbers.append(query.field(0).asFloat());
    return numbers;
}

// Returns the text of a report element as the last run left it. The "(missing)" marker keeps an
// element that is not in the report apart from one whose text is empty.
QString reportLabel(TF_RFluxoCaixaDiarioRealizado& form, const QString& name)
{
    talus::report::Element* element = form.ppReport().findElement(name);
    return element ? element->text() : QStringLiteral("(missing)");
}

// Leaves a field the way a person does: the focus moves on to another field.
void leave(QWidget* field, QWidget* next)
{
    // The field must really hold the focus before it can lose it, otherwise no exit handling would
    // run. QTRY_VERIFY returns only from this helper when it fails, so the calling test goes on
    // and has to check the result itself.
    field->setFocus();
    QTRY_VERIFY(field->hasFocus());
    next->setFocus();
}
} // namespace

// The report form driven headless over a small fixture: defaults, coupling, checks with their
// messages and focus, the company list and header, and the run's two ends.
class TestCashFlowForm : public QObject
{
    Q_OBJECT
private:
    // Declared in the order they are built, since members are destroyed in reverse: the form goes
    // first, then the harness, then the database.
    std::unique_ptr<ErpFixture> m_erp;
    std::unique_ptr<FormHarness> m_harness;
    std::unique_ptr<TF_RFluxoCaixaDiarioRealizado> m_form;

    // March 2025, which holds the fixture's movements.
    void setMarch()
    {
        // The numbers in the names do not follow the order on the form: 1 is the start date, 3 the
        // end date and 2 the base date. All three are set because a fresh form starts from today,
        // which would miss the fixture's rows.
        m_form->AdrockDateTimeEdit1->setDate(march(1));
        m_form->AdrockDateTimeEdit3->setDate(march(31));
        m_form->AdrockDateTimeEdit2->setDate(march(31));
    }

private slots:
    // The database is loaded once for all tests, so the contents of clausula_in outlast a single
    // test. Expectations on that table hold only after the test has started a run of its own.
    void initTestCase() { m_erp = std::make_unique<ErpFixture>(formRows()); }

    // Qt Test calls this before every test function and every data row, so messages and errors
    // start empty and a row cannot inherit dates or companies from the one before.
    void init()
    {
        m_harness = std::make_unique<FormHarness>();
        m_form = m_harness->showForm();
    }

    void cleanup()
    {
        // The form is released before the harness that showed it, the reverse of init().
        m_form.reset();
        m_harness.reset();
    }

    void cleanupTestCase() { m_erp.reset(); }

    void freshFormDefaults()
    {
        // The default dates are relative to the current day, so they are compared with today:
        // start and base date today, end date 30 days later.
        const QDate today = QDate::currentDate();
        QCOMPARE(m_form->windowTitle(), QStringLiteral("Relatório Fluxo de Caixa Realizado"));
        QCOMPARE(m_form->DBLookupComboBox2->currentText(), QStringLiteral("<Todas>"));
        // Key 0 stands for all companies, matching the "<Todas>" entry.
        QCOMPARE(m_form->localCompanyKey(), 0);
        // The permitted companies, by display name.
        QCOMPARE(m_form->DBLookupComboBox2->count(), 5);
        QVERIFY(m_form->DBLookupComboBox2->findText(QStringLiteral("( 01) Alfa Comércio Ltda")) >=
                0);
        QVERIFY(m_form->mmEmpresa->toPlainText().isEmpty());
        QCOMPARE(m_form->lblEmpresa->text(), QStringLiteral("<Todas>"));
        QCOMPARE(m_form->edEspecie->text(), QStringLiteral("0"));
        QCOMPARE(m_form->Label9->text(), QStringLiteral("< Todas >"));
        QCOMPARE(m_form->AdrockDateTimeEdit1->date(), today);
        QCOMPARE(m_form->AdrockDateTimeEdit3->date(), today.addDays(30));
        QCOMPARE(m_form->AdrockDateTimeEdit2->date(), today);
        QCOMPARE(m_form->formatIndex(), 0);
        QVERIFY(m_form->cbVisualizaValoresPorData->isEnabled());
        QVERIFY(!m_form->cbVisualizaValoresPorData->isChecked());
        QCOMPARE(m_form->cbVisualizaValoresPorData->text(),
                 QStringLiteral(" Visualiza Valores por Data"));
    }

    // Choosing the analytic format ticks the day columns box and locks it. Going back to synthetic
    // unlocks it and also clears the tick, so a choice made earlier is not restored.
    void analyticAlwaysPrintsDayColumns()
    {
        auto* sintetico = m_form->findChild<QRadioButton*>(QStringLiteral("rbSintetico"));
        auto* analitico = m_form->findChild<QRadioButton*>(QStringLiteral("rbAnalitico"));
        QCOMPARE(analitico->text(), QStringLiteral("Analítico"));
        // Cleared first, so the tick seen after the click can only come from the change of format.
        m_form->cbVisualizaValoresPorData->setChecked(false);
        QTest::mouseClick(analitico, Qt::LeftButton);
        QVERIFY(m_form->cbVisualizaValoresPorData->isChecked());
        QVERIFY(!m_form->cbVisualizaValoresPorData->isEnabled());
        QTest::mouseClick(sintetico, Qt::LeftButton);
        QVERIFY(!m_form->cbVisualizaValoresPorData->isChecked());
        QVERIFY(m_form->cbVisualizaValoresPorData->isEnabled());
        // Chosen in synthetic, the columns stay until the format changes.
        m_form->cbVisualizaValoresPorData->setChecked(true);
        QVERIFY(m_form->cbVisualizaValoresPorData->isChecked());
    }

    // Each row gives the memo's text, the expected header, the codes expected in clausula_in and
    // the form's Empresa. Empresa holds the first code, or 0 when no company is named: "1\n5"
    // records 1 and 5 and leaves Empresa at 1. Repeats are not merged, so "1\n1" counts as a list
    // of two and prints codes, not the display name.
    void companyListAndHeader_data()
    {
        QTest::addColumn<QString>("lines");
        QTest::addColumn<QString>("header");
        QTest::addColumn<QList<double>>("recorded");
        QTest::addColumn<int>("empresa");
        QTest::newRow("one company: its display name")
            << QStringLiteral("1") << QStringLiteral("( 01) Alfa Comércio Ltda") << QList<double>{1}
            << 1;
        QTest::newRow("two companies: their codes")
            << QStringLiteral("1\n5") << QStringLiteral("1 - 5") << QList<double>{1, 5} << 1;
        QTest::newRow("the same company twice")
            << QStringLiteral("1\n1") << QStringLiteral("1 - 1") << QList<double>{1, 1} << 1;
        QTest::newRow("blank lines are skipped")
            << QStringLiteral("\n1\n   \n5\n") << QStringLiteral("1 - 5") << QList<double>{1, 5}
            << 1;
        QTest::newRow("blank lines only: all companies")
            << QStringLiteral("\n   \n") << QStringLiteral("<Todas>") << QList<double>{} << 0;
    }

    // Follows one company list through the whole run: the header kept by the form, the label in
    // the report, the text on the first page and the recorded codes must agree.
    void companyListAndHeader()
    {
        QFETCH(QString, lines);
        QFETCH(QString, header);
        QFETCH(QList<double>, recorded);
        QFETCH(int, empresa);
        setMarch();
        m_form->mmEmpresa->setPlainText(lines);
        QVERIFY(FormHarness::previewAndClose(*m_form));
        QCOMPARE(m_harness->errors, QStringList());
        QCOMPARE(m_form->EmpresasCabecalho, header);
        QCOMPARE(reportLabel(*m_form, QStringLiteral("ppLbl_DescricaoEmpresaAnalitico")), header);
        QCOMPARE(m_form->Empresa, empresa);
        QCOMPARE(clausulaIn(), recorded);
        QVERIFY(m_form->ppReport().pages().front().findText(header));
        // The run object stays available after the preview closes, but its table must be closed by
        // then.
        QVERIFY(m_form->run() && !m_form->run()->table().isOpen());
    }

    // Lines are recorded one at a time as they are checked. With 1, 3 and 5 the run records 1,
    // stops at 3 and does not reach 5, which is why the table holds just 1 afterwards.
    void unknownCompanyStopsTheRun()
    {
        setMarch();
        m_form->mmEmpresa->setPlainText(QStringLiteral("1\n3\n5"));
        QVERIFY(!FormHarness::previewAndClose(*m_form));
        QCOMPARE(m_harness->messages(MessageKind::Error),
                 QStringList{QStringLiteral("Empresa (3) não cadastrada!")});
        QTRY_VERIFY(m_form->mmEmpresa->hasFocus());
        // What was recorded before the unknown line stays until the next run.
        QCOMPARE(clausulaIn(), QList<double>{1});
        QCOMPARE(m_form->ppReport().pageCount(), 0);
    }

    void companyLineThatIsNoNumberIsNamed()
    {
        setMarch();
        m_form->mmEmpresa->setPlainText(QStringLiteral("1\n\nabc"));
        QVERIFY(!FormHarness::previewAndClose(*m_form));
        QCOMPARE(
            m_harness->messages(MessageKind::Error),
            QStringList{QStringLiteral("Empresa: a linha 3 (\"abc\") não é um código numérico.")});
        // The bad text has to be caught as a message for the user. A failed conversion that
        // surfaced as an error would land in this list instead.
        QCOMPARE(m_harness->errors, QStringList());
        QTRY_VERIFY(m_form->mmEmpresa->hasFocus());
        QCOMPARE(m_form->mmEmpresa->textCursor().blockNumber(), 2);
    }

    void titleOfValueZeroStopsTheRun_data()
    {
        // Title 77 is paid on 20 April. A start of march(45), 14 April, is 6 days earlier and puts
        // it in the first fortnight. A start of march(32), 1 April, is 19 days earlier, so the
        // first fortnight holds only the receipt of 2 April and the title comes in a later one.
        QTest::addColumn<QDate>("start");
        QTest::newRow("in the first fortnight") << march(45);
        QTest::newRow("in a later fortnight") << march(32);
    }

    // The payment would vanish from the report: the run stops with the database's error
    // naming the title, whichever fortnight holds it, and the next run works.
    void titleOfValueZeroStopsTheRun()
    {
        QFETCH(QDate, start);
        m_form->AdrockDateTimeEdit1->setDate(start);
        // march(61) is 61 - 31 = 30 April, so both starting dates give a period that contains the
        // title.
        m_form->AdrockDateTimeEdit3->setDate(march(61));
        m_form->AdrockDateTimeEdit2->setDate(march(61));
        // A later fortnight is read while the preview generates: the error reaches the
        // handler from there, and the preview is closed as a user would.
        QTimer poll;
        // Runs inside the event loop of the open preview. It closes the window only once the error
        // has been noted and generation has ended. If no preview is open there is nothing to
        // close, and the click returns by itself.
        connect(&poll, &QTimer::timeout, [&] {
            talus::framework::TF_Preview* preview = talus::framework::F_Preview;
            if (!m_harness->errors.isEmpty() && preview && preview->isVisible() &&
                !m_form->ppReport().isGenerating())
                preview->close();
        });
        poll.start(10);
        clickToolButton(*m_form, QStringLiteral("B_Visualiza"));
        poll.stop();
        // Exactly one error: the failure must not be reported again for further pages or
        // fortnights.
        QCOMPARE(m_harness->errors.size(), 1);
        QVERIFY2(m_harness->errors.first().contains(QStringLiteral(
                     "O título a pagar 77 da empresa 1 tem valor zero e rateio de custo")),
                 qPrintable(m_harness->errors.first()));
        // Waits for the global pointer to become null, since it need not be cleared at the moment
        // the window closes. The second run below should start with no preview left over.
        QTRY_VERIFY(!talus::framework::F_Preview);

        // The first run's error is dropped so that the later comparison speaks for the March run
        // alone, on the same form that has just failed.
        m_harness->errors.clear();
        setMarch();
        QVERIFY(FormHarness::previewAndClose(*m_form));
        QCOMPARE(m_harness->errors, QStringList());
    }

    // Zero and an empty field both mean all species. Text that is not a number must not be taken
    // as zero, or "abc" would silently select everything. A refused entry leaves the description
    // empty.
    void speciesCheck_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("error"); // empty: accepted
        QTest::newRow("a known species")
            << QStringLiteral("1") << QStringLiteral("Duplicata") << QString();
        QTest::newRow("zero: all")
            << QStringLiteral("0") << QStringLiteral("< Todas >") << QString();
        QTest::newRow("empty: all") << QString() << QStringLiteral("< Todas >") << QString();
        QTest::newRow("letters: named, not all")
            << QStringLiteral("abc") << QString()
            << QStringLiteral("Espécie: \"abc\" não é um código numérico.");
        QTest::newRow("unknown number")
            << QStringLiteral("99") << QString() << QStringLiteral("Espécie inválida !");
    }

    void speciesCheck()
    {
        QFETCH(QString, typed);
        QFETCH(QString, description);
        QFETCH(QString, error);
        const bool refused = !error.isEmpty();
        // The species is checked when the field loses the focus, so the test waits until the field
        // has it before typing and moving on.
        m_form->edEspecie->setFocus();
        QTRY_VERIFY(m_form->edEspecie->hasFocus());
        m_form->edEspecie->setText(typed);
        m_form->AdrockDateTimeEdit1->setFocus();
        QCOMPARE(m_form->Label9->text(), description);
        // Refused as the run's other checks are: a box, the focus back on the field.
        QCOMPARE(m_harness->messages(MessageKind::Error),
                 refused ? QStringList{error} : QStringList());
        QCOMPARE(m_harness->errors, QStringList());
        // Polled because a refused entry gets the focus back after the message. For an accepted
        // entry the focus stays on the start date.
        QTRY_COMPARE(m_form->edEspecie->hasFocus(), refused);
        if (!refused)
            return;
        // The run cannot start while the species stays wrong.
        m_harness->clear();
        // With a valid period set, the wrong species is the only thing that can stop this run.
        setMarch();
        QVERIFY(!FormHarness::previewAndClose(*m_form));
        QCOMPARE(m_harness->messages(MessageKind::Error), QStringList{error});
        QCOMPARE(m_form->ppReport().pageCount(), 0);
    }

    // The start date is checked before the end date, so with both empty only the start is
    // reported. When the end is before the start, as with 10 and 9 March, the focus goes to the
    // start date.
    void periodCheck_data()
    {
        QTest::addColumn<QDate>("start");
        QTest::addColumn<QDate>("end");
        QTest::addColumn<QString>("warning");
        QTest::addColumn<QString>("focused");
        QTest::newRow("no start") << QDate() << march(31)
                                  << QStringLiteral("ATENÇÃO: É necessário informar a data inicial")
                                  << QStringLiteral("AdrockDateTimeEdit1");
        QTest::newRow("no end") << march(1) << QDate()
                                << QStringLiteral("ATENÇÃO: É necessário informar a data final")
                                << QStringLiteral("AdrockDateTimeEdit3");
        QTest::newRow("no dates at all")
            << QDate() << QDate() << QStringLiteral("ATENÇÃO: É necessário informar a data inicial")
            << QStringLiteral("AdrockDateTimeEdit1");
        QTest::newRow("end before start")
            << march(10) << march(9)
            << QStringLiteral("ATENÇÃO: A data final deve ser maior ou igual a data inicial")
            << QStringLiteral("AdrockDateTimeEdit1");
    }

    void periodCheck()
    {
        QFETCH(QDate, start);
        QFETCH(QDate, end);
        QFETCH(QString, warning);
        QFETCH(QString, focused);
        // Gives the base date a valid value too, so only the two dates of the data row can cause a
        // warning.
        setMarch();
        m_form->AdrockDateTimeEdit1->setDate(start);
        m_form->AdrockDateTimeEdit3->setDate(end);
        QVERIFY(!FormHarness::previewAndClose(*m_form));
        QCOMPARE(m_harness->messages(MessageKind::Warning), QStringList{warning});
        QCOMPARE(m_harness->errors, QStringList());
        QTRY_COMPARE(QApplication::focusWidget()->objectName(), focused);
    }

    // A date that is typed but impossible is named in the warning, unlike an empty one. The text
    // is quoted as the field shows it, so a lone "3" appears with the unfilled places of the mask:
    // "3_/__/____". The base date is covered as well, although leaving it empty is not refused.
    void impossibleDateIsNamed_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("warning");
        QTest::newRow("start on 31 February")
            << QStringLiteral("AdrockDateTimeEdit1") << QStringLiteral("31/02/2026")
            << QStringLiteral("ATENÇÃO: A data inicial informada (31/02/2026) não existe.");
        QTest::newRow("end in month 13")
            << QStringLiteral("AdrockDateTimeEdit3") << QStringLiteral("01/13/2025")
            << QStringLiteral("ATENÇÃO: A data final informada (01/13/2025) não existe.");
        QTest::newRow("base date half typed")
            << QStringLiteral("AdrockDateTimeEdit2") << QStringLiteral("3")
            << QStringLiteral("ATENÇÃO: A data base informada (3_/__/____) não existe.");
    }

    void impossibleDateIsNamed()
    {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, warning);
        setMarch();
        auto* edit = m_form->findChild<NullableDateEdit*>(field);
        QVERIFY(edit);
        edit->clear();
        edit->setText(typed);
        QVERIFY(!FormHarness::previewAndClose(*m_form));
        QCOMPARE(m_harness->messages(MessageKind::Warning), QStringList{warning});
        QCOMPARE(m_harness->errors, QStringList());
        QTRY_COMPARE(QApplication::focusWidget()->objectName(), field);
    }

    // Start and end on the same day are a valid period, the boundary of the "end before start"
    // check. 3 March holds the receipt of 1000.00, so the page has an amount to find, written with
    // either style of separators.
    void oneDayPeriodRuns()
    {
        m_form->AdrockDateTimeEdit1->setDate(march(3));
        m_form->AdrockDateTimeEdit3->setDate(march(3));
        m_form->AdrockDateTimeEdit2->setDate(march(3));
        QVERIFY(FormHarness::previewAndClose(*m_form));
        QCOMPARE(m_harness->messages(MessageKind::Warning), QStringList());
        QVERIFY(m_form->ppReport().pages().front().findText(QStringLiteral("1,000.00")) ||
                m_form->ppReport().pages().front().findText(QStringLiteral("1.000,00")));
    }

    // These periods pass the date checks but select nothing. March has movements on the 3rd, 5th
    // and 20th, yet a base date of 1 February, or none at all, leaves no row to print.
    void noDataWarnsWithoutPreview_data()
    {
        QTest::addColumn<QDate>("start");
        QTest::addColumn<QDate>("end");
        QTest::addColumn<QDate>("base");
        QTest::newRow("nothing moved in the period")
            << QDate(2025, 6, 1) << QDate(2025, 6, 30) << QDate(2025, 6, 30);
        QTest::newRow("base date before the start") << march(1) << march(31) << QDate(2025, 2, 1);
        QTest::newRow("no base date") << march(1) << march(31) << QDate();
    }

    void noDataWarnsWithoutPreview()
    {
        QFETCH(QDate, start);
        QFETCH(QDate, end);
        QFETCH(QDate, base);
        m_form->AdrockDateTimeEdit1->setDate(start);
        m_form->AdrockDateTimeEdit3->setDate(end);
        m_form->AdrockDateTimeEdit2->setDate(base);
        // The timer samples during the click and the flag keeps any sighting, so a preview that
        // opened and closed again before the click returned would still be noticed by most
        // chances.
        bool previewSeen = false;
        QTimer watch;
        connect(&watch, &QTimer::timeout,
                [&] { previewSeen |= bool(talus::framework::F_Preview); });
        watch.start(5);
        clickToolButton(*m_form, QStringLiteral("B_Visualiza"));
        QCOMPARE(m_harness->messages(MessageKind::Warning),
                 QStringList{QStringLiteral(
                     "Não existem dados para serem impressos com os parâmetros informados.!")});
        QVERIFY(!previewSeen);
        QVERIFY(!talus::framework::F_Preview);
        QCOMPARE(m_form->ppReport().pageCount(), 0);
        // Unlike a refused period, this run did start, so its object exists. Its table must be
        // closed even though nothing was printed.
        QVERIFY(m_form->run() && !m_form->run()->table().isOpen());
    }

    void printButtonRunsTheSameChecksThenPrints()
    {
        // The print dialog is answered with a refusal, so the test counts how often it is offered
        // without printing anything.
        m_harness->dialogs().setPrintDialogAccepted(false);
        m_form->AdrockDateTimeEdit1->setDate(QDate());
        clickToolButton(*m_form, QStringLiteral("B_Imprime"));
        QCOMPARE(m_harness->messages(MessageKind::Warning),
                 QStringList{QStringLiteral("ATENÇÃO: É necessário informar a data inicial")});
        // A refused period must stop before the print dialog. With March set, the second click
        // brings the count from 0 to 1.
        QCOMPARE(m_harness->dialogs().printDialogCount(), 0);
        setMarch();
        clickToolButton(*m_form, QStringLiteral("B_Imprime"));
        QCOMPARE(m_harness->dialogs().printDialogCount(), 1);
        QVERIFY(!talus::framework::F_Preview);
    }

    // "Exportar" runs the report with the same checks and opens the export dialog, which
    // offers the report as printed beside the rows and the PDF.
    void exportButtonOffersTheReportAsPrinted()
    {
        auto* exportar = m_form->findChild<QToolButton*>(QStringLiteral("B_Exportar"));
        QVERIFY(exportar && exportar->isVisible());
        m_form->AdrockDateTimeEdit1->setDate(QDate());
        exportar->click();
        QCOMPARE(m_harness->messages(MessageKind::Warning),
                 QStringList{QStringLiteral("ATENÇÃO: É necessário informar a data inicial")});
        QVERIFY(!talus::framework::F_RelatorioExportar);
        setMarch();
        // The directory is removed when this object goes out of scope, so it has to live until the
        // workbook has been read back.
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("impresso.xlsx"));
        QStringList formats;
        m_harness->dialogs().queueAnswer(talus::dialogs::Answer::No); // no spreadsheet program
        QTimer poll;
        poll.setInterval(10);
        // Fills in the export dialog while the click on B_Exportar is still waiting for it. Until
        // the dialog is visible each tick returns without doing anything.
        connect(&poll, &QTimer::timeout, [&] {
            auto* dialog = talus::framework::F_RelatorioExportar;
            if (!dialog || !dialog->isVisible())
                return;
            // Stopped before the dialog is used, because the export may process events and a
            // further tick would then enter this code a second time.
            poll.stop();
            auto* format = dialog->findChild<QComboBox*>(QStringLiteral("cxComboFormaExportar"));
            for (int i = 0; i < format->count(); ++i)
                formats.append(format->itemText(i));
            // Index 2 is the third choice, "Relatório como impresso". The list is collected here
            // and compared only after the dialog has closed.
            format->setCurrentIndex(2);
            dialog->findChild<QLineEdit*>(QStringLiteral("caminho"))->setText(file);
            dialog->findChild<QToolButton*>(QStringLiteral("B_Localiza"))->click();
            dialog->close();
        });
        poll.start();
        exportar->click();
        poll.stop();
        QCOMPARE(m_harness->errors, QStringList());
        QCOMPARE(formats.size(), 3);
        QCOMPARE(formats.at(2), QStringLiteral("Relatório como impresso"));
        const QList<talus::tests::ReadSheet> sheets = talus::tests::readXlsx(file);
        QCOMPARE(sheets.size(), 1);
        // A dated column per day of March after the descriptions.
        QVERIFY(sheets.first().has(1, 32));
        QVERIFY(!sheets.first().has(1, 33));
        QCOMPARE(sheets.first().at(1, 2).value.toDateTime().date(), march(1));
    }

    // Return means different things in the two fields: in the memo it starts a new line and keeps
    // the focus, in the species field it moves on to the start date.
    void keysInTheMemoAndTheSpeciesEdit()
    {
        m_form->mmEmpresa->setFocus();
        QTRY_VERIFY(m_form->mmEmpresa->hasFocus());
        QTest::keyClicks(m_form->mmEmpresa, QStringLiteral("1"));
        QTest::keyClick(m_form->mmEmpresa, Qt::Key_Return);
        QTest::keyClicks(m_form->mmEmpresa, QStringLiteral("5"));
        QCOMPARE(m_form->mmEmpresa->toPlainText(), QStringLiteral("1\n5"));
        QVERIFY(m_form->mmEmpresa->hasFocus());
        // Leaving the memo with text in it clears the "<Todas>" beside it.
        leave(m_form->mmEmpresa, m_form->edEspecie);
        QCOMPARE(m_form->lblEmpresa->text(), QString());
        QTRY_VERIFY(m_form->edEspecie->hasFocus());
        QTest::keyClick(m_form->edEspecie, Qt::Key_Return);
        QTRY_VERIFY(m_form->AdrockDateTimeEdit1->hasFocus());
    }

    void f3OpensTheCompanySearch()
    {
        m_form->mmEmpresa->setFocus();
        QTRY_VERIFY(m_form->mmEmpresa->hasFocus());
        QStringList offered;
        // Queued before the key press, because the search opens and is answered while keyClick is
        // still running. The comparison right after it relies on the list being filled by then.
        QTimer::singleShot(0, this, [&] {
            QTRY_VERIFY(talus::search::F_PesquisaGlobal5->isVisible());
            talus::db::Query& rows = talus::search::F_PesquisaGlobal5->Query;
            for (rows.first(); !rows.eof(); rows.next())
                offered.append(rows.field(1).asString());
            rows.first(); // the first by name: company 1
            talus::search::F_PesquisaGlobal5->accept();
        });
        QTest::keyClick(m_form->mmEmpresa, Qt::Key_F3);
        // Company 3 is missing because it is not permitted. The code has room for two digits, so
        // company 123 shows as ###, and its row comes last even though Delta would precede Épsilon
        // by name alone.
        QCOMPARE(offered, QStringList({QStringLiteral(" 01 - Alfa Comércio Ltda"),
                                       QStringLiteral(" 02 - Beta Indústria S.A."),
                                       QStringLiteral(" 05 - Épsilon Logística"),
                                       QStringLiteral("### - Delta Cento e Vinte e Três")}));
        QCOMPARE(m_form->mmEmpresa->toPlainText(), QStringLiteral("1"));
        // Picking a company clears the "<Todas>" label just as typing one and leaving the memo
        // does.
        QCOMPARE(m_form->lblEmpresa->text(), QString());
        // Cancelled: nothing changes.
        QTimer::singleShot(0, this, [] {
            QTRY_VERIFY(talus::search::F_PesquisaGlobal5->isVisible());
            talus::search::F_PesquisaGlobal5->reject();
        });
        QTest::keyClick(m_form->mmEmpresa, Qt::Key_F3);
        QCOMPARE(m_form->mmEmpresa->toPlainText(), QStringLiteral("1"));
    }

    // Accepting the search takes the query's current row, so the cursor is moved to the wanted
    // species first. Both the code and its description must be filled in without the test moving
    // the focus away.
    void f3OpensTheSpeciesSearch()
    {
        m_form->edEspecie->setFocus();
        QTRY_VERIFY(m_form->edEspecie->hasFocus());
        QTimer::singleShot(0, this, [] {
            QTRY_VERIFY(talus::search::F_PesquisaGlobal5->isVisible());
            talus::db::Query& rows = talus::search::F_PesquisaGlobal5->Query;
            rows.last(); // by description: "Duplicata" after "Boleto"
            talus::search::F_PesquisaGlobal5->accept();
        });
        QTest::keyClick(m_form->edEspecie, Qt::Key_F3);
        QCOMPARE(m_form->edEspecie->text(), QStringLiteral("1"));
        QCOMPARE(m_form->Label9->text(), QStringLiteral("Duplicata"));
    }
};

// QTEST_MAIN creates the QApplication the widgets need and runs the private slots in the order
// they are declared. The moc include has to come after the class, since a Q_OBJECT class defined
// in a source file needs its generated code in the same file.
QTEST_MAIN(TestCashFlowForm)
#include "tst_cashflow_form.moc"
