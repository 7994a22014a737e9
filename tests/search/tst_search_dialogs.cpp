/*
 * Drives three search dialogs with key presses and mouse clicks on a seven-row SQLite table, and
 * checks the value a use returns, the rows in the grid and the SQL text left in the query. init()
 * gives each test a new fixture and new dialogs; cleanup() fails it when an exception reached the
 * recording handler. Open() blocks in a modal loop, so a test's steps are queued with whenShown()
 * first and run inside that loop. What the steps see is copied into locals and compared after
 * Open() returns, except in shownReadably(), which checks inside the step.
 */
#include "SearchFixture.h"

#include "search/C_PesquisaGlobal.h"
#include "search/C_PesquisaGlobal2.h"
#include "search/C_PesquisaGlobal5.h"
#include "search/SearchStatement.h"

#include <QAction>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <QToolButton>

using namespace talus;
using namespace Qt::StringLiterals;
using namespace talus::search;

namespace {

// The column order matters: result columns are numbered from 1 in Open(), so 1 is codigo, 2 is
// nome and 3 is cidade.
const QString kSql = QStringLiteral("select codigo, nome, cidade from cliente");

// Finds a descendant by object name and type. A wrong name or a wrong type ends the whole run
// through qFatal, so callers use the pointer without testing it.
template <class T> T* child(QWidget* parent, const char* name)
{
    T* widget = parent->findChild<T*>(QLatin1String(name));
    if (!widget)
        qFatal("no child %s", name);
    return widget;
}

// The three dialogs share this object name for their grid, which lets the helpers below serve all
// of them.
QTableView* gridOf(QWidget* dialog)
{
    return child<QTableView>(dialog, "DBGrid1");
}

// The values of one column as the grid shows them, top to bottom.
QStringList gridColumn(QWidget* dialog, int column)
{
    // The column counts from 0 here, one less than the result column given to Open(). A null value
    // comes out as an empty string, as for the name of row 106.
    QAbstractItemModel* model = gridOf(dialog)->model();
    QStringList values;
    for (int row = 0; row < model->rowCount(); ++row)
        values.append(model->index(row, column).data().toString());
    return values;
}

// Clicks the middle of a column title, away from the edges where a press would start a resize. The
// position is relative to the header's viewport, which is the widget that receives the mouse
// events.
void clickTitle(QWidget* dialog, int section)
{
    QHeaderView* header = gridOf(dialog)->horizontalHeader();
    const QPoint point(header->sectionViewportPosition(section) + header->sectionSize(section) / 2,
                       header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, point);
}

// A plain click comes first, as with a real mouse, where the first press of a double-click reaches
// the grid on its own. Rows count from 0, and column 0 must be visible because its cell gives the
// point to hit.
void doubleClickRow(QWidget* dialog, int row)
{
    QTableView* grid = gridOf(dialog);
    const QPoint point = grid->visualRect(grid->model()->index(row, 0)).center();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, point);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, point);
}

// The names are those of the data rows in cancelReturnsNull_data(). Any text other than the first
// three closes the window itself.
void closeBy(QDialog* dialog, const QString& how)
{
    if (how == u"cancel button")
        child<QToolButton>(dialog, "B_Cancela")->click();
    else if (how == u"Esc in the grid")
        QTest::keyClick(gridOf(dialog), Qt::Key_Escape);
    else if (how == u"Esc in the word")
        QTest::keyClick(child<QLineEdit>(dialog, "Word_Search"), Qt::Key_Escape);
    else
        dialog->close();
}

// The text must match an entry of the list: findText() gives -1 for an unknown one, which would
// leave the box without a choice.
void setOperator(QWidget* dialog, const QString& text)
{
    auto* combo = child<QComboBox>(dialog, "ComboBox2");
    combo->setCurrentIndex(combo->findText(text));
}

// The entries are the column names or aliases of the statement on show, so the dialog must have
// been opened first.
void setColumn(QWidget* dialog, const QString& text)
{
    auto* combo = child<QComboBox>(dialog, "ComboBox1");
    combo->setCurrentIndex(combo->findText(text));
}

// Clears the box first, because a word may be left from an earlier use, then sends single key
// presses so that the dialog reacts as to real typing. An empty word just empties the box.
void typeWord(QWidget* dialog, const QString& word)
{
    auto* edit = child<QLineEdit>(dialog, "Word_Search");
    edit->clear();
    QTest::keyClicks(edit, word);
}

} // namespace

// The three single-selection dialogs driven as a user would, on a small SQLite table.
class TestSearchDialogs : public QObject
{
    Q_OBJECT
private:
    // Members are destroyed in reverse order, so the fixture, whose database file the dialogs
    // query, outlives them.
    std::unique_ptr<SearchFixture> m_fixture;
    std::unique_ptr<TF_PesquisaGlobal> m_v1;
    std::unique_ptr<TF_PesquisaGlobal2> m_v2;
    std::unique_ptr<TF_PesquisaGlobal5> m_v5;

    // Gives the three unrelated pointer types one common type. A number other than 1 or 2 means
    // variant 5.
    QDialog* dialog(int variant)
    {
        return variant == 1   ? static_cast<QDialog*>(m_v1.get())
               : variant == 2 ? static_cast<QDialog*>(m_v2.get())
                              : static_cast<QDialog*>(m_v5.get());
    }

    // Variant 1 takes its statement and settings from members before Open(), where the other two
    // take them as arguments. ResultField 2 makes Open() return nome with the statements loaded
    // here.
    void loadVariant1(const QStringList& sql, bool wordSearch = true)
    {
        m_v1->Query.sql() = sql;
        m_v1->ResultField = 2;
        m_v1->WordSearch = wordSearch;
    }

    // Opens a variant on the fixture's statement (company look-up settings of the report).
    QVariant open(int variant, std::function<void(QDialog*)> step)
    {
        // The step is queued before Open(), because Open() does not return until the dialog is
        // closed. The same reason lets steps capture the caller's locals by reference.
        QDialog* d = dialog(variant);
        whenShown(d, [d, step] { step(d); });
        // The results differ by variant: 1 returns nome, while 2 and 5 return codigo.
        switch (variant) {
        case 1:
            return m_v1->Open();
        case 2:
            return m_v2->Open(kSql, 1, 2, 1, pgWordSearch);
        default:
            return m_v5->Open(kSql, 1, 2, 3, pgWordSearch, {});
        }
    }

private slots:
    void init()
    {
        // The fixture comes first: it installs the dialog service, the application object and the
        // database that the dialogs work with.
        m_fixture = std::make_unique<SearchFixture>();
        m_v1 = std::make_unique<TF_PesquisaGlobal>();
        m_v2 = std::make_unique<TF_PesquisaGlobal2>();
        m_v5 = std::make_unique<TF_PesquisaGlobal5>();
        // Upper(nome) LIKE is never true for a null name, so this statement lists six of the seven
        // rows even before a word is typed.
        loadVariant1({QStringLiteral("select codigo, nome, cidade from cliente"),
                      QStringLiteral("where upper(nome) like :WordSearch")});
    }

    void cleanup()
    {
        // An exception that escapes an event handler is recorded by the fixture and does not stop
        // the test, so it has to be looked for here.
        QVERIFY2(m_fixture->errors.isEmpty(), qPrintable(m_fixture->errors.join(u'\n')));
        // The dialogs go before the fixture because their queries use its database.
        m_v1.reset();
        m_v2.reset();
        m_v5.reset();
        m_fixture.reset();
    }

    void shownReadably_data()
    {
        QTest::addColumn<int>("variant");
        QTest::addColumn<bool>("again");
        QTest::addColumn<bool>("word");
        for (const int variant : {1, 2, 5}) {
            QTest::addRow("variant %d", variant) << variant << false << true;
            QTest::addRow("variant %d, opened again", variant) << variant << true << true;
        }
        // Its narrowest is then a tool bar's: closing the rows must not bring it down to that.
        QTest::addRow("variant 1 without the word, opened again") << 1 << true << false;
    }

    // The word box takes the room a word needs; each column is as wide as its contents and
    // every row one line of text; the columns show whole in the window, the second time too.
    void shownReadably()
    {
        QFETCH(int, variant);
        QFETCH(bool, again);
        QFETCH(bool, word);
        // With the word search off there is no word to bind, so the statement must not hold
        // :WordSearch.
        if (!word)
            loadVariant1({kSql}, false);
        // Longer than the other names and cities, this row sets the width both text columns need.
        // It is added before the dialog opens and reads the table.
        m_fixture->exec(QStringLiteral(
            "insert into cliente values (108, 'EMBALAGENS PLÁSTICAS COMERCIAL DO NORDESTE LTDA',"
            " 'Jaboatão dos Guararapes', 1)"));
        // The first use is cancelled so that the checks below run on the second use of the same
        // dialog object.
        if (again)
            open(variant, [](QDialog* d) { closeBy(d, QStringLiteral("cancel button")); });
        // A failing QVERIFY in here returns from this lambda alone. The dialog is then still open,
        // and whenShown() cancels it so that Open() can return.
        open(variant, [word](QDialog* d) {
            auto* box = child<QLineEdit>(d, "Word_Search");
            QVERIFY(!word || box->width() >= box->fontMetrics().horizontalAdvance(
                                                 QStringLiteral("EMBALAGENS COMERCIAL")));
            QTableView* grid = gridOf(d);
            // The table now has eight rows. Variant 1 with its word filter leaves out the null
            // name and shows seven, hence the lower bound.
            QVERIFY(grid->model()->rowCount() >= 7);
            QHeaderView* header = grid->horizontalHeader();
            for (int column = 0; column < header->count(); ++column) {
                for (int row = 0; row < grid->model()->rowCount(); ++row) {
                    // The column must be wider than the bare text, not equal to it, since a cell
                    // also has margins.
                    const QString text = grid->model()->index(row, column).data().toString();
                    QVERIFY2(grid->fontMetrics().horizontalAdvance(text) <
                                 header->sectionSize(column),
                             qPrintable(text));
                }
            }
            // The visible columns together must fit the viewport, or the grid would have to scroll
            // sideways.
            int columns = 0;
            for (int column = 0; column < header->count(); ++column)
                columns += header->isSectionHidden(column) ? 0 : header->sectionSize(column);
            QVERIFY2(
                columns <= grid->viewport()->width(),
                qPrintable(QStringLiteral("%1 > %2").arg(columns).arg(grid->viewport()->width())));
            QVERIFY(!grid->wordWrap());
            // A row of one text line plus its padding stays under two line heights; a wrapped row
            // would not.
            const int line = grid->fontMetrics().height();
            for (int row = 0; row < grid->model()->rowCount(); ++row)
                QVERIFY(grid->rowHeight(row) < 2 * line);
            closeBy(d, QStringLiteral("cancel button"));
        });
    }

    void cancelReturnsNull_data()
    {
        QTest::addColumn<int>("variant");
        QTest::addColumn<QString>("how");
        // Three variants by four ways of closing make twelve rows.
        for (const int variant : {1, 2, 5}) {
            for (const char* how :
                 {"cancel button", "Esc in the grid", "Esc in the word", "closing the window"})
                QTest::addRow("variant %d, %s", variant, how)
                    << variant << QString::fromLatin1(how);
        }
    }

    void cancelReturnsNull()
    {
        QFETCH(int, variant);
        QFETCH(QString, how);
        // Shows that there was something to choose, so the null result comes from cancelling and
        // not from an empty list.
        bool hadRows = false;
        const QVariant result = open(variant, [&](QDialog* d) {
            hadRows = gridOf(d)->model()->rowCount() > 0;
            closeBy(d, how);
        });
        QVERIFY(hadRows);
        QVERIFY(result.isNull());
        QVERIFY(!dialog(variant)->isVisible());
    }

    // Variant 1 keeps every column of the last confirmed row through a later cancel.
    void variant1ResultsSurviveCancel()
    {
        // Enter in the word runs the search and Enter in the grid confirms the current row. The
        // blanks and the lower case of the typed word must not keep it from finding "Beta S.A.".
        const QVariant chosen = open(1, [](QDialog* d) {
            typeWord(d, QStringLiteral("  beta "));
            QTest::keyClick(child<QLineEdit>(d, "Word_Search"), Qt::Key_Return);
            QTest::keyClick(gridOf(d), Qt::Key_Return);
        });
        QCOMPARE(chosen.toString(), QStringLiteral("Beta S.A."));
        QCOMPARE(m_v1->GetResults(1).toInt(), 102);
        QCOMPARE(m_v1->GetResults(3).toString(), QStringLiteral("Olinda"));

        // Starts as "?" so that an empty box can be told from a step that never ran.
        QString wordOnShow = QStringLiteral("?");
        const QVariant cancelled = open(1, [&](QDialog* d) {
            wordOnShow = child<QLineEdit>(d, "Word_Search")->text();
            closeBy(d, QStringLiteral("cancel button"));
        });
        QVERIFY(cancelled.isNull());
        // Variant 1 opens with an empty word each time, unlike variant 5, which keeps it (see
        // wordAndCaseModeKept).
        QCOMPARE(wordOnShow, QString());
        QCOMPARE(m_v1->GetResults(2).toString(), QStringLiteral("Beta S.A."));
        // The statement has three columns, so column 4 gives null.
        QVERIFY(m_v1->GetResults(4).isNull());
    }

    // "Contendo" with an empty word lists every row whose column is not null.
    void emptyWordContains_data()
    {
        QTest::addColumn<int>("variant");
        QTest::newRow("variant 2") << 2;
        QTest::newRow("variant 5, F3 with the button disabled") << 5;
    }

    void emptyWordContains()
    {
        QFETCH(int, variant);
        // -1 is a count no grid can give, so a step that did not run cannot pass.
        int rows = -1;
        QString where;
        bool buttonEnabled = true;
        open(variant, [&](QDialog* d) {
            setOperator(d, QStringLiteral("Contendo"));
            setColumn(d, QStringLiteral("nome"));
            typeWord(d, {});
            if (variant == 5)
                buttonEnabled = child<QToolButton>(d, "B_Localiza")->isEnabled();
            // F3 must search even while variant 5 has its button disabled for the empty word.
            QTest::keyClick(gridOf(d), Qt::Key_F3);
            rows = gridOf(d)->model()->rowCount();
            const db::Query& query = variant == 2 ? m_v2->Query : m_v5->Query;
            where = query.sql().at(query.sql().indexOf(whereMarker()) + 1);
            d->reject();
        });
        // '%%' matches any text, even an empty one, but LIKE on null is not true: seven rows less
        // row 106 leave six.
        QCOMPARE(rows, 6);
        QCOMPARE(where, QStringLiteral("WHERE Upper(\"nome\") LIKE '%%' "));
        if (variant == 5)
            QVERIFY(!buttonEnabled);
    }

    // A quote in the word is searched as typed.
    void quoteInTheWord()
    {
        // No Enter is needed after the click: variant 5 confirms a single hit at once and closes.
        // The lower-case word finds "O'Brien Imports" because both sides are compared in upper
        // case.
        const QVariant v5 = open(5, [](QDialog* d) {
            typeWord(d, QStringLiteral("o'brien"));
            child<QToolButton>(d, "B_Localiza")->click();
        });
        QCOMPARE(v5.toInt(), 105);

        int rows = -1;
        // Variant 2 stays open on a single hit, so the rows can be counted and Enter in the grid
        // must confirm. An undoubled quote would end the SQL text after the O.
        const QVariant v2 = open(2, [&](QDialog* d) {
            typeWord(d, QStringLiteral("O'Brien"));
            child<QPushButton>(d, "B_Pesquisa")->click();
            rows = gridOf(d)->model()->rowCount();
            QTest::keyClick(gridOf(d), Qt::Key_Return);
        });
        QCOMPARE(rows, 1);
        QCOMPARE(v2.toInt(), 105);
    }

    void caseModes_data()
    {
        QTest::addColumn<QString>("radio");
        QTest::addColumn<QString>("op");
        QTest::addColumn<QString>("word");
        QTest::addColumn<QStringList>("codes");
        // Word and column are both put in upper case: "alfa ltda" becomes ALFA LTDA, which equals
        // Upper('Alfa Ltda').
        QTest::newRow("upper: typed in lower case") << "RadioMaiuscula"
                                                    << "="
                                                    << "alfa ltda" << QStringList{u"101"_s};
        QTest::newRow("upper: two words") << "RadioMaiuscula"
                                          << "="
                                          << "gama me" << QStringList{u"103"_s};
        QTest::newRow("lower: typed in upper case") << "RadioMinuscula"
                                                    << "="
                                                    << "ALFA LTDA" << QStringList{u"101"_s};
        // Nothing is converted, so "alfa ltda" differs from the stored "Alfa Ltda" and the list is
        // empty.
        QTest::newRow("exact: letter case counts") << "RadioIdentico"
                                                   << "="
                                                   << "alfa ltda" << QStringList{};
        QTest::newRow("exact: as stored") << "RadioIdentico"
                                          << "="
                                          << "Alfa Ltda" << QStringList{u"101"_s};
        // 'Alfa Ltda' and 'alfa minúscula' both begin with ALFA once in upper case.
        QTest::newRow("upper: starts with, both spellings")
            << "RadioMaiuscula"
            << "Iniciado"
            << "alfa" << QStringList{u"101"_s, u"107"_s};
        QTest::newRow("blanks around the word ignored") << "RadioMaiuscula"
                                                        << "Finalizado"
                                                        << "   imports  " << QStringList{u"105"_s};
        // Text compares by character code. "O'Brien Imports" is longer than "O" and so comes after
        // it, and a lower-case a sorts after all capitals, which brings in row 107. Alfa, Beta,
        // Delta and Gama start before O, and the null name does not compare.
        QTest::newRow("ordering comparison on text") << "RadioIdentico"
                                                     << ">="
                                                     << "O" << QStringList{u"105"_s, u"107"_s};
    }

    void caseModes()
    {
        QFETCH(QString, radio);
        QFETCH(QString, op);
        QFETCH(QString, word);
        QFETCH(QStringList, codes);
        QStringList found;
        open(2, [&](QDialog* d) {
            child<QRadioButton>(d, radio.toLatin1().constData())->setChecked(true);
            setColumn(d, QStringLiteral("nome"));
            setOperator(d, op);
            typeWord(d, word);
            QTest::keyClick(child<QLineEdit>(d, "Word_Search"), Qt::Key_Return);
            // Column 0 holds codigo. The comparison with the expected codes includes their order,
            // which is that of insertion.
            found = gridColumn(d, 0);
            d->reject();
        });
        QCOMPARE(found, codes);
    }

    // Variant 5: one hit confirms at once; two stay open on the first row; none leaves the
    // grid empty. Enter in the word searches and moves to the grid.
    void variant5Hits_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<bool>("staysOpen");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QVariant>("result");
        // The blanks around the word are dropped, and the one row left, 103, becomes the result
        // without a further key.
        QTest::newRow("one hit") << "  gama " << false << 1 << QVariant(103);
        // The empty QVariant stands for the null that Open() returns once the step has rejected
        // the dialog.
        QTest::newRow("two hits") << "alfa" << true << 2 << QVariant();
        QTest::newRow("no hit") << "zzz" << true << 0 << QVariant();
    }

    void variant5Hits()
    {
        QFETCH(QString, word);
        QFETCH(bool, staysOpen);
        QFETCH(int, rows);
        QFETCH(QVariant, result);
        bool open5 = false;
        int shown = -1;
        int current = -1;
        bool gridFocused = false;
        const QVariant value = open(5, [&](QDialog* d) {
            setOperator(d, QStringLiteral("Iniciado"));
            typeWord(d, word);
            QTest::keyClick(child<QLineEdit>(d, "Word_Search"), Qt::Key_Return);
            // After a single hit the dialog has closed itself within the Enter key press, so there
            // is no grid left to examine and nothing to reject.
            open5 = d->isVisible();
            if (!open5)
                return;
            shown = gridOf(d)->model()->rowCount();
            current = m_v5->Query.recNo();
            // focusWidget() of the dialog tells which child has the focus inside it, even when the
            // window system has not made the window active.
            gridFocused = d->focusWidget() == gridOf(d);
            d->reject();
        });
        QCOMPARE(open5, staysOpen);
        // Null is compared first, because toInt() turns a null result into 0.
        QCOMPARE(value.isNull(), result.isNull());
        if (!result.isNull())
            QCOMPARE(value.toInt(), result.toInt());
        if (staysOpen) {
            QCOMPARE(shown, rows);
            // recNo() counts from 1 and is 0 when there are no rows.
            QCOMPARE(current, rows > 0 ? 1 : 0);
            QVERIFY(gridFocused);
        }
    }

    void variant5SearchButtonFollowsTheWord()
    {
        // Each flag starts as the opposite of what is expected, so a step that does not run fails
        // the checks.
        bool initially = true, withWord = false, cleared = true;
        QString where;
        open(5, [&](QDialog* d) {
            auto* button = child<QToolButton>(d, "B_Localiza");
            initially = button->isEnabled();
            typeWord(d, QStringLiteral("x"));
            withWord = button->isEnabled();
            QTest::keyClick(child<QLineEdit>(d, "Word_Search"), Qt::Key_Backspace);
            cleared = button->isEnabled();
            // With the word empty and the button disabled, Enter in the box must still run the
            // search.
            setOperator(d, QStringLiteral("Finalizado"));
            QTest::keyClick(child<QLineEdit>(d, "Word_Search"), Qt::Key_Return);
            where = m_v5->Query.sql().at(4);
            d->reject();
        });
        QVERIFY(!initially);
        QVERIFY(withWord);
        QVERIFY(!cleared);
        // "Finalizado" puts one % before the word, so an empty word leaves '%', where "Contendo"
        // leaves '%%'.
        QCOMPARE(where, QStringLiteral("WHERE Upper(\"nome\") LIKE '%' "));
    }

    // The word and the case mode of a use stay for the next; variant 5 then starts in the
    // word, and the word is not applied until the user searches.
    void wordAndCaseModeKept()
    {
        open(5, [](QDialog* d) {
            child<QRadioButton>(d, "RadioIdentico")->setChecked(true);
            // The word is typed but never searched, then the dialog is cancelled: even a cancelled
            // use must leave the word and the case mode behind.
            typeWord(d, u"beta"_s);
            d->reject();
        });
        bool wordFocused = false;
        QString kept;
        bool exact = false;
        int rows = -1;
        open(5, [&](QDialog* d) {
            auto* word = child<QLineEdit>(d, "Word_Search");
            wordFocused = d->focusWidget() == word;
            kept = word->text();
            exact = child<QRadioButton>(d, "RadioIdentico")->isChecked();
            rows = gridOf(d)->model()->rowCount();
            d->reject();
        });
        QVERIFY(wordFocused);
        QCOMPARE(kept, u"beta"_s);
        QVERIFY(exact);
        // All seven rows are listed; had the kept word been applied, "beta" would leave one.
        QCOMPARE(rows, 7);
    }

    // A ROWID column is neither shown nor searchable, yet it can be the result.
    void rowidHiddenButUsable()
    {
        QStringList offered;
        bool hidden = false;
        QStringList names;
        // whenShown() is used directly because open() would pass its own statement.
        whenShown(m_v5.get(), [&] {
            auto* combo = child<QComboBox>(m_v5.get(), "ComboBox1");
            for (int i = 0; i < combo->count(); ++i)
                offered.append(combo->itemText(i));
            // Counted from 0, column 2 is the third one, ROWID; Open() below names the same column
            // as 3.
            hidden = gridOf(m_v5.get())->isColumnHidden(2);
            names = gridColumn(m_v5.get(), 0);
            // Row 1 is the second of the two rows, Delta Comércio.
            doubleClickRow(m_v5.get(), 1);
        });
        const QVariant rowid =
            m_v5->Open(QStringLiteral("select nome, codigo, rowid as \"ROWID\" from cliente"
                                      " where codigo in (102, 104)"),
                       3, 1, 1, pgWordSearch, QStringLiteral("nome"));
        QCOMPARE(offered, (QStringList{u"nome"_s, u"codigo"_s}));
        QVERIFY(hidden);
        QCOMPARE(names, (QStringList{u"Beta S.A."_s, u"Delta Com\u00e9rcio"_s}));
        // SQLite numbers the rows of a new table from 1 in the order of insertion, and code 104
        // was the fourth insert.
        QCOMPARE(rowid.toInt(), 4);
    }

    // Variants 2 and 5: a title click keeps the filter, a search keeps the order, a second
    // click on the same title changes nothing.
    void titleClickAndSearchKeepEachOther_data()
    {
        QTest::addColumn<int>("variant");
        QTest::newRow("variant 2") << 2;
        QTest::newRow("variant 5") << 5;
    }

    void titleClickAndSearchKeepEachOther()
    {
        QFETCH(int, variant);
        QStringList filtered, sorted, sortedAgain, searchedAfter, tail;
        open(variant, [&](QDialog* d) {
            db::Query& query = variant == 2 ? m_v2->Query : m_v5->Query;
            // With "a" in cidade the hits are Olinda and two rows of Natal: codes 102, 105 and
            // 106, the last with a null name. Recife has no a, and the null city does not match.
            setColumn(d, QStringLiteral("cidade"));
            setOperator(d, QStringLiteral("Contendo"));
            typeWord(d, QStringLiteral("a"));
            QTest::keyClick(child<QLineEdit>(d, "Word_Search"), Qt::Key_Return);
            filtered = gridColumn(d, 1);
            clickTitle(d, 1);
            sorted = gridColumn(d, 1);
            clickTitle(d, 1);
            sortedAgain = gridColumn(d, 1);
            // Now the search moves to nome while the word "a" and the order set by the title click
            // stay.
            setColumn(d, QStringLiteral("nome"));
            QTest::keyClick(gridOf(d), Qt::Key_F3);
            searchedAfter = gridColumn(d, 1);
            // The lines from index 3 on are the changeable part: the WHERE marker and its clause,
            // then the ORDER BY marker and its clause. The search and the sort each replace their
            // own clause, which is how one keeps the other.
            tail = query.sql().mid(3);
            d->reject();
        });
        QCOMPARE(filtered, (QStringList{u"Beta S.A."_s, u"O'Brien Imports"_s, u""_s}));
        // SQLite sorts null before any text, so the nameless row moves to the top.
        QCOMPARE(sorted, (QStringList{u""_s, u"Beta S.A."_s, u"O'Brien Imports"_s}));
        QCOMPARE(sortedAgain, sorted);
        // Five names hold an a in either case; O'Brien Imports does not. In the sort, "alfa
        // minúscula" comes last because lower case follows the capitals.
        QCOMPARE(searchedAfter,
                 (QStringList{u"Alfa Ltda"_s, u"Beta S.A."_s, u"Delta Com\u00e9rcio"_s,
                              u"Gama ME"_s, u"alfa min\u00fascula"_s}));
        QCOMPARE(tail, (QStringList{whereMarker(), u"WHERE Upper(\"nome\") LIKE '%A%' "_s,
                                    orderByMarker(), u"ORDER BY \"nome\""_s}));
    }

    // Variant 1 sorts through OrdenarPorColuna: ascending, then descending, keeping the word.
    void variant1TogglesDirection()
    {
        QStringList ascending, descending, searched;
        QString statement;
        open(1, [&](QDialog* d) {
            clickTitle(d, 1);
            ascending = gridColumn(d, 1);
            clickTitle(d, 1);
            descending = gridColumn(d, 1);
            statement = m_v1->Query.statement();
            // Searching after the second title click shows whether the descending order outlives a
            // new word.
            typeWord(d, QStringLiteral("alfa"));
            QTest::keyClick(child<QLineEdit>(d, "Word_Search"), Qt::Key_Return);
            searched = gridColumn(d, 1);
            d->reject();
        });
        // Six names, since the LIKE in init()'s statement leaves out the null one. Capitals sort
        // before lower case, which puts "alfa minúscula" at the end.
        const QStringList names{u"Alfa Ltda"_s, u"Beta S.A."_s,       u"Delta Com\u00e9rcio"_s,
                                u"Gama ME"_s,   u"O'Brien Imports"_s, u"alfa min\u00fascula"_s};
        QCOMPARE(ascending, names);
        QStringList reversed(names.rbegin(), names.rend());
        QCOMPARE(descending, reversed);
        // The direction is written twice, in the clause and in the SQL comment after it, and the
        // test fixes this text exactly.
        QVERIFY(statement.endsWith(QStringLiteral(" order by \"nome\" DESC /* ORDER DESC */")));
        // Still descending: the lower-case name comes before the capital one.
        QCOMPARE(searched, (QStringList{u"alfa min\u00fascula"_s, u"Alfa Ltda"_s}));
    }

    // A re-sort the database rejects says "Erro no filtro!" and puts the statement back.
    void variant1FilterErrorRecovers()
    {
        const QStringList sql{QStringLiteral("select codigo as \"Nowhere\", nome from cliente")};
        // Takes the place of the statement loaded by init(). With the word search off, Panel1 must
        // be hidden and no row is filtered out.
        loadVariant1(sql, false);
        QStringList after;
        int rows = -1;
        bool panelShown = true;
        open(1, [&](QDialog* d) {
            panelShown = child<QWidget>(d, "Panel1")->isVisible();
            clickTitle(d, 1);
            after = m_v1->Query.sql();
            rows = gridOf(d)->model()->rowCount();
            d->reject();
        });
        QVERIFY(!panelShown);
        // One message and no more. The dialog has to catch the database error itself, since
        // cleanup() fails on one that reaches the application's handler.
        QCOMPARE(m_fixture->dialogs->messages().size(), 1);
        QCOMPARE(m_fixture->dialogs->messages().first().text, QStringLiteral("Erro no filtro!"));
        QCOMPARE(m_fixture->dialogs->messages().first().kind, dialogs::MessageKind::Error);
        QCOMPARE(after, sql);
        // The restored statement is also run again: the grid shows all seven rows, including the
        // one without a name.
        QCOMPARE(rows, 7);
    }

    // List only: no search panel, F3 does nothing, Enter or a double-click confirms.
    void singleStyle_data()
    {
        QTest::addColumn<int>("variant");
        QTest::addColumn<bool>("doubleClick");
        QTest::newRow("variant 2, Enter") << 2 << false;
        QTest::newRow("variant 2, double-click") << 2 << true;
        QTest::newRow("variant 5, Enter") << 5 << false;
        QTest::newRow("variant 5, double-click") << 5 << true;
    }

    void singleStyle()
    {
        QFETCH(int, variant);
        QFETCH(bool, doubleClick);
        bool panel = true;
        QStringList before, after;
        QDialog* d = dialog(variant);
        // The statement is compared before and after F3, which shows that the key changed nothing
        // in the query.
        db::Query& query = variant == 2 ? m_v2->Query : m_v5->Query;
        whenShown(d, [&] {
            panel = child<QWidget>(d, "Panel1")->isVisible();
            before = query.sql();
            QTest::keyClick(gridOf(d), Qt::Key_F3);
            after = query.sql();
            if (doubleClick) {
                doubleClickRow(d, 1);
            } else {
                // Down moves from the first row to the second, the row the double-click also
                // takes, so both ways must return "Beta S.A.".
                QTest::keyClick(gridOf(d), Qt::Key_Down);
                QTest::keyClick(gridOf(d), Qt::Key_Return);
            }
        });
        // Result column 2 is nome here, where open() asks for codigo.
        const QVariant result = variant == 2 ? m_v2->Open(kSql, 2, 1, 1, pgSingle)
                                             : m_v5->Open(kSql, 2, 1, 1, pgSingle, {});
        QVERIFY(!panel);
        QCOMPARE(after, before);
        QCOMPARE(result.toString(), QStringLiteral("Beta S.A."));
        // The query is closed once the dialog is done, and the returned value must not depend on
        // it.
        QVERIFY(!query.active());
    }

    // Column names are quoted identifiers in the search and in the sort. (Qt's SQLite driver
    // drops double quotes from the names it reports, so a single quote stands in here.)
    void quotedColumnNames()
    {
        int rows = -1, sortedRows = -1;
        QString first;
        // Both the column name and the word hold a quote followed by SQL text. The quoting must
        // keep each of them one identifier or one text.
        whenShown(m_v5.get(), [&] {
            setColumn(m_v5.get(), QStringLiteral("no'me) OR 1=1 --"));
            // Joined to the statement without doubling its quotes, this word would add a condition
            // that is true for each row. Taken as plain text it is in no name, so 0 rows are
            // expected.
            typeWord(m_v5.get(), QStringLiteral("x' OR '1'='1"));
            QTest::keyClick(gridOf(m_v5.get()), Qt::Key_F3);
            rows = gridOf(m_v5.get())->model()->rowCount();
            typeWord(m_v5.get(), QStringLiteral("a"));
            QTest::keyClick(gridOf(m_v5.get()), Qt::Key_F3);
            // The sort uses the same alias in its ORDER BY and must leave the five hits for "a" in
            // place, with "Alfa Ltda" first.
            clickTitle(m_v5.get(), 1);
            sortedRows = gridOf(m_v5.get())->model()->rowCount();
            first = gridColumn(m_v5.get(), 1).value(0);
            m_v5->reject();
        });
        m_v5->Open(QStringLiteral("select codigo, nome as \"no'me) OR 1=1 --\" from cliente"), 1, 2,
                   3, pgWordSearch, {});
        QCOMPARE(rows, 0);
        QCOMPARE(sortedRows, 5);
        QCOMPARE(first, QStringLiteral("Alfa Ltda"));
    }

    void captions()
    {
        for (const int variant : {1, 2, 5})
            QCOMPARE(dialog(variant)->windowTitle(), QStringLiteral("Pesquisa "));
        // Predicado() drops the blanks around the word but leaves its letter case as given here: "
        // a " gives '%a%', not '%A%'. The blank after the closing quote is part of the result, as
        // in the WHERE lines checked above.
        QCOMPARE(m_v5->Predicado(QStringLiteral("Contendo"), QStringLiteral(" a ")),
                 QStringLiteral("LIKE '%a%' "));
    }
};

QTEST_MAIN(TestSearchDialogs)
#include "tst_search_dialogs.moc"
