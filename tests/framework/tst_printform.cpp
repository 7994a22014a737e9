/*
 * Tests the report dialog's base form: its buttons, click guard, Enter handling, translated texts
 * and modal preview. ReportForm stands in for a derived form and records what happens to it: a
 * button click first makes the focused field run its exit check, then reaches B_VisualizaClick,
 * which notes the sender and calls the hook a test has set. Exceptions that app::guarded catches
 * land in m_errors, and dialogs go to a scripted service, so a test can check both without a user.
 * Both are set up once and emptied before each test.
 */
#include "framework/C_Print_Form5.h"
#include "framework/ClickGuard.h"
#include "framework/U_Preview.h"
#include "platform/app/Application.h"
#include "platform/app/Error.h"
#include "platform/app/Guard.h"
#include "platform/app/SilentAbort.h"
#include "platform/dialogs/ScriptedDialogService.h"
#include "platform/i18n/LangDispatcher.h"
#include "platform/report/Report.h"

#include <QApplication>
#include <QEventLoop>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

using namespace talus;
using namespace talus::framework;

namespace {

// A report form as derived forms build one: two fields and a memo, the preview and print
// buttons bound to one handler that tells them apart by the sender, and a field whose exit
// check fails on demand.
class ReportForm : public TF_Print_Form5
{
public:
    // What the exit handler of the first field does when it loses the focus.
    enum class ExitCheck
    {
        Passes,
        RaisesError,
        AbortsSilently
    };

    // DeferCreate goes with the explicit FormCreate at the end: the fields and B_ImprimeOnClick
    // are in place before FormCreate runs.
    ReportForm() : TF_Print_Form5(nullptr, DeferCreate{})
    {
        auto* layout = new QVBoxLayout(ClientArea);
        first = new QLineEdit(ClientArea);
        memo = new QPlainTextEdit(ClientArea);
        last = new QLineEdit(ClientArea);
        for (QWidget* field : {static_cast<QWidget*>(first), static_cast<QWidget*>(memo),
                               static_cast<QWidget*>(last)})
            layout->addWidget(field);
        // Only this field is watched, so leaving memo or last adds nothing to exitChecks.
        first->installEventFilter(&m_exitWatcher);
        // As the report form does: print runs the preview handler too.
        B_ImprimeOnClick = [this](QObject* sender) { B_VisualizaClick(sender); };
        FormCreate(this);
    }

    void B_VisualizaClick(QObject* sender) override
    {
        // The base handler runs first. The run is recorded before duringRun is called, so a run
        // whose hook throws still counts in runs.
        TF_Print_Form5::B_VisualizaClick(sender);
        runs << sender;
        fieldHadFocusDuringRun = first->hasFocus();
        runningDuringRun = BotaoClicado();
        if (duringRun)
            duringRun();
    }

    QToolButton* button(const char* name) const
    {
        return findChild<QToolButton*>(QString::fromLatin1(name));
    }

    QLineEdit* first;
    QPlainTextEdit* memo;
    QLineEdit* last;
    QList<QObject*> runs;
    ExitCheck exitCheck = ExitCheck::Passes;
    int exitChecks = 0;
    // Starts as true so that only a run that really found the field left can turn it to false.
    bool fieldHadFocusDuringRun = true;
    bool runningDuringRun = false;
    // Called at the end of each run when set; a test uses it to click again, or to throw, from
    // inside the handler.
    std::function<void()> duringRun;

private:
    // first's exit handler, behind the guard as every handler is.
    void firstExit()
    {
        // Counted before the throw, so a failing check is counted like a passing one.
        ++exitChecks;
        if (exitCheck == ExitCheck::RaisesError)
            throw app::Error(QStringLiteral("Espécie inválida !"));
        if (exitCheck == ExitCheck::AbortsSilently)
            app::abortSilently();
    }

    // Turns the focus loss of a watched field into a call of firstExit. It is a member of the
    // form, so it is destroyed before the QWidget base deletes the fields, and Qt drops a
    // destroyed filter by itself.
    class ExitWatcher : public QObject
    {
    public:
        explicit ExitWatcher(ReportForm& form) : m_form(form) {}
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            // Qt does not support exceptions passing through its event delivery, so the guard
            // catches what firstExit throws. The filter therefore returns normally even after a
            // failed check.
            if (event->type() == QEvent::FocusOut)
                app::guarded(watched, [this] { m_form.firstExit(); });
            // The event goes on to the field, which must still process its own loss of focus.
            return false;
        }

    private:
        ReportForm& m_form;
    } m_exitWatcher{*this};
};

// Lets the posted LanguageChange events arrive.
void deliverLanguageChange()
{
    // A null receiver means the queued LanguageChange events of all receivers; processEvents then
    // handles whatever those events have queued in turn.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    QCoreApplication::processEvents();
}

} // namespace

class TestPrintForm : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<app::Application> m_application;
    // Not owned: the dialogs layer takes the service over in initTestCase. Not to be used after
    // cleanupTestCase has replaced it.
    dialogs::ScriptedDialogService* m_dialogs = nullptr;
    QStringList m_errors;

    // Gives a form that is shown and active, or null if the window does not become active in time,
    // so callers check the result first. Keyboard focus, which several tests rely on, exists only
    // in an active window.
    std::unique_ptr<ReportForm> shownForm()
    {
        auto form = std::make_unique<ReportForm>();
        form->show();
        form->activateWindow();
        if (!QTest::qWaitForWindowActive(form.get()))
            return nullptr;
        return form;
    }

private slots:
    void initTestCase()
    {
        m_application = std::make_unique<app::Application>();
        // Collects the text of errors instead of showing them. Silent aborts do not arrive here,
        // which lets tests tell the two apart.
        m_application->setOnException(
            m_application.get(),
            [this](QObject*, const std::exception& e) { m_errors << QString::fromUtf8(e.what()); });
        auto scripted = std::make_unique<dialogs::ScriptedDialogService>();
        // The plain pointer is taken before the move, since scripted is empty afterwards.
        m_dialogs = scripted.get();
        dialogs::setService(std::move(scripted));
    }
    void cleanupTestCase()
    {
        dialogs::setService(nullptr);
        m_application.reset();
    }
    // Qt Test calls this before each test function and each data row, so errors and messages from
    // one row are not seen by the next.
    void init()
    {
        m_errors.clear();
        m_dialogs->clear();
    }

    void routedExceptionsAreCounted()
    {
        // The counter is never assumed to start at zero; only its growth is checked. An empty call
        // adds nothing, while the silent abort and the error add one each, hence before + 2,
        // although only the error reaches m_errors.
        const quint64 before = app::routedExceptionCount();
        app::guarded(nullptr, [] {});
        QCOMPARE(app::routedExceptionCount(), before);
        app::guarded(nullptr, [] { app::abortSilently(); });
        app::guarded(nullptr, [] { throw app::Error(QStringLiteral("falhou")); });
        QCOMPARE(app::routedExceptionCount(), before + 2);
        QCOMPARE(m_errors, QStringList{QStringLiteral("falhou")});
    }

    void toolBarAndSettings()
    {
        TF_Print_Form5 form;
        QCOMPARE(form.objectName(), QStringLiteral("F_Print_Form5"));
        QCOMPARE(form.windowTitle(), QStringLiteral("Relatorio"));
        QCOMPARE(form.size(), QSize(481, 199));
        const auto button = [&](const char* name) {
            return form.findChild<QToolButton*>(QString::fromLatin1(name));
        };
        struct Expected
        {
            const char* name;
            const char* text;
            const char* hint;
            bool visible;
        };
        // Listed in their order on the tool bar, with accented texts read as UTF-8. The two
        // entries marked false must exist with their texts but stay hidden.
        const Expected expected[] = {
            {"B_Visualiza", "&Visualiza", "Exibir o relatório em vídeo", true},
            {"B_Imprime", "&Imprime", "Imprimir o relatório", true},
            {"B_Exportar", "E&xportar", "Exportar", false},
            {"B_Envia", "&Envia", "Enviar E-mail", false},
            {"B_Sair", "&Sair", "Fechar a janela", true}};
        // isVisible is true only for children of a shown window, so the form must be shown before
        // the loop.
        form.show();
        // Starts below zero so that a first button at x = 0 passes. Hidden buttons are left out of
        // the order check.
        int lastX = -1;
        for (const Expected& e : expected) {
            QToolButton* b = button(e.name);
            QVERIFY2(b, e.name);
            QCOMPARE(b->text(), QString::fromUtf8(e.text));
            QCOMPARE(b->toolTip(), QString::fromUtf8(e.hint));
            QCOMPARE(b->isVisible(), e.visible);
            QCOMPARE(b->size(), QSize(65, 26));
            if (e.visible) {
                QVERIFY2(b->x() > lastX, e.name); // left to right in this order
                lastX = b->x();
            }
        }
        QVERIFY(form.findChild<QFrame*>(QStringLiteral("ToolButton1"))->x() > lastX);
        QCOMPARE(form.minimumSize(), form.maximumSize()); // single border: fixed size
    }

    // Checks that the guard refuses a second click both on the same call stack and from a nested
    // event loop, and that it is free again afterwards.
    void clickRunsTheBoundHandlerOnceAtATime()
    {
        auto form = shownForm();
        QVERIFY(form);
        int refusedInside = 0;
        form->duringRun = [&] {
            // A click on either button while the handler runs, straight and through the
            // event loop, does nothing and says nothing.
            const int before = int(form->runs.size());
            // click() calls the handler directly, before it returns. The timer's click on the
            // other button is delivered only once the loop below runs, and the 20 ms timer leaves
            // that loop time for it.
            form->button("B_Visualiza")->click();
            QTimer::singleShot(0, form->button("B_Imprime"), &QToolButton::click);
            QEventLoop loop;
            QTimer::singleShot(20, &loop, &QEventLoop::quit);
            loop.exec();
            // One comparison covers both clicks: 2 if neither added a run, 0 if either did. It
            // also stays 0 if the hook was never called.
            refusedInside = int(form->runs.size()) == before ? 2 : 0;
        };
        form->button("B_Visualiza")->click();
        QCOMPARE(form->runs.size(), 1);
        QCOMPARE(refusedInside, 2);
        QVERIFY(form->runningDuringRun);
        QVERIFY(!form->BotaoClicado());
        QVERIFY(m_errors.isEmpty());
        QVERIFY(m_dialogs->messages().isEmpty());

        // Afterwards both buttons run again, each as the sender.
        form->duringRun = nullptr;
        // This button reaches the same handler through B_ImprimeOnClick, which must hand on the
        // sender unchanged for runs[1] to match.
        form->button("B_Imprime")->click();
        form->button("B_Visualiza")->click();
        QCOMPARE(form->runs.size(), 3);
        QCOMPARE(form->runs[1], form->button("B_Imprime"));
        QCOMPARE(form->runs[2], form->button("B_Visualiza"));
    }

    // An exception from the handler must be reported and must still release the guard. The failed
    // run was recorded before the throw, so with the second click runs holds 2.
    void failingHandlerFreesTheGuard()
    {
        auto form = shownForm();
        QVERIFY(form);
        form->duringRun = [] { throw app::Error(QStringLiteral("ORA-00942")); };
        form->button("B_Visualiza")->click();
        QCOMPARE(m_errors, QStringList{QStringLiteral("ORA-00942")});
        QVERIFY(!form->BotaoClicado());
        form->duringRun = nullptr;
        form->button("B_Visualiza")->click();
        QCOMPARE(form->runs.size(), 2);
    }

    // In each row the exit check runs once; a failed check must stop the run. The raised error is
    // reported once, the silent abort not at all.
    void fieldIsLeftBeforeTheRun_data()
    {
        QTest::addColumn<ReportForm::ExitCheck>("check");
        QTest::addColumn<int>("runs");
        QTest::addColumn<QStringList>("errors");
        QTest::newRow("exit check passes") << ReportForm::ExitCheck::Passes << 1 << QStringList();
        QTest::newRow("exit check raises an error")
            << ReportForm::ExitCheck::RaisesError << 0
            << QStringList{QStringLiteral("Espécie inválida !")};
        QTest::newRow("exit check aborts silently")
            << ReportForm::ExitCheck::AbortsSilently << 0 << QStringList();
    }

    void fieldIsLeftBeforeTheRun()
    {
        QFETCH(ReportForm::ExitCheck, check);
        QFETCH(int, runs);
        QFETCH(QStringList, errors);
        auto form = shownForm();
        QVERIFY(form);
        // The focus may arrive only after events are processed, hence the wait before the click.
        form->first->setFocus();
        QTRY_VERIFY(form->first->hasFocus());
        form->exitCheck = check;
        // In Qt, click() alone does not move the focus, so the field is left only because the
        // form's click handling makes it so. The exception is already caught inside the event
        // filter, yet the click has to notice it and skip the handler.
        form->button("B_Visualiza")->click();
        QCOMPARE(form->exitChecks, 1);
        QCOMPARE(form->runs.size(), runs);
        QCOMPARE(m_errors, errors);
        QVERIFY(!form->BotaoClicado());
        // Without a run the flag still has its starting value, so it is checked only in the row
        // that expects one.
        if (runs)
            QVERIFY(!form->fieldHadFocusDuringRun);
    }

    // The guard without a form: the first argument leaves the field, the second is the handler.
    void guardOnItsOwn()
    {
        ClickGuard guard;
        int ran = 0;
        // leaveField throwing ends the click by the exception itself.
        QVERIFY_THROWS_EXCEPTION(
            app::Error, guard.click([] { throw app::Error(QStringLiteral("x")); }, [&] { ++ran; }));
        // An empty first argument is accepted. That this click runs also shows that the throw
        // above released the guard. The inner click is refused with SilentAbort, so ran goes from
        // 0 to 1 and stays there.
        guard.click({}, [&] {
            ++ran;
            QVERIFY_THROWS_EXCEPTION(app::SilentAbort, guard.click({}, [&] { ++ran; }));
        });
        QCOMPARE(ran, 1);
        QVERIFY(!guard.running());
    }

    void enterMovesToTheNextField()
    {
        auto form = shownForm();
        QVERIFY(form);
        // returnPressed would fire if the line edit itself handled the key; a count of 0 shows the
        // form took it first.
        QSignalSpy returns(form->first, &QLineEdit::returnPressed);
        form->first->setFocus();
        QTRY_VERIFY(form->first->hasFocus());
        QTest::keyClick(form->first, Qt::Key_Return);
        QVERIFY(form->memo->hasFocus());
        QCOMPARE(returns.count(), 0); // swallowed
        // In the memo, Enter has to stay a line break: a, Return and b give two lines, and the
        // focus does not move.
        QTest::keyClicks(form->memo, QStringLiteral("a"));
        QTest::keyClick(form->memo, Qt::Key_Return);
        QTest::keyClicks(form->memo, QStringLiteral("b"));
        QVERIFY(form->memo->hasFocus());
        QCOMPARE(form->memo->toPlainText(), QStringLiteral("a\nb"));
    }

    void exitHandlersClose()
    {
        auto form = shownForm();
        QVERIFY(form);
        form->button("B_Sair")->click();
        QVERIFY(!form->isVisible());
        // Shown again so that the second handler has an open window to close.
        form->show();
        form->ToolButton6Click(form.get());
        QVERIFY(!form->isVisible());
        // The scripted service counts the print dialog instead of opening one, so the call returns
        // at once.
        form->B_ConfiguraClick(form.get());
        QCOMPARE(m_dialogs->printDialogCount(), 1);
    }

    // Each texts list has nine entries: the window caption, then caption and hint for each of four
    // buttons, in the order textsOf reads them. The boxes follow the order of the comparison at
    // the end of the test.
    void textsFollowTheActiveLanguage_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QStringList>("texts"); // caption, then captions and hints
        QTest::addColumn<QStringList>("boxes"); // warning title, information title, yes, no
        QTest::newRow("Spanish") << 2
                                 << QStringList{u"Reporte"_qs,
                                                u"&Ver"_qs,
                                                u"Vea el informe en video"_qs,
                                                u"&Imprime"_qs,
                                                u"Imprimir el informe"_qs,
                                                u"&Envia"_qs,
                                                u"Enviar correo"_qs,
                                                u"&Salir"_qs,
                                                u"Cierre la ventana"_qs}
                                 << QStringList{u"Advertencia"_qs, u"Información"_qs, u"&Sí"_qs,
                                                u"&No"_qs};
        QTest::newRow("English") << 3
                                 << QStringList{u"Report"_qs,
                                                u"&View"_qs,
                                                u"View the report on video"_qs,
                                                u"&Print"_qs,
                                                u"Print the report"_qs,
                                                u"&Send"_qs,
                                                u"Send E-mail"_qs,
                                                u"E&xit"_qs,
                                                u"Close the window"_qs}
                                 << QStringList{u"Warning"_qs, u"Information"_qs, u"&Yes"_qs,
                                                u"&No"_qs};
        QTest::newRow("Portuguese")
            << 1
            << QStringList{u"Relatorio"_qs,
                           u"&Visualiza"_qs,
                           u"Exibir o relatório em vídeo"_qs,
                           u"&Imprime"_qs,
                           u"Imprimir o relatório"_qs,
                           u"&Envia"_qs,
                           u"Enviar E-mail"_qs,
                           u"&Sair"_qs,
                           u"Fechar a janela"_qs}
            << QStringList{u"Aviso"_qs, u"Informação"_qs, u"&Sim"_qs, u"&Não"_qs};
    }

    // Covers a form that is open while the language changes, one created afterwards, and one whose
    // caption was set by its owner.
    void textsFollowTheActiveLanguage()
    {
        QFETCH(int, language);
        QFETCH(QStringList, texts);
        QFETCH(QStringList, boxes);
        // Must keep the order of the data rows: 1 caption + 4 buttons x 2 texts = 9 entries. The
        // hidden B_Exportar is not compared.
        const auto textsOf = [](const TF_Print_Form5& form) {
            QStringList seen{form.windowTitle()};
            for (const char* name : {"B_Visualiza", "B_Imprime", "B_Envia", "B_Sair"}) {
                auto* b = form.findChild<QToolButton*>(QString::fromLatin1(name));
                seen << b->text() << b->toolTip();
            }
            return seen;
        };
        i18n::LangDispatcher dispatcher;
        TF_Print_Form5 before; // switches with the dispatcher
        TF_Print_Form5 derived;
        derived.setWindowTitle(QStringLiteral("Relatório Fluxo de Caixa Realizado"));
        // Makes the second call a real change in each row: English goes from 1 to 3, Portuguese
        // from 2 to 1.
        dispatcher.setActiveLanguage(language == 1 ? 2 : 1); // start from another language
        deliverLanguageChange();
        dispatcher.setActiveLanguage(language);
        deliverLanguageChange();
        QCOMPARE(textsOf(before), texts);
        TF_Print_Form5 after; // starts in the active language
        QCOMPARE(textsOf(after), texts);
        // A derived form's own caption is not translated by the base.
        QCOMPARE(derived.windowTitle(), QStringLiteral("Relatório Fluxo de Caixa Realizado"));
        using dialogs::DialogService;
        // The extra parentheses keep the commas inside the braces from being read as further macro
        // arguments.
        QCOMPARE((QStringList{DialogService::defaultTitle(dialogs::MessageKind::Warning),
                              DialogService::defaultTitle(dialogs::MessageKind::Information),
                              DialogService::buttonText(dialogs::Answer::Yes),
                              DialogService::buttonText(dialogs::Answer::No)}),
                 boxes);
        // Leaves Portuguese active for the tests that follow and checks that a form already
        // switched also goes back.
        dispatcher.setActiveLanguage(1);
        deliverLanguageChange();
        QCOMPARE(before.windowTitle(), QStringLiteral("Relatorio"));
    }

    void previewShowsTheReportModallyAndReleasesTheWindow()
    {
        // A single title band 10 high, so the preview should end up with exactly one page.
        auto report = report::Report::fromJson(R"json({"name": "rptTeste",
            "title": {"height": 10, "elements": [{"type": "label", "x": 0, "y": 0,
              "width": 80, "height": 6, "text": "Relatório de teste"}]}})json",
                                               QStringLiteral("teste"));
        auto form = shownForm();
        QVERIFY(form);
        bool seen = false;
        // Queued before Preview is called, because that call returns only after the window is
        // closed; the lambda runs inside the preview's own event loop.
        QTimer::singleShot(0, this, [&] {
            QTRY_VERIFY(F_Preview && F_Preview->isVisible());
            QCOMPARE(F_Preview->parentWidget(), form.get());
            // The pages may still be on their way when the window appears, so the count is waited
            // for.
            QTRY_VERIFY(report->pageCount() == 1);
            // Set only after the checks above: a failed check leaves just the lambda, so seen
            // would stay false.
            seen = true;
            F_Preview->close();
        });
        form->Preview(form.get(), *report);
        QVERIFY(seen);
        // F_Preview must be null again once Preview has returned, so nothing may keep using the
        // window after that.
        QVERIFY(!F_Preview);
        QVERIFY(m_errors.isEmpty());
    }
};

// Creates the QApplication and runs the test slots in the order of their declaration. The moc
// include below is needed because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(TestPrintForm)
#include "tst_printform.moc"
