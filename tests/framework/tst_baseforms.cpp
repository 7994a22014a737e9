/*
 * Drives the base consultation form through a derived test form: sorting by a click on a column
 * title, the Enter and Escape keys, the order of the form's handlers and the layout of its tool
 * bar. One SQLite database with a small table lives for the whole run, and errors and beeps are
 * collected in members that init clears before each test. A title click goes from the grid through
 * bindTitleClick to the query's SQL lines, whose rewriting is also tested alone through
 * applyOrderBy. Tests that send keys or clicks start from shownForm, because focus needs an active
 * window.
 */
#include "framework/Beep.h"
#include "framework/C_Consult_Form5.h"
#include "framework/DBGrid.h"
#include "framework/NumEdit.h"
#include "framework/OrderByClause.h"
#include "platform/app/Application.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"

#include <QApplication>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

using namespace talus;
using namespace talus::framework;

namespace {

// A consultation form as a derived form builds one: its own fields, a grid bound to the
// title-click sort, and overrides that log the order in which the handlers run.
class ConsultForm : public TF_Consult_Form5
{
public:
    // DeferCreate leaves the FormCreate call to this constructor. A call from the base constructor
    // could not reach the override below, and the fields would not exist yet.
    explicit ConsultForm(QStringList& log) : TF_Consult_Form5(nullptr, DeferCreate{}), m_log(log)
    {
        auto* layout = new QVBoxLayout(ClientArea);
        // The order of creation is also the focus order, so Enter goes from first to number to
        // memo.
        first = new QLineEdit(ClientArea);
        number = new TNumEdit(ClientArea);
        memo = new QPlainTextEdit(ClientArea);
        last = new QLineEdit(ClientArea);
        grid = new DBGrid(ClientArea);
        for (QWidget* field : {static_cast<QWidget*>(first), static_cast<QWidget*>(number),
                               static_cast<QWidget*>(memo), static_cast<QWidget*>(last),
                               static_cast<QWidget*>(grid)})
            layout->addWidget(field);
        resize(500, 400);
        bindTitleClick(grid);
        FormCreate(this);
    }
    // Called here because in the base destructor the FormDestroy override of this class can no
    // longer be reached, and the log would miss its last entry.
    ~ConsultForm() override { runFormDestroy(); }

    void FormCreate(QObject* sender) override
    {
        TF_Consult_Form5::FormCreate(sender);
        m_log << QStringLiteral("create");
    }
    void FormShow(QObject* sender) override
    {
        TF_Consult_Form5::FormShow(sender);
        m_log << QStringLiteral("show");
    }
    void FormDestroy(QObject* sender) override
    {
        TF_Consult_Form5::FormDestroy(sender);
        m_log << QStringLiteral("destroy");
    }
    void B_SairClick(QObject* sender) override
    {
        // Logged before the base call that closes the form, so anything the closing logs comes
        // after it.
        m_log << QStringLiteral("exit");
        TF_Consult_Form5::B_SairClick(sender);
    }

    QToolButton* button(const char* name) const
    {
        return findChild<QToolButton*>(QString::fromLatin1(name));
    }
    QWidget* divider() const { return ToolButton1; }

    QLineEdit* first;
    TNumEdit* number;
    QPlainTextEdit* memo;
    QLineEdit* last;
    DBGrid* grid;

private:
    // The list belongs to the test and must outlive the form, since the destructor still writes to
    // it; the tests declare it before the form.
    QStringList& m_log;
};

QStringList gridColumn(const DBGrid* grid, int column)
{
    QStringList values;
    for (int row = 0; row < grid->model()->rowCount(); ++row)
        values << grid->model()->index(row, column).data().toString();
    return values;
}

} // namespace

class TestBaseForms : public QObject
{
    Q_OBJECT
private:
    // Declared before the database, so the folder is destroyed after it.
    QTemporaryDir m_dir;
    std::unique_ptr<db::Database> m_database;
    std::unique_ptr<app::Application> m_application;
    QStringList m_errors;
    int m_beeps = 0;

    // Returns null when the window does not become active in time, as QVERIFY cannot be used in a
    // function with a return value. Callers check the pointer before they touch the form.
    std::unique_ptr<ConsultForm> shownForm(QStringList& log)
    {
        auto form = std::make_unique<ConsultForm>(log);
        form->show();
        form->activateWindow();
        if (!QTest::qWaitForWindowActive(form.get()))
            return nullptr;
        return form;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // An empty file is an empty SQLite database; the layer never creates a missing one.
        QFile file(m_dir.filePath(u"t.db"_qs));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        m_database = std::make_unique<db::Database>(QStringLiteral("Data_Base"));
        m_database->setLoadsErpExtension(false);
        m_database->params().setValue(QStringLiteral("SERVER NAME"), m_dir.filePath(u"t.db"_qs));
        m_database->open();
        db::Query make;
        // Neither column is in order as inserted: 2, 3, 1 and Caixa, Banco, Duplicatas. Sorting by
        // either one therefore changes the rows visibly.
        for (const char* statement :
             {"create table conta (codigo integer, nome text)",
              "insert into conta values (2, 'Caixa'), (3, 'Banco'), (1, 'Duplicatas')"}) {
            make.sql() = QStringList{QString::fromUtf8(statement)};
            make.execSQL();
        }
        m_application = std::make_unique<app::Application>();
        // Collects the text of errors that reach the application, so a test can count them; the
        // failing title click expects exactly one.
        m_application->setOnException(
            m_application.get(),
            [this](QObject*, const std::exception& e) { m_errors << QString::fromUtf8(e.what()); });
        setBeepHandler([this] { ++m_beeps; });
    }
    void cleanupTestCase()
    {
        m_application.reset();
        m_database.reset();
    }
    void init()
    {
        m_errors.clear();
        m_beeps = 0;
    }

    void orderByRewrite_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QStringList>("expected");
        const QString where = whereMarker();
        const QString order = orderByMarker();
        QTest::newRow("no marker appends three lines")
            << QStringList{u"select *"_qs, u"from conta"_qs} << u"nome"_qs
            << QStringList{u"select *"_qs, u"from conta"_qs, where, order, u"ORDER BY \"nome\""_qs};
        // The old clause after the marker is dropped and one new clause written, so repeated
        // sorting does not lengthen the SQL.
        QTest::newRow("marker replaces the clause after it")
            << QStringList{u"select *"_qs, where, order, u"ORDER BY \"nome\""_qs} << u"codigo"_qs
            << QStringList{u"select *"_qs, where, order, u"ORDER BY \"codigo\""_qs};
        // The marker is recognised with spaces before it and text after it, and its line is
        // rewritten as the plain marker. The earlier marker and the x line stay, and no where
        // marker is added.
        QTest::newRow("last of two markers counts")
            << QStringList{u"select"_qs, order, u"x"_qs, u"  "_qs + order + u" -- here"_qs,
                           u"order by 1"_qs}
            << u"a"_qs << QStringList{u"select"_qs, order, u"x"_qs, order, u"ORDER BY \"a\""_qs};
        // The field name becomes a quoted SQL identifier, in which a quote is written twice: no"me
        // gives "no""me".
        QTest::newRow("double quote doubled")
            << QStringList{u"select"_qs} << u"no\"me"_qs
            << QStringList{u"select"_qs, where, order, u"ORDER BY \"no\"\"me\""_qs};
    }
    void orderByRewrite()
    {
        QFETCH(QStringList, lines);
        QFETCH(QString, field);
        applyOrderBy(lines, field);
        QTEST(lines, "expected");
    }

    void titleClickSortsAppendingOnceThenReplacing()
    {
        QStringList log;
        auto form = shownForm(log);
        QVERIFY(form);
        db::Query query;
        query.sql() << u"select codigo, nome"_qs << u"from conta"_qs;
        query.open();
        form->grid->setQuery(&query);
        QCOMPARE(gridColumn(form->grid, 1),
                 (QStringList{u"Caixa"_qs, u"Banco"_qs, u"Duplicatas"_qs}));

        QHeaderView* header = form->grid->horizontalHeader();
        auto clickTitle = [&](int column) {
            QTest::mouseClick(
                header->viewport(), Qt::LeftButton, {},
                QPoint(header->sectionViewportPosition(column) + 5, header->height() / 2));
        };
        clickTitle(1);
        // The two lines of the query plus the where marker, the order marker and the clause make
        // five. The second click keeps five because it replaces the clause.
        QCOMPARE(query.sql().size(), 5);
        QCOMPARE(query.sql().last(), u"ORDER BY \"nome\""_qs);
        QVERIFY(query.active());
        QCOMPARE(gridColumn(form->grid, 1),
                 (QStringList{u"Banco"_qs, u"Caixa"_qs, u"Duplicatas"_qs}));

        clickTitle(0);
        QCOMPARE(query.sql().size(), 5);
        QCOMPARE(query.sql().mid(2),
                 (QStringList{whereMarker(), orderByMarker(), u"ORDER BY \"codigo\""_qs}));
        QCOMPARE(gridColumn(form->grid, 0), (QStringList{u"1"_qs, u"2"_qs, u"3"_qs}));
        QVERIFY(m_errors.isEmpty());
        QVERIFY(!QGuiApplication::overrideCursor());
    }

    void titleClickFailingOpenRestoresCursorAndKeepsLines()
    {
        QStringList log;
        auto form = shownForm(log);
        QVERIFY(form);
        db::Query query;
        // This SQL already ends in an order by, so the appended clause makes a second one, which
        // SQLite rejects as a syntax error. That is how the open is made to fail.
        query.sql() << u"select codigo, nome from conta order by nome"_qs;
        query.open();
        form->grid->setQuery(&query);
        emit form->grid->titleClick(0);

        QCOMPARE(m_errors.size(), 1);
        QVERIFY(!QGuiApplication::overrideCursor());
        // One original line plus the three appended ones: the rewritten SQL stays in place after
        // the failure, while the query is left closed.
        QCOMPARE(query.sql().size(), 4);
        QCOMPARE(query.sql().last(), u"ORDER BY \"codigo\""_qs);
        QVERIFY(!query.active());
    }

    void enterMovesToTheNextField()
    {
        QStringList log;
        auto form = shownForm(log);
        QVERIFY(form);
        form->first->setFocus();
        form->first->setText(u"abc"_qs);
        QTest::keyClick(form->first, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), form->number);
        QCOMPARE(form->first->text(), u"abc"_qs);

        // The form takes Enter before the numeric edit, which would refuse it with a beep.
        QTest::keyClick(form->number, Qt::Key_Enter, Qt::KeypadModifier);
        QCOMPARE(QApplication::focusWidget(), form->memo);
        QCOMPARE(m_beeps, 0);

        // The multi-line field keeps Enter for itself: the key adds a line break and the focus
        // stays.
        QTest::keyClicks(form->memo, u"a"_qs);
        QTest::keyClick(form->memo, Qt::Key_Return);
        QTest::keyClicks(form->memo, u"b"_qs);
        QCOMPARE(QApplication::focusWidget(), form->memo);
        QCOMPARE(form->memo->toPlainText(), u"a\nb"_qs);
    }

    void enterInGridMovesOneColumnAndWraps()
    {
        QStringList log;
        auto form = shownForm(log);
        QVERIFY(form);
        db::Query query;
        query.sql() << u"select codigo, nome from conta"_qs;
        query.open();
        form->grid->setQuery(&query);
        form->grid->setFocus();
        // The index counts columns. With the two columns of this query Enter goes from 0 to 1,
        // then wraps to 0, and the focus does not leave the grid.
        form->grid->setSelectedIndex(0);
        QTest::keyClick(form->grid, Qt::Key_Return);
        QCOMPARE(form->grid->selectedIndex(), 1);
        QTest::keyClick(form->grid, Qt::Key_Return);
        QCOMPARE(form->grid->selectedIndex(), 0);
        QCOMPARE(QApplication::focusWidget(), form->grid);
    }

    void escapeClosesThroughTheExitButton()
    {
        QStringList log;
        auto form = shownForm(log);
        QVERIFY(form);
        form->last->setFocus();
        QTest::keyClick(form->last, Qt::Key_Escape);
        QVERIFY(!form->isVisible());
        // The exact list shows that closing leaves the form alive but hidden: destroy is not
        // logged until the pointer is reset below.
        QCOMPARE(log, (QStringList{u"create"_qs, u"show"_qs, u"exit"_qs}));
        form.reset();
        QCOMPARE(log.last(), u"destroy"_qs);
    }

    void searchButtonEndsTheFieldsEdit()
    {
        QStringList log;
        auto form = shownForm(log);
        QVERIFY(form);
        QSignalSpy exited(form->number, &TNumEdit::exited);
        form->number->setFocus();
        QTest::keyClicks(form->number, u"12"_qs);
        // A QToolButton does not take the focus on a mouse click by default, so the form has to
        // end the edit itself.
        QTest::mouseClick(form->button("B_Localiza"), Qt::LeftButton);
        QCOMPARE(exited.count(), 1);
        QVERIFY(!form->number->hasFocus());
        // The expected text takes its decimal separator from the edit, so it holds in a comma
        // locale as well as in a dot locale.
        QCOMPARE(form->number->formattedText(),
                 u"12.00"_qs.replace(u'.', form->number->separators().decimal));
    }

    void consultationToolBar()
    {
        QStringList log;
        auto form = shownForm(log);
        QVERIFY(form);
        QToolButton* exit = form->button("B_Sair");
        QToolButton* search = form->button("B_Localiza");
        QToolButton* details = form->button("b_detalhe");
        QToolButton* print = form->button("b_imprime");
        QCOMPARE(exit->toolTip(), u"Fechar a janela"_qs);
        QVERIFY(exit->x() < form->divider()->x());
        QVERIFY(form->divider()->x() < search->x());
        QVERIFY(search->x() < details->x());
        QVERIFY(details->x() < print->x());
        QVERIFY(!form->button("b_grafico")->isVisible());
        QCOMPARE(exit->size(), QSize(65, 26));
        QCOMPARE(form->windowTitle(), u"F_Consult_Form5"_qs);
        QCOMPARE(form->objectName(), u"F_Consult_Form5"_qs);
        QVERIFY(form->windowFlags() & Qt::WindowMaximizeButtonHint);

        // Not shown at all: its tool tip, title and window flags are in place once it is
        // constructed.
        TF_Single_Form5 single;
        QCOMPARE(single.findChild<QToolButton*>(u"B_Sair"_qs)->toolTip(), u"Fechar a tela"_qs);
        QCOMPARE(single.windowTitle(), u"<Inserir um Título>"_qs);
        QVERIFY(!(single.windowFlags() & Qt::WindowMaximizeButtonHint));
    }
};

QTEST_MAIN(TestBaseForms)
#include "tst_baseforms.moc"
