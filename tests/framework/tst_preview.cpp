/*
 * Drives the print preview window from outside, with simulated keys, clicks and wheel turns, and
 * checks which page, zoom and status text it then shows. A generated statement of several pages
 * supplies the report, and most tests hand it to runPreview, which opens the window, runs the
 * test's check inside the window's event loop and closes the window. Tests that watch pages being
 * made connect to the viewer's statusChanged signal before the window opens, as generation may be
 * over by the time the check runs. The rules for keys and zoom steps are also tested as plain
 * functions, from tables of rows without a window. Errors raised while the window runs end up in a
 * list the tests compare, and dialogs go to a scripted service shared by the whole run.
 */
#include "framework/NumEdit.h"
#include "framework/PageViewer.h"
#include "framework/PreviewKeys.h"
#include "framework/PreviewZoom.h"
#include "framework/U_Preview.h"
#include "platform/app/Application.h"
#include "platform/app/Error.h"
#include "platform/dialogs/ScriptedDialogService.h"
#include "platform/report/DataPipeline.h"
#include "platform/report/Report.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPrinter>
#include <QProcess>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWheelEvent>

#include <functional>

using namespace talus;
using namespace talus::framework;
using report::Report;

namespace {

// A bank statement laid out as the cash flow reports are: a page header with the page count,
// one group per account with its total, and enough rows for several portrait pages.
constexpr char layout[] = R"json({
  "name": "rptExtrato",
  "documentName": "Extrato de teste",
  "page": { "size": "A4", "orientation": "portrait",
            "margins": { "left": 10, "top": 10, "right": 10, "bottom": 10 } },
  "font": { "family": "Arial", "size": 8 },
  "pageHeader": { "name": "bndCabecalho", "height": 24, "elements": [
    { "type": "label", "name": "lblEmpresa", "x": 0, "y": 0, "width": 120, "height": 5,
      "text": "TALUS - Sistemas Corporativos", "font": { "size": 9, "bold": true } },
    { "type": "systemVariable", "name": "varPagina", "x": 130, "y": 0, "width": 60,
      "height": 5, "variable": "pageSet", "text": "Página %1 de %2", "align": "right",
      "anchor": "right" },
    { "type": "label", "name": "lblTitulo", "x": 0, "y": 6, "width": 190, "height": 8,
      "text": "Extrato de Movimentos", "font": { "size": 14, "bold": true },
      "align": "center", "anchor": "both" },
    { "type": "line", "name": "linTopo", "x": 0, "y": 16, "width": 190, "height": 0,
      "penWidth": 1, "anchor": "both" },
    { "type": "label", "name": "lblData", "x": 0, "y": 18, "width": 20, "height": 5,
      "text": "Data", "font": { "bold": true } },
    { "type": "label", "name": "lblHistorico", "x": 24, "y": 18, "width": 100, "height": 5,
      "text": "Histórico", "font": { "bold": true } },
    { "type": "label", "name": "lblValor", "x": 150, "y": 18, "width": 40, "height": 5,
      "text": "Valor", "align": "right", "anchor": "right", "font": { "bold": true } } ] },
  "groups": [ { "name": "grpConta", "field": "CONTA", "reprintHeader": true,
    "header": { "name": "bndContaCabecalho", "height": 8, "elements": [
      { "type": "shape", "name": "shpConta", "x": 0, "y": 1, "width": 190, "height": 6,
        "background": "#D8D8D8", "penWidth": 0, "anchor": "both" },
      { "type": "dbText", "name": "txtConta", "x": 2, "y": 1.5, "width": 120, "height": 5,
        "field": "CONTA", "font": { "size": 9, "bold": true } } ] },
    "footer": { "name": "bndContaRodape", "height": 9, "elements": [
      { "type": "line", "name": "linTotal", "x": 130, "y": 0.5, "width": 60, "height": 0,
        "penWidth": 0.5, "anchor": "right" },
      { "type": "label", "name": "lblTotal", "x": 90, "y": 2, "width": 40, "height": 5,
        "text": "Total da conta", "font": { "bold": true } },
      { "type": "sum", "name": "sumConta", "x": 150, "y": 2, "width": 40, "height": 5,
        "field": "VALOR", "format": "#,0.00;(#,0.00)", "blankWhenZero": true,
        "align": "right", "anchor": "right", "font": { "bold": true } } ] } } ],
  "detail": { "name": "bndDetalhe", "height": 5, "elements": [
    { "type": "dbText", "name": "txtData", "x": 0, "y": 0.5, "width": 20, "height": 4,
      "field": "DATA", "format": "dd/MM/yyyy" },
    { "type": "dbText", "name": "txtHistorico", "x": 24, "y": 0.5, "width": 120,
      "height": 4, "field": "HISTORICO" },
    { "type": "dbText", "name": "txtValor", "x": 150, "y": 0.5, "width": 40, "height": 4,
      "field": "VALOR", "format": "#,0.00;(#,0.00)", "align": "right", "anchor": "right" } ] },
  "pageFooter": { "name": "bndRodape", "height": 8, "elements": [
    { "type": "line", "name": "linRodape", "x": 0, "y": 1, "width": 190, "height": 0,
      "penWidth": 0.5, "anchor": "both" },
    { "type": "systemVariable", "name": "varEmissao", "x": 0, "y": 2, "width": 60,
      "height": 5, "variable": "date" } ] }
})json";

// Builds a report together with the rows it prints, and counts how often it is generated. The hook
// set in the constructor captures this, so the object must stay where it was built for as long as
// the report can run.
struct StatementReport
{
    // The column names are the link to the layout: its elements and its group refer to CONTA,
    // DATA, HISTORICO and VALOR by name, and appendRow gives the values in this same order.
    // Declared before the report, the rows are destroyed after it, so the pointer given to
    // setPipeline stays valid for the report's whole life.
    report::MemoryPipeline rows{QStringLiteral("Movimentos"),
                                {QStringLiteral("CONTA"), QStringLiteral("DATA"),
                                 QStringLiteral("HISTORICO"), QStringLiteral("VALOR")}};
    std::unique_ptr<Report> report = Report::fromJson(QByteArray(layout), u"extrato"_qs);
    // Counts the calls of the before-print hook. Tests compare it to tell a new generation from
    // pages that were merely scrolled, zoomed or printed again.
    int generations = 0;

    // 300 rows are enough for the tests that need at least six pages. Rows of height 5 take 1500,
    // while an A4 page of 297 keeps 245 after the two margins of 10, the header of 24 and the
    // footer of 8, so the rows alone need more than six pages. A smaller count would also break
    // the tests that act while page 3 is being made.
    explicit StatementReport(int rowCount = 300)
    {
        const QStringList accounts = {u"001 - Banco do Brasil c/c 12.345-6"_qs,
                                      u"104 - Caixa Econômica c/c 9.876-0"_qs,
                                      u"237 - Bradesco c/c 55.001-2"_qs};
        const QStringList histories = {u"Recebimento de duplicata"_qs, u"Pagamento a fornecedor"_qs,
                                       u"Tarifa bancária"_qs, u"Transferência entre contas"_qs,
                                       u"Depósito em cheque"_qs};
        const QDate start(2024, 3, 1);
        for (int row = 0; row < rowCount; ++row) {
            // Splits the rows into three consecutive blocks, which keeps the rows of one account
            // together for the layout's group on CONTA. With 300 rows, row 99 gives 297 / 300 = 0,
            // row 100 gives 300 / 300 = 1 and row 299 gives 897 / 300 = 2, so the index stays
            // inside the list. With a count of zero the loop body, and so this division, does not
            // run.
            const int account = row * int(accounts.size()) / rowCount;
            // Spreads the values between -800.0 and 1199.9 without randomness, so each run prints
            // the same report. Row 0 gives -800.0, row 1 gives (7919 - 8000) / 10 = -8.1 and row 2
            // gives (15838 - 8000) / 10 = 783.8. Both signs occur, so both halves of the number
            // format are used.
            const double value = ((row * 7919) % 20000 - 8000) / 10.0;
            // Six rows share a date: rows 0 to 5 fall on 1 March 2024, and row 299 is 49 days
            // later, on 19 April.
            rows.appendRow({accounts[account], start.addDays(row / 6),
                            u"%1 nº %2"_qs.arg(histories[row % histories.size()]).arg(1000 + row),
                            value});
        }
        report->setPipeline(&rows);
        // The report holds one such hook, so a test that sets its own, as
        // reportErrorsReachTheErrorHandling does, gives up the counting.
        report->setBeforePrint([this] { ++generations; });
    }
};

// The preview's parts, found by their names as a caller of the window would see them.
struct PreviewParts
{
    // findChild matches both type and object name and returns null when nothing fits, so renaming
    // a widget or changing its class in the form makes the pointers here null. The lookup needs no
    // visible window: several tests build their parts before the form is shown, in order to
    // prepare the viewer.
    explicit PreviewParts(TF_Preview& form)
        : viewer(form.findChild<PageViewer*>(u"ppViewer1"_qs)),
          field(form.findChild<TNumEdit*>(u"NumEdit1"_qs)),
          zoom(form.findChild<QComboBox*>(u"AdrockComboBox1"_qs)),
          status(form.findChild<QLabel*>(u"L_Status"_qs))
    {
    }
    // Looks the button up on each call, with the form passed in because the parts keep no
    // reference to it. The result is null for an unknown name.
    QToolButton* button(TF_Preview& form, const char* name) const
    {
        return form.findChild<QToolButton*>(QString::fromLatin1(name));
    }

    // Borrowed pointers: the widgets belong to the form, so the parts must not be used after it is
    // gone.
    PageViewer* viewer;
    TNumEdit* field;
    QComboBox* zoom;
    QLabel* status;
};

// Runs Execute and, once the window is up and the report generated, the check; the window
// closes afterwards whatever the check does, so a failed check cannot leave Execute waiting.
void runPreview(TF_Preview& form, Report& report, const std::function<void()>& check)
{
    // Set from inside the event loop and checked after Execute returns. It catches an Execute that
    // comes back without having run the loop, in which case the check would have been skipped and
    // the test would pass without testing anything.
    bool ran = false;
    // Queued before Execute because Execute does not return until the window closes; the zero
    // timer fires once its event loop runs. Capturing locals by reference works since this
    // function is still waiting in Execute at that moment.
    QTimer::singleShot(0, &form, [&] {
        // Closes from a destructor because a failing QVERIFY or QCOMPARE simply returns from the
        // function it stands in. Code placed after check() would be skipped when one of the waits
        // above it fails, while the destructor runs on each way out. A check may close the window
        // itself, as the Esc tests do; the second close then meets a window that is already
        // hidden.
        struct Close
        {
            TF_Preview& form;
            ~Close() { form.close(); }
        } close{form};
        ran = true;
        QVERIFY(QTest::qWaitForWindowActive(&form));
        const PreviewParts parts(form);
        // Waits until at least one page is shown, which is a weaker condition than a finished
        // report. Tests that depend on the end of generation wait for isBusy to turn false as
        // well. A report that yields no page cannot be tested through this function, as the wait
        // would time out.
        QTRY_VERIFY(parts.viewer->pageCount() > 0);
        check();
    });
    form.Execute(report);
    // A failure here or in the check leaves this helper or the check, not the test that called it.
    // The calling test goes on to its next statement, though Qt Test has already recorded the
    // failure.
    QVERIFY(ran);
    QVERIFY(form.isHidden());
}

} // namespace

// Qt Test runs the private slots in the order they are declared, with init before each test and
// before each row of a table. The application object, the error list and the dialog service are
// shared between tests, while the statement and the form are made anew in the tests that use them.
// Those tests declare the statement first, so the window is destroyed before the report it showed.
class TestPreview : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<app::Application> m_application;
    // Filled by the exception handler set in initTestCase and emptied in init, so a test sees just
    // the errors raised since it began.
    QStringList m_errors;
    // Borrowed: ownership goes to dialogs::setService. The pointer is kept so that tests can
    // script answers and read what was shown, and it must not be used once cleanupTestCase has
    // replaced the service.
    dialogs::ScriptedDialogService* m_dialogs = nullptr;

private slots:
    void initTestCase()
    {
        m_application = std::make_unique<app::Application>();
        // Sends exceptions into m_errors as text. A test can then compare the exact message, or
        // check that the list is empty when an action must not raise anything.
        m_application->setOnException(
            m_application.get(),
            [this](QObject*, const std::exception& e) { m_errors << QString::fromUtf8(e.what()); });
        auto scripted = std::make_unique<dialogs::ScriptedDialogService>();
        // The raw pointer has to be taken before the move, which leaves the unique_ptr empty.
        m_dialogs = scripted.get();
        dialogs::setService(std::move(scripted));
    }
    void cleanupTestCase()
    {
        // Undoes initTestCase in reverse order: the dialog service goes first, then the
        // application object that was there before it.
        dialogs::setService(nullptr);
        m_application.reset();
    }
    void init()
    {
        m_errors.clear();
        // The expected texts and number forms are Brazilian. With this locale the comma in '2,5'
        // is a decimal separator, which fractionalPageNumberIsAnError depends on, and a machine
        // with another default locale gives the same results.
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    }

    // Checks the state the window opens in, before any input: maximized, first page, page width,
    // the page field focused and one generation.
    void opensOnFirstPageAtPageWidth()
    {
        StatementReport statement;
        TF_Preview form;
        runPreview(form, *statement.report, [&] {
            const PreviewParts parts(form);
            QVERIFY(statement.report->pageCount() >= 6);
            QCOMPARE(form.windowTitle(), u"Visualização"_qs);
            QVERIFY(form.windowState() & Qt::WindowMaximized);
            QCOMPARE(parts.zoom->currentText(), u"Largura da Página"_qs);
            QCOMPARE(parts.viewer->zoomSetting(), ZoomSetting::PageWidth);
            QCOMPARE(parts.viewer->absolutePageNo(), 1);
            QCOMPARE(parts.field->value(), 1.0);
            QVERIFY(parts.field->hasFocus());
            QCOMPARE(statement.generations, 1);
            QCOMPARE(parts.status->text(), u"Página 1 de %1"_qs.arg(statement.report->pageCount()));
            // Page width: the page spans the display less the space on both sides.
            const QRect page = parts.viewer->pageRect(0);
            // The 60 is the space of 30 pixels on the left and on the right. One pixel of
            // difference is allowed because the scaled page width is rounded to whole pixels.
            QVERIFY(qAbs(page.width() - (parts.viewer->viewport()->width() - 60)) <= 1);
            QCOMPARE(page.top(), 30);
            QVERIFY(!parts.viewer->horizontalScrollBar()->isVisible());
        });
    }

    void navigatesFromFieldAndButtons()
    {
        StatementReport statement;
        TF_Preview form;
        runPreview(form, *statement.report, [&] {
            const PreviewParts parts(form);
            const int last = statement.report->pageCount();
            // Typed without selecting first: the field already shows 1, and reaching page 3 proves
            // that the digit replaced it. Had it been added, the field would hold 13 or 31 and
            // lead to another page.
            QTest::keyClicks(parts.field, u"3"_qs);
            QTest::keyClick(parts.field, Qt::Key_Return);
            QCOMPARE(parts.viewer->absolutePageNo(), 3);
            QVERIFY(parts.field->hasFocus());
            // pageRect counts pages from zero, while absolutePageNo counts from one, so index 2 is
            // page 3. A top of 30 in the viewport means the page is scrolled to its start, with
            // the usual space above it.
            QCOMPARE(parts.viewer->pageRect(2).top(), 30);

            // The four buttons are next, prior, last and first, in the order clicked here. From
            // page 3 the field goes to 4, back to 3, to the last page and to 1, so each click has
            // a visible effect.
            parts.button(form, "SpeedButton5")->click();
            QCOMPARE(parts.viewer->absolutePageNo(), 4);
            QCOMPARE(parts.field->value(), 4.0);
            QCOMPARE(parts.status->text(), u"Página 4 de %1"_qs.arg(last));
            parts.button(form, "SpeedButton4")->click();
            QCOMPARE(parts.field->value(), 3.0);
            parts.button(form, "SpeedButton6")->click();
            QCOMPARE(parts.field->value(), double(last));
            parts.button(form, "SpeedButton3")->click();
            QCOMPARE(parts.field->value(), 1.0);
            QVERIFY(parts.field->hasFocus()); // the tool buttons never take it

            QTest::keyClick(parts.field, Qt::Key_End, Qt::ControlModifier);
            QCOMPARE(parts.viewer->absolutePageNo(), last);
            QCOMPARE(parts.field->value(), double(last));
            QTest::keyClick(parts.field, Qt::Key_Home, Qt::ControlModifier);
            QCOMPARE(parts.viewer->absolutePageNo(), 1);
            // With Shift as well, End only scrolls to the bottom of the page.
            QTest::keyClick(parts.field, Qt::Key_End, Qt::ControlModifier | Qt::ShiftModifier);
            QCOMPARE(parts.viewer->absolutePageNo(), 1);
            const PageScroll at = parts.viewer->pageScroll();
            QVERIFY(at.verticalBottom > 0);
            // Being at verticalBottom while still on page 1 tells the scroll from a page turn. The
            // check above it, that the bottom is greater than zero, keeps this from passing on a
            // page that needs no scrolling.
            QCOMPARE(at.vertical, at.verticalBottom);

            // A page past the end shows the last one and the field follows.
            parts.field->selectAll();
            QTest::keyClicks(parts.field, u"99"_qs);
            QTest::keyClick(parts.field, Qt::Key_Return);
            QCOMPARE(parts.viewer->absolutePageNo(), last);
            QCOMPARE(parts.field->value(), double(last));
            QVERIFY(m_errors.isEmpty());
        });
    }

    // Follows the keys through the real window, where keyActions tests the same rules on numbers
    // alone: scroll within the page first, turn the page once its edge is reached, and arrive at
    // the facing edge of the neighbour.
    void pageKeysScrollAndTurnPages()
    {
        StatementReport statement;
        TF_Preview form;
        runPreview(form, *statement.report, [&] {
            const PreviewParts parts(form);
            PageViewer* viewer = parts.viewer;
            // Large enough to need a few steps down the page beside the page pictures.
            viewer->setZoomPercentage(150);
            QVERIFY(viewer->pageScroll().verticalBottom > 0); // the page needs scrolling

            int presses = 0;
            // Presses Page Down until the page's bottom is reached. The count goes up just when a
            // press follows, so it ends as the number of presses made, and the limit of 100 ends
            // the loop if the key stops scrolling. More than one press is demanded below, which
            // shows that the page was crossed in parts.
            while (viewer->pageScroll().vertical < viewer->pageScroll().verticalBottom &&
                   presses++ < 100)
                QTest::keyClick(parts.field, Qt::Key_PageDown);
            QCOMPARE(viewer->absolutePageNo(), 1);
            QVERIFY(presses > 1);
            // This press starts at the bottom of page 1, so it turns the page and lands at the top
            // of page 2, with the scroll back at 0.
            QTest::keyClick(parts.field, Qt::Key_PageDown);
            QCOMPARE(viewer->absolutePageNo(), 2);
            QCOMPARE(viewer->pageScroll().vertical, 0);
            QCOMPARE(parts.field->value(), 2.0);
            QCOMPARE(viewer->pageRect(1).top(), 30);

            QTest::keyClick(parts.field, Qt::Key_PageUp);
            QCOMPARE(viewer->absolutePageNo(), 1);
            QCOMPARE(viewer->pageScroll().vertical, viewer->pageScroll().verticalBottom);
            // The bottom of page 1 is in view.
            QCOMPARE(viewer->pageRect(0).bottom() + 30, viewer->viewport()->height() - 1);

            QTest::keyClick(parts.field, Qt::Key_Home);
            QCOMPARE(viewer->pageScroll().vertical, 0);
            QTest::keyClick(parts.field, Qt::Key_Down);
            QCOMPARE(viewer->pageScroll().vertical, viewer->pageScroll().verticalStep);
            // The first Up takes back the step that Down made. The second finds the page at its
            // top already and must leave both the scroll and the page number alone.
            QTest::keyClick(parts.field, Qt::Key_Up);
            QTest::keyClick(parts.field, Qt::Key_Up);
            QCOMPARE(viewer->pageScroll().vertical, 0);
            QCOMPARE(viewer->absolutePageNo(), 1);

            // Scrolling with the bar makes the page at the top current.
            viewer->verticalScrollBar()->setValue(viewer->pageRect(3).top() +
                                                  viewer->verticalScrollBar()->value() + 10);
            QCOMPARE(viewer->absolutePageNo(), 4);
            QCOMPARE(parts.field->value(), 4.0);
        });
    }

    // Rows for previewKeyAction, each with a key, its modifiers, the scroll state at that moment
    // and the action expected. The positions are worked out from the middle state: Page Down goes
    // from 200 by ten steps of 20 to 400, and Page Up from 400 back to 200.
    void keyActions_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<PageScroll>("at");
        QTest::addColumn<PreviewKeyAction>("expected");

        // Page 2 of 5, 400 pixels of scrolling on the page, 20 a step; 100 pixels sideways.
        const PageScroll middle{2, 5, 200, 400, 20, 50, 100, 10};
        // Changed between rows as the table goes on. Each row copies the state when it is streamed
        // in, so later changes do not reach it, but moving a row past an assignment changes what
        // it tests.
        auto scrolled = middle;
        using Page = PreviewKeyAction::Page;
        using Vertical = PreviewKeyAction::Vertical;
        // Fields not set here keep their defaults, and keyActions compares those too. A row
        // therefore also fails when the function asks for something extra, such as a sideways move
        // on Page Down.
        auto action = [](Page page, Vertical vertical, int to = 0) {
            PreviewKeyAction result;
            result.page = page;
            result.vertical = vertical;
            result.verticalTo = to;
            return result;
        };
        auto sideways = [](int to) {
            PreviewKeyAction result;
            result.horizontal = to;
            return result;
        };
        // For Enter the function sees the key and the scroll state but not the field's text, so it
        // can just ask for the typed page. Reading and checking the number is left to the caller.
        PreviewKeyAction enter;
        enter.goToTypedPage = true;
        const int none = Qt::NoModifier;
        const int ctrl = Qt::ControlModifier;

        QTest::newRow("enter goes to the typed page")
            << int(Qt::Key_Return) << none << middle << enter;
        QTest::newRow("keypad enter too") << int(Qt::Key_Enter) << none << middle << enter;
        QTest::newRow("page down scrolls ten steps")
            << int(Qt::Key_PageDown) << none << middle << action(Page::Stay, Vertical::To, 400);
        // Ten steps from 350 would end at 550, which is past the bottom, so the result is held at
        // 400 and the page does not turn yet. The turn takes another press, made from 400 in the
        // next row.
        scrolled.vertical = 350;
        QTest::newRow("page down stops at the bottom")
            << int(Qt::Key_PageDown) << none << scrolled << action(Page::Stay, Vertical::To, 400);
        scrolled.vertical = 400;
        QTest::newRow("page down at the bottom turns to the top of the next")
            << int(Qt::Key_PageDown) << none << scrolled << action(Page::Next, Vertical::Top);
        // Taken while the scroll is at 400, so this is the bottom of page 5 of 5. With no next
        // page, the answer is the present position rather than a turn.
        auto lastPage = scrolled;
        lastPage.page = 5;
        QTest::newRow("page down at the bottom of the last page stays")
            << int(Qt::Key_PageDown) << none << lastPage << action(Page::Stay, Vertical::To, 400);
        QTest::newRow("page up scrolls ten steps")
            << int(Qt::Key_PageUp) << none << scrolled << action(Page::Stay, Vertical::To, 200);
        // From 150, ten steps up would give -50, which is held at 0.
        scrolled.vertical = 150;
        QTest::newRow("page up stops at the top")
            << int(Qt::Key_PageUp) << none << scrolled << action(Page::Stay, Vertical::To, 0);
        scrolled.vertical = 0;
        QTest::newRow("page up at the top turns to the bottom of the prior")
            << int(Qt::Key_PageUp) << none << scrolled << action(Page::Prior, Vertical::Bottom);
        // Taken while the scroll is at 0, the counterpart of lastPage: the top of page 1 has no
        // prior page to turn to.
        auto firstPage = scrolled;
        firstPage.page = 1;
        QTest::newRow("page up at the top of the first page stays")
            << int(Qt::Key_PageUp) << none << firstPage << action(Page::Stay, Vertical::To, 0);
        // When nothing needs scrolling, the top and the bottom are both 0. The page counts as read
        // to its end, and the first Page Down turns it.
        auto fits = middle;
        fits.vertical = 0;
        fits.verticalBottom = 0;
        QTest::newRow("page down on a page that fits turns at once")
            << int(Qt::Key_PageDown) << none << fits << action(Page::Next, Vertical::Top);
        QTest::newRow("ctrl+end goes to the last page")
            << int(Qt::Key_End) << ctrl << middle << action(Page::Last, Vertical::Keep);
        QTest::newRow("ctrl+home goes to the first page")
            << int(Qt::Key_Home) << ctrl << middle << action(Page::First, Vertical::Keep);
        // Qt adds KeypadModifier to keys from the numeric pad. A plain comparison with
        // ControlModifier would miss them, so the function has to disregard that flag.
        QTest::newRow("keypad ctrl+home counts as ctrl alone")
            << int(Qt::Key_Home) << int(Qt::ControlModifier | Qt::KeypadModifier) << middle
            << action(Page::First, Vertical::Keep);
        // Ctrl turns End into a jump to the last page just when it is held alone. With Shift as
        // well, the key acts as plain End and scrolls to 400 on the same page.
        QTest::newRow("ctrl+shift+end scrolls to the bottom")
            << int(Qt::Key_End) << int(Qt::ControlModifier | Qt::ShiftModifier) << middle
            << action(Page::Stay, Vertical::To, 400);
        QTest::newRow("end scrolls to the bottom")
            << int(Qt::Key_End) << none << middle << action(Page::Stay, Vertical::To, 400);
        QTest::newRow("shift+home scrolls to the top")
            << int(Qt::Key_Home) << int(Qt::ShiftModifier) << middle
            << action(Page::Stay, Vertical::To, 0);
        QTest::newRow("down one step")
            << int(Qt::Key_Down) << none << middle << action(Page::Stay, Vertical::To, 220);
        QTest::newRow("up one step")
            << int(Qt::Key_Up) << none << middle << action(Page::Stay, Vertical::To, 180);
        QTest::newRow("left one step") << int(Qt::Key_Left) << none << middle << sideways(40);
        QTest::newRow("right one step") << int(Qt::Key_Right) << none << middle << sideways(60);
        // From 95 a step of 10 to the right would give 105, held at the limit of 100. From 0 a
        // step to the left is held at 0.
        auto edge = middle;
        edge.horizontal = 95;
        QTest::newRow("right stops at the edge")
            << int(Qt::Key_Right) << none << edge << sideways(100);
        edge.horizontal = 0;
        QTest::newRow("left stops at zero") << int(Qt::Key_Left) << none << edge << sideways(0);
        // A default action asks nothing of the viewer, so the key is left for the field to handle.
        QTest::newRow("digits are the field's")
            << int(Qt::Key_3) << none << middle << PreviewKeyAction{};
        QTest::newRow("tab is the field's")
            << int(Qt::Key_Tab) << none << middle << PreviewKeyAction{};
    }
    // Runs one table row through previewKeyAction. The modifiers travel through the table as an
    // int and are turned back into flags here.
    void keyActions()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(PageScroll, at);
        QFETCH(PreviewKeyAction, expected);
        const PreviewKeyAction action = previewKeyAction(key, Qt::KeyboardModifiers(modifiers), at);
        QCOMPARE(action.goToTypedPage, expected.goToTypedPage);
        // The two enumerations are compared as int so that a failure prints the values found and
        // expected.
        QCOMPARE(int(action.page), int(expected.page));
        QCOMPARE(int(action.vertical), int(expected.vertical));
        QCOMPARE(action.verticalTo, expected.verticalTo);
        QCOMPARE(action.horizontal, expected.horizontal);
    }

    // Checks the zoom list from three sides: the lookup by text, the choices made in the window,
    // and the lookup by position.
    void zoomItems()
    {
        QVERIFY(zoomForItem(u"Tamanho Normal") == zoomForItem(u"100%"));
        // The text must match a list item exactly. A percentage that is not in the list and an
        // item in other letter case both give an empty result, which tests as false.
        QVERIFY(!zoomForItem(u"200%"));
        QVERIFY(!zoomForItem(u"largura da página"));

        StatementReport statement;
        TF_Preview form;
        runPreview(form, *statement.report, [&] {
            const PreviewParts parts(form);
            const QStringList expected = {u"Largura da Página"_qs,
                                          u"Página Inteira"_qs,
                                          u"Tamanho Normal"_qs,
                                          u"10%"_qs,
                                          u"25%"_qs,
                                          u"50%"_qs,
                                          u"75%"_qs,
                                          u"100%"_qs,
                                          u"150%"_qs};
            QStringList items;
            for (int index = 0; index < parts.zoom->count(); ++index)
                items << parts.zoom->itemText(index);
            QCOMPARE(items, expected);

            // setCurrentIndex alone does not emit activated, which Qt reserves for a choice made
            // by the user. The signal is emitted by hand after the index is set, in the order a
            // real choice would have.
            auto choose = [&](const QString& text) {
                const int index = parts.zoom->findText(text);
                parts.zoom->setCurrentIndex(index);
                emit parts.zoom->activated(index);
            };
            choose(u"Tamanho Normal"_qs);
            const double normal = parts.viewer->scale();
            QCOMPARE(parts.viewer->zoomPercentage(), 100);
            QVERIFY(parts.field->hasFocus());
            // The 50% in between makes the next comparison meaningful: returning to the same scale
            // with 100% shows that the item sets it, and not that it was left over from before.
            choose(u"50%"_qs);
            QCOMPARE(parts.viewer->zoomPercentage(), 50);
            choose(u"100%"_qs);
            QCOMPARE(parts.viewer->scale(), normal);
            choose(u"150%"_qs);
            QCOMPARE(parts.viewer->zoomPercentage(), 150);
            QVERIFY(parts.viewer->horizontalScrollBar()->maximum() > 0);
            // Goes with the check that the sideways range is above zero: at 150% the page is wider
            // than the display. One press of Right must move the bar from 0 by exactly one step.
            QTest::keyClick(parts.field, Qt::Key_Right);
            QCOMPARE(parts.viewer->horizontalScrollBar()->value(),
                     parts.viewer->horizontalScrollBar()->singleStep());

            choose(u"Página Inteira"_qs);
            const QRect page = parts.viewer->pageRect(parts.viewer->absolutePageNo() - 1);
            // A whole page leaves the space of 30 pixels above and below, hence the 60. The height
            // may be smaller when it is the page's width that limits the scale.
            QVERIFY(page.height() <= parts.viewer->viewport()->height() - 60);
            QCOMPARE(parts.viewer->pageScroll().verticalBottom, 0);
            // A whole page fits: Page Down turns at once.
            const int before = parts.viewer->absolutePageNo();
            QTest::keyClick(parts.field, Qt::Key_PageDown);
            QCOMPARE(parts.viewer->absolutePageNo(), before + 1);

            // From the keyboard: Ctrl+Z into the list, Down picks the next item.
            QTest::keyClick(parts.field, Qt::Key_Z, Qt::ControlModifier);
            QVERIFY(parts.zoom->hasFocus());
            // The whole-page item chosen above is the second in the list, so Down lands on the
            // third. The choice takes effect at once and hands the focus back to the field.
            QTest::keyClick(parts.zoom, Qt::Key_Down);
            QCOMPARE(parts.zoom->currentText(), u"Tamanho Normal"_qs);
            QCOMPARE(parts.viewer->scale(), normal);
            QVERIFY(parts.field->hasFocus());
            QCOMPARE(statement.generations, 1);
            // The list's places, whatever language its texts are in.
            for (int index = 0; index < int(expected.size()); ++index)
                QVERIFY(zoomForIndex(index) == zoomForItem(expected[index]));
            QVERIFY(!zoomForIndex(int(expected.size())));
        });
    }

    // The steps move along the percentages of the list: 10, 25, 50, 75, 100 and 150. A value
    // between two of them, such as 87, goes to the nearest one in the direction of the step, 100
    // upwards or 75 downwards. Two steps from 10 pass 25 and reach 50, and steps past either end
    // stay on the end value.
    void zoomSteps_data()
    {
        QTest::addColumn<int>("percentage");
        QTest::addColumn<int>("steps");
        QTest::addColumn<int>("expected");
        QTest::newRow("in from a list item") << 50 << 1 << 75;
        QTest::newRow("out from a list item") << 50 << -1 << 25;
        QTest::newRow("in from the page width's 87%") << 87 << 1 << 100;
        QTest::newRow("out from the page width's 87%") << 87 << -1 << 75;
        QTest::newRow("two notches at once") << 10 << 2 << 50;
        QTest::newRow("in stops at the largest") << 150 << 1 << 150;
        QTest::newRow("out stops at the smallest") << 10 << -3 << 10;
    }
    void zoomSteps()
    {
        QFETCH(int, percentage);
        QFETCH(int, steps);
        QFETCH(int, expected);
        QCOMPARE(zoomStep(percentage, steps), expected);
    }

    // Ctrl+wheel over the pages steps through the list's percentages, which the list shows;
    // the wheel alone scrolls.
    void ctrlWheelZooms()
    {
        StatementReport statement;
        TF_Preview form;
        runPreview(form, *statement.report, [&] {
            const PreviewParts parts(form);
            const QPoint middle = parts.viewer->viewport()->rect().center();
            // Sends the event straight to the viewport, which is where a scroll area receives the
            // wheel. sendEvent handles it before returning, so results can be checked on the next
            // line and the event may live on the stack. A delta of 120 is one notch of an ordinary
            // wheel, and a negative one turns towards the user.
            const auto wheel = [&](int delta, Qt::KeyboardModifiers modifiers) {
                QWheelEvent event(middle, parts.viewer->viewport()->mapToGlobal(middle), {},
                                  QPoint(0, delta), Qt::NoButton, modifiers, Qt::NoScrollPhase,
                                  false);
                QApplication::sendEvent(parts.viewer->viewport(), &event);
            };
            const int pageWidth = parts.viewer->zoomPercentage();
            wheel(-120, Qt::ControlModifier);
            const int smaller = parts.viewer->zoomPercentage();
            // The start is the page-width scale, whose percentage depends on the size of the
            // display. The expected value is therefore worked out with zoomStep instead of being
            // written as a number.
            QCOMPARE(smaller, zoomStep(pageWidth, -1));
            QCOMPARE(parts.zoom->currentText(), u"%1%"_qs.arg(smaller));
            // A touchpad's small steps add up to one notch.
            wheel(60, Qt::ControlModifier);
            QCOMPARE(parts.viewer->zoomPercentage(), smaller);
            wheel(60, Qt::ControlModifier);
            QCOMPARE(parts.viewer->zoomPercentage(), zoomStep(smaller, 1));
            const int zoom = parts.viewer->zoomPercentage();
            const int top = parts.viewer->verticalScrollBar()->value();
            wheel(-120, Qt::NoModifier);
            QCOMPARE(parts.viewer->zoomPercentage(), zoom);
            // Turning down without Ctrl must move the bar and leave the percentage as it was,
            // which shows that the two uses of the wheel stay apart.
            QVERIFY(parts.viewer->verticalScrollBar()->value() > top);
        });
    }

    // What is typed in the page field replaces the number in it, after a click in the field
    // that has the focus already or after Ctrl+A.
    void pageFieldTypingReplacesTheNumber_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("click") << u"click"_qs;
        QTest::newRow("Ctrl+A") << u"Ctrl+A"_qs;
    }
    void pageFieldTypingReplacesTheNumber()
    {
        QFETCH(QString, how);
        StatementReport statement;
        TF_Preview form;
        runPreview(form, *statement.report, [&] {
            const PreviewParts parts(form);
            // Puts the last page's number in the field and leaves the focus there, so the click
            // tested below does not bring the focus in.
            parts.button(form, "SpeedButton6")->click();
            QVERIFY(parts.field->hasFocus());
            // Clears the selection and puts the cursor in front, so that a selection found
            // afterwards can come just from the click or from Ctrl+A. Without one, the typed 2
            // would be added to the old number instead of replacing it.
            parts.field->deselect();
            parts.field->setCursorPosition(0);
            if (how == u"click")
                QTest::mouseClick(parts.field, Qt::LeftButton, {},
                                  parts.field->rect().center());
            else
                QTest::keyClick(parts.field, Qt::Key_A, Qt::ControlModifier);
            QCOMPARE(parts.field->selectedText(), parts.field->text());
            QTest::keyClicks(parts.field, u"2"_qs);
            QCOMPARE(parts.field->text(), u"2"_qs);
            QTest::keyClick(parts.field, Qt::Key_Return);
            QCOMPARE(parts.viewer->absolutePageNo(), 2);
        });
    }

    // Moving the focus to the zoom list with Ctrl+Z and back with Ctrl+G must not start another
    // generation, while a second showing must start exactly one.
    void generatesOncePerShowing()
    {
        StatementReport statement;
        TF_Preview form;
        runPreview(form, *statement.report, [&] {
            const PreviewParts parts(form);
            QCOMPARE(statement.generations, 1);
            QTest::keyClick(parts.field, Qt::Key_Z, Qt::ControlModifier);
            QVERIFY(parts.zoom->hasFocus());
            QTest::keyClick(parts.zoom, Qt::Key_G, Qt::ControlModifier);
            QVERIFY(parts.field->hasFocus());
            QCOMPARE(statement.generations, 1);
        });
        QCOMPARE(statement.generations, 1);
        // The same window shown again generates again, once.
        runPreview(form, *statement.report, [&] {
            const PreviewParts parts(form);
            // Waits for the count instead of comparing at once: the wait in runPreview is
            // satisfied by any page being shown, which by itself does not prove that the second
            // generation has begun.
            QTRY_COMPARE(statement.generations, 2);
            QVERIFY(parts.field->hasFocus());
            QCOMPARE(parts.viewer->absolutePageNo(), 1);
            QCOMPARE(parts.zoom->currentIndex(), 0);
        });
        QCOMPARE(statement.generations, 2);
    }

    void statusFollowsGeneration()
    {
        StatementReport statement;
        TF_Preview form;
        // Built before the window is shown because the update interval and the connection below
        // must be in place when generation starts.
        const PreviewParts parts(form);
        parts.viewer->setUpdateInterval(0); // an update after every page
        QStringList seen;
        // Reads the label while the signal is being delivered, so the form must have updated it by
        // then; Qt calls the slots of a signal in the order they were connected. The isBusy test
        // leaves out the status shown once generation has ended.
        connect(parts.viewer, &PageViewer::statusChanged, &form, [&] {
            if (parts.viewer->isBusy())
                seen << parts.status->text();
        });
        runPreview(form, *statement.report, [&] {
            const int pages = statement.report->pageCount();
            QStringList expected;
            for (int page = 1; page <= pages; ++page)
                expected << u"Gerando página %1..."_qs.arg(page);
            // The lists must match entry for entry, so a page announced twice, skipped or out of
            // order fails the test.
            QCOMPARE(seen, expected);
            QCOMPARE(parts.status->text(), u"Página 1 de %1"_qs.arg(pages));
        });
    }

    // Each page shows as soon as it is made, its count not known yet; the wait cursor goes with
    // the first page and the cancel button stays while pages are being made.
    void pagesShowWhileGenerating()
    {
        StatementReport statement;
        TF_Preview form;
        const PreviewParts parts(form);
        parts.viewer->setUpdateInterval(0); // an update after every page
        QToolButton* cancel = parts.button(form, "B_Cancela");
        QVERIFY(cancel);
        // Starts with values that fail the checks below, so the test cannot pass if the status for
        // page 3 never appears.
        struct Seen
        {
            int shown = -1;
            QString footer;
            bool cancelVisible = false;
            Qt::CursorShape cursor = Qt::ArrowCursor;
        } third;
        connect(parts.viewer, &PageViewer::statusChanged, &form, [&] {
            if (parts.status->text() != u"Gerando página 3..."_qs)
                return;
            // While page 3 is being made, two pages are finished, so the viewer is expected to
            // show exactly two.
            third.shown = parts.viewer->pageCount();
            // Takes the text from the page itself and not from the status label. The total in the
            // layout's 'Página %1 de %2' is not known yet and appears as three dots; after
            // generation the same first page must carry the real count.
            third.footer = parts.viewer->shownPages().front().findElement(u"varPagina"_qs)->text;
            third.cancelVisible = cancel->isVisible();
            if (const QCursor* cursor = QGuiApplication::overrideCursor())
                third.cursor = cursor->shape();
        });
        runPreview(form, *statement.report, [&] {
            QCOMPARE(third.shown, 2);
            QCOMPARE(third.footer, u"Página 1 de ..."_qs);
            QVERIFY(third.cancelVisible);
            QCOMPARE(third.cursor, Qt::BusyCursor);
            const int pages = statement.report->pageCount();
            QCOMPARE(parts.viewer->pageCount(), pages);
            QCOMPARE(parts.viewer->shownPages().front().findElement(u"varPagina"_qs)->text,
                     u"Página 1 de %1"_qs.arg(pages));
            QVERIFY(!cancel->isVisible());
            // overrideCursor returns null when no override is set, so this also fails if a cursor
            // was set more often than it was restored.
            QVERIFY(!QGuiApplication::overrideCursor());
        });
    }

    // Esc while pages are being made stops making them: the pages made so far stay, the window
    // stays open; the next Esc closes it, and the next showing makes the whole report.
    void escStopsGenerationAndTheNextRunWorks()
    {
        StatementReport statement;
        TF_Preview form;
        const PreviewParts parts(form);
        parts.viewer->setUpdateInterval(0); // an update after every page
        // Presses Esc from inside the signal, in the middle of generation, when two pages are
        // finished and the third is announced.
        connect(parts.viewer, &PageViewer::statusChanged, &form, [&] {
            if (parts.status->text() == u"Gerando página 3..."_qs)
                QTest::keyClick(parts.field, Qt::Key_Escape);
        });
        bool stayedOpen = false;
        runPreview(form, *statement.report, [&] {
            QVERIFY(!parts.viewer->isBusy());
            QCOMPARE(parts.viewer->pageCount(), 2);
            // The two pages stay in the viewer, but the report itself counts none after being
            // stopped. Code that needs the number of pages on view must ask the viewer.
            QCOMPARE(statement.report->pageCount(), 0);
            // The status says the report was cut short, not that it has two pages.
            QCOMPARE(parts.status->text(),
                     u"Página 1 de 2 - geração interrompida após 2 página(s)"_qs);
            // Stored before the second Esc closes the window and checked outside. It stays false
            // if a check above fails and returns early.
            stayedOpen = form.isVisible();
            QTest::keyClick(parts.field, Qt::Key_Escape);
            QVERIFY(form.isHidden());
        });
        QVERIFY(stayedOpen);
        QVERIFY(m_errors.isEmpty());
        // Without this the slot would press Esc again at page 3 of the second showing and stop
        // that run too.
        disconnect(parts.viewer, &PageViewer::statusChanged, &form, nullptr);
        runPreview(form, *statement.report, [&] {
            QTRY_VERIFY(!parts.viewer->isBusy());
            QVERIFY(statement.report->pageCount() > 2);
            QCOMPARE(parts.viewer->pageCount(), statement.report->pageCount());
        });
    }

    void shortcutsPrintAndClose()
    {
        StatementReport statement;
        QTemporaryDir dir;
        const QString pdf = dir.filePath(u"impresso.pdf"_qs);
        int dialogs = 0;
        // Takes the place of the print dialog: giving the printer a file name ending in .pdf makes
        // Qt write a PDF, and returning true lets the printing go on. The report keeps the
        // handler, which refers to the locals here, so they must live as long as it can be called.
        statement.report->setPrintDialogHandler([&](QPrinter& printer) {
            ++dialogs;
            printer.setOutputFileName(pdf);
            return true;
        });
        TF_Preview form;
        bool closedByEsc = false;
        runPreview(form, *statement.report, [&] {
            const PreviewParts parts(form);
            QTest::keyClick(parts.field, Qt::Key_P, Qt::ControlModifier);
            QCOMPARE(dialogs, 1);
            QCOMPARE(statement.generations, 1); // the pages shown are the pages printed
            QTest::keyClick(parts.field, Qt::Key_Escape);
            // Stored instead of checked here because runPreview closes the window in any case;
            // afterwards a hidden window would no longer prove that Esc closed it.
            closedByEsc = form.isHidden();
        });
        QVERIFY(closedByEsc);
        QProcess info;
        // Needs the pdfinfo program on the machine. If it cannot be started, waitForFinished
        // returns false and the test fails instead of being skipped. It has to run before the test
        // ends, when the temporary directory is removed together with the PDF.
        info.start(u"pdfinfo"_qs, {pdf});
        QVERIFY(info.waitForFinished());
        // The line break at the end of the pattern makes the number match as a whole: 7 pages
        // would not be accepted where the program prints 70.
        QVERIFY(QString::fromUtf8(info.readAllStandardOutput())
                    .contains(QRegularExpression(
                        u"Pages:\\s+%1\\n"_qs.arg(statement.report->pageCount()))));
    }

    // "Imprime" (or Ctrl+P) while pages are being made is not lost: the status says the print
    // waits, and it starts once the last page is made; a generation stopped meanwhile prints
    // nothing and says why.
    void printWhilePagesAreMade_data()
    {
        QTest::addColumn<bool>("stopped");
        QTest::newRow("waits for the last page") << false;
        QTest::newRow("the generation is stopped") << true;
    }

    void printWhilePagesAreMade()
    {
        QFETCH(bool, stopped);
        // The dialog service is shared by all tests, and the number of messages is compared below,
        // so those left by earlier tests have to go first.
        m_dialogs->clear();
        StatementReport statement;
        int dialogs = 0;
        // Counts the request and returns false, as if the dialog had been dismissed. The test is
        // about when printing starts, so nothing needs to reach a printer.
        statement.report->setPrintDialogHandler([&](QPrinter&) {
            ++dialogs;
            return false;
        });
        TF_Preview form;
        const PreviewParts parts(form);
        parts.viewer->setUpdateInterval(0); // an update after every page
        QString waiting;
        connect(parts.viewer, &PageViewer::statusChanged, &form, [&] {
            if (parts.status->text() == u"Gerando página 3..."_qs) {
                QTest::keyClick(parts.field, Qt::Key_P, Qt::ControlModifier);
                // Taken right after the key press, before the stop or the end of generation
                // replaces the text.
                waiting = parts.status->text();
                if (stopped)
                    QTest::keyClick(parts.field, Qt::Key_Escape);
            }
        });
        runPreview(form, *statement.report, [&] {
            QTRY_VERIFY(!parts.viewer->isBusy());
            // Exactly one of the two happens: a finished report opens the print dialog once and
            // shows no message, and a stopped one shows a message and opens no dialog. Both are
            // waited for, since the print starts after the last page.
            QTRY_COMPARE(dialogs, stopped ? 0 : 1);
            QTRY_COMPARE(m_dialogs->messages().size(), stopped ? 1 : 0);
        });
        disconnect(parts.viewer, &PageViewer::statusChanged, &form, nullptr);
        QVERIFY2(waiting.contains(u"a impressão começa quando a última página estiver pronta"_qs),
                 qPrintable(waiting));
        if (stopped)
            QVERIFY(m_dialogs->messages().constFirst().text.contains(u"interrompida"_qs));
        QVERIFY(m_errors.isEmpty());
    }

    void printDialogCancelledPrintsNothing()
    {
        StatementReport statement;
        // With no handler on this report, the question goes to the scripted service. The setting
        // outlives the test, so it is put back to accepted right after the window closes.
        m_dialogs->setPrintDialogAccepted(false);
        TF_Preview form;
        runPreview(form, *statement.report,
                   [&] { form.findChild<QToolButton*>(u"B_Imprime"_qs)->click(); });
        m_dialogs->setPrintDialogAccepted(true);
        // The count is not reset here, so this relies on no earlier test having left one in the
        // service. The tests above that print set a handler on the report instead.
        QCOMPARE(m_dialogs->printDialogCount(), 1);
        QCOMPARE(statement.generations, 1);
        QVERIFY(m_errors.isEmpty());
    }

    void fractionalPageNumberIsAnError()
    {
        StatementReport statement;
        TF_Preview form;
        runPreview(form, *statement.report, [&] {
            const PreviewParts parts(form);
            // setText goes around the key handling that keeps decimals out while typing. The value
            // is then turned down on Enter: one error reaches the list and the viewer stays on
            // page 1.
            parts.field->setText(u"2,5"_qs); // as pasted: typing cannot give decimals here
            QTest::keyClick(parts.field, Qt::Key_Return);
            QCOMPARE(m_errors, QStringList{u"'2,5' não é um valor inteiro válido"_qs});
            QCOMPARE(parts.viewer->absolutePageNo(), 1);
        });
    }

    // Cannot use runPreview, which waits for a page: this report fails before its first one. The
    // test queues its own check and closes the window itself.
    void reportErrorsReachTheErrorHandling()
    {
        StatementReport statement;
        // Throws from inside the generation. The test then expects the message in m_errors exactly
        // once, no pages, and a viewer that is no longer busy.
        statement.report->setBeforePrint([] { throw app::Error(u"Falha ao abrir o saldo"_qs); });
        TF_Preview form;
        bool checked = false;
        QTimer::singleShot(0, &form, [&] {
            QVERIFY(QTest::qWaitForWindowActive(&form));
            QTRY_COMPARE(m_errors, QStringList{u"Falha ao abrir o saldo"_qs});
            const PreviewParts parts(form);
            QCOMPARE(parts.viewer->pageCount(), 0);
            QVERIFY(!parts.viewer->isBusy());
            checked = true;
            form.close();
        });
        form.Execute(*statement.report);
        QVERIFY(checked);
    }

    void sharedInstanceClearsItself()
    {
        // Deleting through the global pointer must also set it to null, so that code testing
        // F_Preview does not find a window that is gone.
        F_Preview = new TF_Preview;
        delete F_Preview;
        QCOMPARE(F_Preview, nullptr);
    }

    // Not a check: with TALUS_PREVIEW_SCREENSHOT set to a file name, saves the screen with the
    // preview of the test report on it (run under Xvfb with QT_QPA_PLATFORM=xcb).
    void screenshot()
    {
        const QString file = qEnvironmentVariable("TALUS_PREVIEW_SCREENSHOT");
        if (file.isEmpty())
            QSKIP("TALUS_PREVIEW_SCREENSHOT not set");
        StatementReport statement;
        TF_Preview form;
        runPreview(form, *statement.report, [&] {
            const PreviewParts parts(form);
            QTest::keyClicks(parts.field, u"2"_qs);
            QTest::keyClick(parts.field, Qt::Key_Return);
            // Gives the window time to paint page 2 before the picture is taken.
            QTest::qWait(500);
            // Window id 0 grabs the whole screen and not just the form. The picture format follows
            // the file name's ending, and a name that cannot be written makes save return false
            // and the test fail.
            QVERIFY(form.screen()->grabWindow(0).save(file));
        });
    }
};

// Creates the Qt application object and runs the test slots. The class with Q_OBJECT is defined in
// a .cpp file, so the moc output has to be included after it or its meta-object would be undefined
// at link time.
QTEST_MAIN(TestPreview)
#include "tst_preview.moc"
