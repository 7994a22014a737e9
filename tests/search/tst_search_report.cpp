/*
 * Drives the multi-selection search dialog with key presses, mouse events and button clicks over
 * the rows of a test table, and checks what it returns and shows. A test sets parametrosPesquisa,
 * passes a callback that acts on the dialog while Open is running, then compares the returned list
 * with the values the callback gathered. Null stands for cancel or error, while an empty list is a
 * confirmed choice of nothing. Fixture and dialog are rebuilt for each test, so marks and
 * parameters never carry over.
 */
#include "SearchFixture.h"

#include "search/C_PesquisaGlobal.h"
#include "search/C_PesquisaGlobal2.h"
#include "search/C_PesquisaGlobal5.h"
#include "search/C_PesquisaGlobal5Report.h"
#include "search/SearchForms.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <QToolButton>

using namespace talus;
using namespace talus::search;
using namespace Qt::StringLiterals;

namespace {

// SEL comes first and feeds the mark column. The ativo column is what brings the active filter
// into play; the second statement lacks it, so inactive rows are listed too.
const QString kMulti = u"select 0 as SEL, codigo, nome, cidade, ativo from cliente"_s;
const QString kMultiNoFlag = u"select 0 as SEL, codigo, nome, cidade from cliente"_s;

// Looks a widget up by object name and type. A miss ends the whole run through qFatal, so callers
// use the result without a null test.
template <class T> T* child(QWidget* parent, const char* name)
{
    T* widget = parent->findChild<T*>(QLatin1String(name));
    if (!widget)
        qFatal("no child %s", name);
    return widget;
}

QTableView* gridOf(QWidget* dialog)
{
    return child<QTableView>(dialog, "cxGrid1");
}

// Sets the mark through the model's check state, not the mouse. The result of setData is dropped,
// so a refused mark only shows in a later comparison of marks or keys.
void mark(QWidget* dialog, int row, bool on = true)
{
    QAbstractItemModel* model = gridOf(dialog)->model();
    model->setData(model->index(row, 0), on ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
}

// Gives grid row numbers counted from 0, not key values.
QList<int> marked(QWidget* dialog)
{
    QAbstractItemModel* model = gridOf(dialog)->model();
    QList<int> rows;
    for (int row = 0; row < model->rowCount(); ++row) {
        if (model->index(row, 0).data(Qt::CheckStateRole).toInt() == Qt::Checked)
            rows.append(row);
    }
    return rows;
}

// The key column as the grid shows it (the first data column).
QStringList codes(QWidget* dialog)
{
    // Model column 0 is the mark even in single selection, where it is merely hidden, so the first
    // data column is 1 in both modes.
    QAbstractItemModel* model = gridOf(dialog)->model();
    QStringList values;
    for (int row = 0; row < model->rowCount(); ++row)
        values.append(model->index(row, 1).data().toString());
    return values;
}

// Types the word as key events, then presses Return in the edit, which is what starts the search.
// Blanks around the word are typed as well.
void searchFor(QWidget* dialog, const QString& word)
{
    auto* edit = child<QLineEdit>(dialog, "Word_Search");
    edit->clear();
    QTest::keyClicks(edit, word);
    QTest::keyClick(edit, Qt::Key_Return);
}

// Turns null into a visible "<nil>" entry, so a comparison can tell a cancelled dialog from a
// confirmed empty list and the failure text shows which one came.
QStringList keysOf(const std::unique_ptr<QStringList>& list)
{
    return list ? *list : QStringList{u"<nil>"_s};
}

} // namespace

// The multi-selection dialog: parameters, marks in memory, the active filter, the drawing.
class TestSearchReport : public QObject
{
    Q_OBJECT
private:
    // Declared before the dialog, so it is also destroyed after it if cleanup did not get that
    // far.
    std::unique_ptr<SearchFixture> m_fixture;
    std::unique_ptr<TF_PesquisaGlobal5Report> m_dialog;

    // Fills in the statement and the mode; other parameters must be set by the test beforehand,
    // for each call, because they are back at their defaults after Open. The callback runs before
    // Open returns, so it may capture the test's locals by reference, and it has to bring the
    // dialog to an end unless the dialog confirms by itself. An empty function means that no
    // callback is hooked up.
    std::unique_ptr<QStringList> open(const QString& sql, bool multi,
                                      std::function<void(QDialog*)> step)
    {
        m_dialog->parametrosPesquisa.Sql = sql;
        m_dialog->parametrosPesquisa.utilizaMultiplasSelecao = multi;
        if (step) {
            QDialog* d = m_dialog.get();
            whenShown(d, [d, step] { step(d); });
        }
        return m_dialog->Open();
    }

    // Checks that the parameters are back at their defaults (1, 2, 3, empty names, single
    // selection) and that the query is closed, whichever way Open ended. A failed check leaves
    // only this helper; the calling test goes on with its next line.
    void verifyReset()
    {
        const TParametrosPesquisa& params = m_dialog->parametrosPesquisa;
        QCOMPARE(params.Sql, QString());
        QCOMPARE(params.ResultField.toInt(), 1);
        QCOMPARE(params.DefaultField.toInt(), 2);
        QCOMPARE(params.DefaultOperator.toInt(), 3);
        QCOMPARE(params.nomeCampoAtivo, QString());
        QCOMPARE(params.utilizaMultiplasSelecao, false);
        QVERIFY(!m_dialog->Query.active());
    }

private slots:
    void init()
    {
        // The fixture has to exist before the dialog is built.
        m_fixture = std::make_unique<SearchFixture>();
        m_dialog = std::make_unique<TF_PesquisaGlobal5Report>();
    }

    void cleanup()
    {
        // Errors gathered by the fixture fail the test here, so this condition holds for each
        // test, including those that feed in a bad statement.
        QVERIFY2(m_fixture->errors.isEmpty(), qPrintable(m_fixture->errors.join(u'\n')));
        // Reverse order of init: the dialog and its query go while the fixture still exists.
        m_dialog.reset();
        m_fixture.reset();
    }

    void cancelGivesNilAndResets_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("cancel button") << u"cancel"_s;
        QTest::newRow("Esc") << u"esc"_s;
        QTest::newRow("closing the window") << u"close"_s;
    }

    void cancelGivesNilAndResets()
    {
        QFETCH(QString, how);
        // Values other than the defaults, so that verifyReset proves a real reset and not just
        // untouched parameters.
        m_dialog->parametrosPesquisa.ResultField = 2;
        m_dialog->parametrosPesquisa.nomeCampoAtivo = u"ATIVO"_s;
        const auto result = open(kMulti, true, [&](QDialog* d) {
            // With a row marked, a null result shows that cancelling throws the marks away instead
            // of returning them.
            mark(d, 0);
            if (how == u"cancel")
                child<QToolButton>(d, "B_Cancela")->click();
            else if (how == u"esc")
                QTest::keyClick(gridOf(d), Qt::Key_Escape);
            else
                d->close();
        });
        QVERIFY(!result);
        verifyReset();
    }

    // The marks and what OK returns, from a grid of 101, 102, 104, 107 (active, with a name).
    void marks_data()
    {
        // Each row is a small script: actions separated by a comma and a blank, with grid rows
        // counted from 0. In "mark 0, mark 2" the rows are 101 and 104, which are the expected
        // keys.
        QTest::addColumn<QString>("actions");
        QTest::addColumn<QStringList>("keys");
        QTest::newRow("nothing marked: empty list, not nil") << u""_s << QStringList{};
        QTest::newRow("two marked") << u"mark 0, mark 2"_s << QStringList{u"101"_s, u"104"_s};
        QTest::newRow("unmarked again") << u"mark 0, unmark 0"_s << QStringList{};
        // The search reloads the same four rows but drops marks 0 and 1, so only row 3, key 107,
        // is returned.
        QTest::newRow("marks gone after a new search")
            << u"mark 0, mark 1, search, mark 3"_s << QStringList{u"107"_s};
        QTest::newRow("double-click joins the earlier marks")
            << u"mark 0, double-click 2"_s << QStringList{u"101"_s, u"104"_s};
        QTest::newRow("select all")
            << u"all"_s << QStringList{u"101"_s, u"102"_s, u"104"_s, u"107"_s};
        QTest::newRow("unselect all") << u"mark 1, all, none"_s << QStringList{};
        QTest::newRow("invert") << u"mark 0, mark 2, invert"_s << QStringList{u"102"_s, u"107"_s};
        QTest::newRow("click on the check box") << u"click 1"_s << QStringList{u"102"_s};
    }

    void marks()
    {
        QFETCH(QString, actions);
        QFETCH(QStringList, keys);
        const QString before = m_fixture->tableText();
        const auto result = open(kMulti, true, [&](QDialog* d) {
            QTableView* grid = gridOf(d);
            // Skipping empty parts turns the empty script into no action at all, leaving only the
            // click on OK.
            for (const QString& action : actions.split(u", "_s, Qt::SkipEmptyParts)) {
                // Takes the last word as the row: "unmark 0" gives 0. Words without a number, such
                // as "all", also convert to 0, but their branches don't use it.
                const int row = action.section(u' ', -1).toInt();
                // The tests look at the start of the action, so "unmark" does not fall into the
                // "mark" branch, nor "double-click" into the "click" one.
                if (action.startsWith(u"mark"))
                    mark(d, row);
                else if (action.startsWith(u"unmark"))
                    mark(d, row, false);
                else if (action == u"search")
                    QTest::keyClick(grid, Qt::Key_F3);
                else if (action == u"all")
                    child<QToolButton>(d, "b_SelecionarTodos")->click();
                else if (action == u"none")
                    child<QToolButton>(d, "b_DesmarcarTodos")->click();
                else if (action == u"invert")
                    child<QToolButton>(d, "b_InverterSelecao")->click();
                else if (action.startsWith(u"click")) {
                    // visualRect gives viewport coordinates, so the click goes to the viewport.
                    // Ten pixels from the left edge hits the check box; the middle of a wide cell
                    // could miss it.
                    const QRect cell = grid->visualRect(grid->model()->index(row, 0));
                    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                                      QPoint(cell.left() + 10, cell.center().y()));
                } else if (action.startsWith(u"double-click")) {
                    // Column 2 is a data column, well away from the check box, so row 2 is not
                    // marked by the click itself. Its key 104 still joins the marked 101.
                    const QPoint point = grid->visualRect(grid->model()->index(row, 2)).center();
                    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, point);
                    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, point);
                    // The double-click confirms the dialog, so the click on OK below must not
                    // follow.
                    return;
                }
            }
            child<QToolButton>(d, "B_OK")->click();
        });
        QCOMPARE(keysOf(result), keys);
        verifyReset();
        // The marks never reached the database.
        QCOMPARE(m_fixture->tableText(), before);
    }

    void invertKeepsTheCurrentRow()
    {
        // Row 0 is marked, so inverting four rows leaves 1, 2 and 3. Two presses of Down from the
        // first row reach the third, which recNo, counting from 1, reports as 3.
        QList<int> after;
        int current = -1;
        open(kMulti, true, [&](QDialog* d) {
            mark(d, 0);
            QTest::keyClick(gridOf(d), Qt::Key_Down);
            QTest::keyClick(gridOf(d), Qt::Key_Down);
            child<QToolButton>(d, "b_InverterSelecao")->click();
            after = marked(d);
            // Read inside the callback, because the query is closed once Open has returned.
            current = m_dialog->Query.recNo();
            d->reject();
        });
        QCOMPARE(after, (QList<int>{1, 2, 3}));
        QCOMPARE(current, 3);
    }

    // One row left by a search comes back even unmarked; so does the one row of the first
    // search at showing, which confirms at once.
    void oneRow_data()
    {
        QTest::addColumn<bool>("multi");
        QTest::addColumn<bool>("atShowing");
        QTest::newRow("multi, search") << true << false;
        QTest::newRow("multi, first search at showing") << true << true;
        QTest::newRow("single, search") << false << false;
    }

    void oneRow()
    {
        QFETCH(bool, multi);
        QFETCH(bool, atShowing);
        // For the search at showing, the statement itself narrows the table to one row. In the
        // other cases the search for "beta" has to do it.
        const QString sql = atShowing ? kMulti + u" where codigo = 102"_s
                                      : (multi ? kMulti : u"select codigo, nome from cliente"_s);
        // At showing nothing is done: the dialog must confirm by itself.
        std::function<void(QDialog*)> step = [](QDialog*) {};
        // The blanks around the word and its small b must not stop it from finding "Beta S.A.",
        // key 102. No row is marked and OK is not clicked.
        if (!atShowing)
            step = [](QDialog* d) { searchFor(d, u" beta "_s); };
        QCOMPARE(keysOf(open(sql, multi, step)), QStringList{u"102"_s});
        verifyReset();
    }

    void resultField_data()
    {
        // ResultField counts data columns from 1 and leaves SEL out. With SEL, codigo, nome,
        // cidade the value 2 means nome, hence "Beta S.A."; without SEL, 3 means cidade, hence
        // "Olinda".
        QTest::addColumn<bool>("multi");
        QTest::addColumn<int>("resultField");
        QTest::addColumn<QString>("expected");
        QTest::newRow("multi, 1: first column after SEL") << true << 1 << u"102"_s;
        QTest::newRow("multi, 2") << true << 2 << u"Beta S.A."_s;
        QTest::newRow("single, 1: first column") << false << 1 << u"102"_s;
        QTest::newRow("single, 3") << false << 3 << u"Olinda"_s;
    }

    void resultField()
    {
        QFETCH(bool, multi);
        QFETCH(int, resultField);
        QFETCH(QString, expected);
        m_dialog->parametrosPesquisa.ResultField = resultField;
        const QString sql = multi ? kMultiNoFlag : u"select codigo, nome, cidade from cliente"_s;
        const auto result = open(sql, multi, [multi](QDialog* d) {
            // Moves to the second row, key 102. Single selection returns this current row, while
            // multi-selection returns marked rows, so there it is marked as well before Return
            // confirms.
            QTest::keyClick(gridOf(d), Qt::Key_Down);
            if (multi)
                mark(d, 1);
            QTest::keyClick(gridOf(d), Qt::Key_Return);
        });
        QCOMPARE(keysOf(result), QStringList{expected});
    }

    // The active filter: "Ativos" at showing, only "Inativos", both, neither.
    void activeFilter()
    {
        // Values are collected in the callback and compared after Open, since a failed check
        // inside the lambda would leave only the lambda and keep the dialog open.
        QStringList active, inactive, both;
        QList<QColor> inactiveColours, bothColours;
        bool panel = false;
        int messagesWithNeither = -1;
        QStringList unchangedByNeither;
        open(kMulti, true, [&](QDialog* d) {
            // A row without a colour of its own would give an invalid QColor, which is not equal
            // to black, so the model has to supply black for active rows.
            auto colours = [d] {
                QAbstractItemModel* model = gridOf(d)->model();
                QList<QColor> result;
                for (int row = 0; row < model->rowCount(); ++row)
                    result.append(model->index(row, 2).data(Qt::ForegroundRole).value<QColor>());
                return result;
            };
            panel = child<QWidget>(d, "pnlAtivo")->isVisible();
            active = codes(d);
            // Leaves neither box checked: one message appears and the old rows stay. The box
            // remains unchecked, which is why checking "Inativos" next lists only 103 and 105.
            child<QCheckBox>(d, "chkAtivos")->setChecked(false);
            messagesWithNeither = int(m_fixture->dialogs->messages().size());
            unchangedByNeither = codes(d);
            child<QCheckBox>(d, "chkInativos")->setChecked(true);
            inactive = codes(d);
            inactiveColours = colours();
            child<QCheckBox>(d, "chkAtivos")->setChecked(true);
            both = codes(d);
            bothColours = colours();
            d->reject();
        });
        QVERIFY(panel);
        QCOMPARE(active, (QStringList{u"101"_s, u"102"_s, u"104"_s, u"107"_s}));
        QCOMPARE(messagesWithNeither, 1);
        // There is a first message to read, because the count check above leaves the test if it
        // fails.
        const auto& message = m_fixture->dialogs->messages().first();
        QCOMPARE(message.kind, dialogs::MessageKind::Information);
        QCOMPARE(message.text, u"Informe uma das situações, \"Ativo\" ou \"Inativo\" !"_s);
        QCOMPARE(unchangedByNeither, active);
        QCOMPARE(inactive, (QStringList{u"103"_s, u"105"_s}));
        QCOMPARE(inactiveColours, (QList<QColor>{Qt::red, Qt::red}));
        QCOMPARE(both, (QStringList{u"101"_s, u"102"_s, u"103"_s, u"104"_s, u"105"_s, u"107"_s}));
        const QColor black(Qt::black), red(Qt::red);
        // The red entries at positions 2 and 4 belong to 103 and 105, the inactive rows in the
        // mixed list.
        QCOMPARE(bothColours, (QList<QColor>{black, black, red, black, red, black}));
        const QPalette palette = gridOf(m_dialog.get())->palette();
        QCOMPARE(palette.color(QPalette::Active, QPalette::Highlight), QColor(10, 36, 106));
        QCOMPARE(palette.color(QPalette::Active, QPalette::HighlightedText), QColor(Qt::white));
    }

    // "ATIVO" anywhere in the statement turns the filter on; an explicit name wins; without
    // either every row is listed and none is red.
    void activeDetection_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("given");
        QTest::addColumn<bool>("panel");
        QTest::addColumn<QStringList>("rows");
        QTest::newRow("column ATIVO")
            << kMulti << QString() << true << QStringList{u"101"_s, u"102"_s, u"104"_s, u"107"_s};
        // This statement contains "ativo" too, but the flag is exposed as situacao, so the filter
        // works only if the given name is used.
        QTest::newRow("given name")
            << u"select 0 as sel, codigo, nome, ativo * 1 as situacao from cliente"_s
            << u"situacao"_s << true << QStringList{u"101"_s, u"102"_s, u"104"_s, u"107"_s};
        QTest::newRow("no flag") << kMultiNoFlag << QString() << false
                                 << QStringList{u"101"_s, u"102"_s, u"103"_s,
                                                u"104"_s, u"105"_s, u"107"_s};
    }

    void activeDetection()
    {
        QFETCH(QString, sql);
        QFETCH(QString, given);
        QFETCH(bool, panel);
        QFETCH(QStringList, rows);
        m_dialog->parametrosPesquisa.nomeCampoAtivo = given;
        // Starts as the opposite of the expected value, so the test fails if the callback never
        // runs.
        bool shown = !panel;
        QStringList listed;
        QStringList offered;
        bool anyRed = false;
        open(sql, true, [&](QDialog* d) {
            shown = child<QWidget>(d, "pnlAtivo")->isVisible();
            listed = codes(d);
            auto* combo = child<QComboBox>(d, "ComboBox1");
            for (int i = 0; i < combo->count(); ++i)
                offered.append(combo->itemText(i));
            QAbstractItemModel* model = gridOf(d)->model();
            for (int row = 0; row < model->rowCount(); ++row)
                anyRed = anyRed ||
                         model->index(row, 1).data(Qt::ForegroundRole) == QVariant(QColor(Qt::red));
            d->reject();
        });
        QCOMPARE(shown, panel);
        QCOMPARE(listed, rows);
        // The search fields offered leave out both SEL and the flag. The statement with situacao
        // has only codigo and nome left, so two names are expected; the other two statements give
        // three.
        QCOMPARE(offered, (QStringList{u"codigo"_s, u"nome"_s, u"cidade"_s})
                              .mid(0, panel && !given.isEmpty() ? 2 : 3));
        QVERIFY(!anyRed);
    }

    // Columns: the mark only in multi-selection, the data columns bound in order, the rest
    // hidden; best fit beyond three columns.
    void columnLayout_data()
    {
        // The numbers in visible are model columns, 0 being the mark. Best fit depends on the
        // visible columns with the mark included: {0, 1, 2, 3} is four and gets it, {0, 1, 2} and
        // {1, 2, 3} are three and stretch. The ativo column of the first case stays hidden.
        QTest::addColumn<QString>("sql");
        QTest::addColumn<bool>("multi");
        QTest::addColumn<QList<int>>("visible");
        QTest::addColumn<bool>("bestFit");
        QTest::newRow("multi, three data columns")
            << kMulti << true << QList<int>{0, 1, 2, 3} << true;
        QTest::newRow("multi, two data columns") << u"select 0 as SEL, codigo, nome from cliente"_s
                                                 << true << QList<int>{0, 1, 2} << false;
        QTest::newRow("single, three data columns") << u"select codigo, nome, cidade from cliente"_s
                                                    << false << QList<int>{1, 2, 3} << false;
        QTest::newRow("single, four data columns")
            << u"select codigo, nome, cidade, codigo * 2 as dobro from cliente"_s << false
            << QList<int>{1, 2, 3, 4} << true;
    }

    void columnLayout()
    {
        QFETCH(QString, sql);
        QFETCH(bool, multi);
        QFETCH(QList<int>, visible);
        QFETCH(bool, bestFit);
        QList<int> shown;
        // Start values that no case expects, so a callback that did not run cannot pass unnoticed.
        QHeaderView::ResizeMode mode = QHeaderView::Interactive;
        QString markTitle = u"?"_s;
        QString firstTitle;
        open(sql, multi, [&](QDialog* d) {
            QTableView* grid = gridOf(d);
            // The model also counts the unused columns; only the view knows which of them are
            // hidden.
            for (int column = 0; column < grid->model()->columnCount(); ++column) {
                if (!grid->isColumnHidden(column))
                    shown.append(column);
            }
            mode = grid->horizontalHeader()->sectionResizeMode(1);
            markTitle = grid->model()->headerData(0, Qt::Horizontal).toString();
            firstTitle = grid->model()->headerData(1, Qt::Horizontal).toString();
            d->reject();
        });
        QCOMPARE(shown, visible);
        QCOMPARE(mode, bestFit ? QHeaderView::ResizeToContents : QHeaderView::Stretch);
        QCOMPARE(markTitle, QString());
        QCOMPARE(firstTitle, u"codigo"_s);
    }

    // An error inside Open is the caller's nil: more than nine data columns, a bad statement.
    void errorsGiveNil_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::newRow("ten data columns")
            << u"select 0 as SEL, 1 a, 2 b, 3 c, 4 d, 5 e, 6 f, 7 g, 8 h, 9 i, 10 j"_s;
        QTest::newRow("statement rejected") << u"select nada from tabela_que_nao_existe"_s;
        QTest::newRow("multi-selection without SEL") << u"select codigo, nome from cliente"_s;
    }

    void errorsGiveNil()
    {
        QFETCH(QString, sql);
        // Not the default, so the check below shows that the parameters are reset on the error
        // path as well.
        m_dialog->parametrosPesquisa.ResultField = 3;
        // No callback is given, because the dialog must fail before it is ever shown.
        QVERIFY(!open(sql, true, {}));
        verifyReset();
        QVERIFY(!m_dialog->isVisible());
    }

    void enterAndF3Search()
    {
        QStringList afterEnter, afterF3;
        bool gridFocused = false;
        open(kMulti, true, [&](QDialog* d) {
            child<QComboBox>(d, "ComboBox2")->setCurrentIndex(0);
            // ComboBox1 has not been touched yet, so this search runs on the default field.
            searchFor(d, u"a"_s);
            afterEnter = codes(d);
            // Asked of the dialog, not the application, so the answer does not depend on the
            // window being active. It must be read before the later steps.
            gridFocused = d->focusWidget() == gridOf(d);
            // Index 2 is cidade, the third field offered. Setting the text sends no Return, so the
            // new word is searched only when F3 reaches the grid.
            child<QComboBox>(d, "ComboBox1")->setCurrentIndex(2);
            child<QLineEdit>(d, "Word_Search")->setText(u"re"_s);
            QTest::keyClick(gridOf(d), Qt::Key_F3);
            afterF3 = codes(d);
            d->reject();
        });
        QCOMPARE(afterEnter, (QStringList{u"101"_s, u"107"_s}));
        QVERIFY(gridFocused);
        QCOMPARE(afterF3, (QStringList{u"101"_s, u"104"_s, u"107"_s}));
    }

    // The shared instances: created in order and hidden, the first three released by
    // LibExit's call, the multi-selection dialog left to the application.
    void sharedInstances()
    {
        // Drops the dialog made by init, leaving only the shared instances during this test.
        m_dialog.reset();
        {
            // The inner block sets the lifetime of the application object: the multi-selection
            // dialog must survive releaseSearchForms and be gone, with its pointer null, once the
            // block ends.
            app::Application application;
            createSearchForms(application);
            QVERIFY(F_PesquisaGlobal && F_PesquisaGlobal2 && F_PesquisaGlobal5 &&
                    F_PesquisaGlobal5Report);
            QVERIFY(!F_PesquisaGlobal5->isVisible());
            releaseSearchForms();
            QVERIFY(!F_PesquisaGlobal && !F_PesquisaGlobal2 && !F_PesquisaGlobal5);
            QVERIFY(F_PesquisaGlobal5Report);
            // A second call meets pointers that are already null; it must do no harm and still
            // leave the multi-selection dialog alone.
            releaseSearchForms();
            QVERIFY(F_PesquisaGlobal5Report);
        }
        QVERIFY(!F_PesquisaGlobal5Report);
        m_dialog = std::make_unique<TF_PesquisaGlobal5Report>();
    }
};

// Supplies main with the application object that widgets need. The moc include after it is
// required because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TestSearchReport)
#include "tst_search_report.moc"
