/*
 * Checks how errors that escape a guarded call are handled, and how the application object looks
 * after its handle and the objects given to it. Each test builds its own Application on the stack,
 * so handlers and owned objects end with it. A scripted dialog service records message boxes
 * instead of showing them, which lets a test tell an error passed to the installed handler from
 * one that fell back to the default box.
 */
#include "platform/app/Application.h"
#include "platform/app/Guard.h"
#include "platform/app/SilentAbort.h"
#include "platform/dialogs/ScriptedDialogService.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>

#include <stdexcept>

using namespace talus;

class TestApplication : public QObject
{
    Q_OBJECT
private:
    dialogs::ScriptedDialogService* m_dialogs = nullptr;

private slots:
    // Runs before each test, so the message list starts empty. The service takes ownership;
    // m_dialogs only points at it and is renewed together with it.
    void init()
    {
        auto scripted = std::make_unique<dialogs::ScriptedDialogService>();
        m_dialogs = scripted.get();
        dialogs::setService(std::move(scripted));
    }

    void silentAbortShowsNothing()
    {
        app::Application application;
        int handled = 0;
        application.setOnException(&application,
                                   [&](QObject*, const std::exception&) { ++handled; });
        // A handler is installed on purpose: a silent abort has to bypass both the handler and the
        // default box.
        app::guarded(nullptr, [] { app::abortSilently(); });
        QCOMPARE(handled, 0);
        QVERIFY(m_dialogs->messages().isEmpty());
    }

    void escapingErrorReachesHandler()
    {
        app::Application application;
        QString seen;
        QObject sender;
        QObject* seenSender = nullptr;
        application.setOnException(&application, [&](QObject* s, const std::exception& e) {
            seen = QString::fromUtf8(e.what());
            seenSender = s;
        });
        // The accented text also shows that the message survives as UTF-8 from what() to the
        // QString. With a handler in place no box appears.
        app::guarded(&sender, [] { throw std::runtime_error("Falhou ação"); });
        QCOMPARE(seen, QStringLiteral("Falhou ação"));
        QCOMPARE(seenSender, &sender);
        QVERIFY(m_dialogs->messages().isEmpty());
    }

    void withoutHandlerDefaultBoxShowsMessage()
    {
        app::Application application;
        app::guarded(nullptr, [] { throw std::runtime_error("boom"); });
        QCOMPARE(m_dialogs->messages().size(), 1);
        QCOMPARE(m_dialogs->messages().first().kind, dialogs::MessageKind::Error);
        QCOMPARE(m_dialogs->messages().first().text, QStringLiteral("boom"));
    }

    void handlerGoneWithItsOwner()
    {
        app::Application application;
        int handled = 0;
        auto owner = std::make_unique<QObject>();
        application.setOnException(owner.get(),
                                   [&](QObject*, const std::exception&) { ++handled; });
        // The handler is tied to its owner's lifetime. Once the owner is gone the error must not
        // call into it, and the default box takes over, hence one message and no handled call.
        owner.reset();
        app::guarded(nullptr, [] { throw std::runtime_error("after exit"); });
        QCOMPARE(handled, 0);
        QCOMPARE(m_dialogs->messages().size(), 1);
    }

    void failingHandlerFallsBackToDefaultBox()
    {
        app::Application application;
        application.setOnException(&application, [](QObject*, const std::exception&) {
            throw std::runtime_error("lookup failed");
        });
        app::guarded(nullptr, [] { throw std::runtime_error("first"); });
        QCOMPARE(m_dialogs->messages().size(), 1);
        // The box shows the error thrown by the handler, "lookup failed", and not the "first" that
        // led to it.
        QCOMPARE(m_dialogs->messages().first().text, QStringLiteral("lookup failed"));
    }

    void signalHandlersRunBehindTheGuard()
    {
        app::Application application;
        QString seen;
        application.setOnException(&application, [&](QObject*, const std::exception& e) {
            seen = QString::fromUtf8(e.what());
        });
        QPushButton button;
        // An exception must not leave a slot through Qt's signal code; bindGuarded catches it
        // around the slot, so click() returns normally.
        app::bindGuarded(&button, &QPushButton::clicked, &button,
                         [](bool) { throw std::runtime_error("clicked"); });
        button.click();
        QCOMPARE(seen, QStringLiteral("clicked"));
    }

    void ownedObjectsDieWithApplicationUnlessDeletedBefore()
    {
        QPointer<QObject> kept;
        QPointer<QObject> early;
        {
            app::Application application;
            QCOMPARE(app::Application::instance(), &application);
            kept = new QObject;
            early = new QObject;
            application.own(kept);
            application.own(early);
            // Deleted ahead of the application, which must then not delete it a second time when
            // the scope ends. The kept object is still alive at that point.
            delete early.data();
            QVERIFY(kept);
        }
        QVERIFY(kept.isNull());
        QCOMPARE(app::Application::instance(), nullptr);
    }

    void handleIsCreatedOnce()
    {
        app::Application application;
        QCOMPARE(application.handle(), nullptr);
        application.createHandle();
        QWidget* first = application.handle();
        // The second call must keep the existing widget, since a handle already given out would
        // otherwise be left dangling.
        application.createHandle();
        QCOMPARE(application.handle(), first);
        QVERIFY(!first->isVisible());
    }
};

QTEST_MAIN(TestApplication)
#include "tst_application.moc"
