/*
 * Calls the library's exported functions inside the test process and checks what they leave in its
 * global objects. One demo database, one open "Host" connection and one scripted dialog service
 * are made in initTestCase and shared by the tests. Qt Test runs the slots in the order they are
 * declared, and the tests lean on it: the first needs a library that DBSync has not touched, and
 * the last takes the data module down. A test that breaks the shared connection settings has to
 * restore them before it ends.
 */
#include "../common/DemoDatabase.h"

#include "entry/LibraryEntry.h"
#include "entry/talus_fluxocaixa.h"
#include "errors/U_Erro.h"
#include "platform/app/Application.h"
#include "platform/app/Guard.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Query.h"
#include "platform/db/Session.h"
#include "platform/dialogs/ScriptedDialogService.h"
#include "reports/cash_flow_realized/ui/U_RFluxoCaixaDiarioRealizado.h"
#include "session/U_Datamodule_Library.h"

#include <QApplication>
#include <QTest>
#include <QTimer>

using namespace talus;
using reports::F_RFluxoCaixaDiarioRealizado;
using session::DataModule_Library;

namespace {
const QDateTime kServerTime(QDate(2026, 6, 15), QTime(12, 0, 0));
}

// The exports driven in-process, in the order a host calls them.
class TestEntry : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<testing::DemoDatabase> m_demo;
    std::unique_ptr<db::Database> m_host;
    // Not owned: the service is handed to dialogs::setService in initTestCase.
    dialogs::ScriptedDialogService* m_dialogs = nullptr;

    // Leaves a setting for the next DBSync through the host's own connection, so m_host must be
    // open. The "*BDE*" prefix marks the row: "*BDE*LANGUAGE" with value "3" comes back as the
    // parameter LANGUAGE=3.
    void writeSessionRow(const QString& name, const QString& value, int position)
    {
        db::Query query(QStringLiteral("Host"));
        query.sql().append(QStringLiteral(
            "insert into talus.talus_session (name, c_value, n_value) values (:n, :v, :p)"));
        query.paramByName(QStringLiteral("n")).setAsString(QStringLiteral("*BDE*") + name);
        query.paramByName(QStringLiteral("v")).setAsString(value);
        query.paramByName(QStringLiteral("p")).setAsInteger(position);
        query.execSQL();
    }

    // Closes the modal report window once it shows; records that it did.
    void closeModalWhenShown(bool& shown, bool& wasModal)
    {
        // Has to be armed before the modal call, because that call blocks and its nested event
        // loop is what fires the timer. Both flags are captured by reference, so they must live
        // until the timer has run.
        QTimer::singleShot(50, this, [&shown, &wasModal] {
            QWidget* modal = QApplication::activeModalWidget();
            shown = modal && qobject_cast<reports::TF_RFluxoCaixaDiarioRealizado*>(modal);
            wasModal = shown && modal->windowModality() == Qt::ApplicationModal;
            // An unexpected modal window is closed too, or the blocked call would never return.
            if (modal)
                modal->close();
        });
    }

private slots:
    void initTestCase()
    {
        qputenv("TALUS_ROLE_PASSWORD", testing::kRolePassword);
        qputenv("TALUS_SETTINGS_FILE", "/nonexistent/talus.conf");
        // Qt writes 2026-06-15T12:00:00; the T becomes a space to give "2026-06-15 12:00:00".
        qputenv("TALUS_FAKE_SERVER_TIME",
                kServerTime.toString(Qt::ISODate).replace(u'T', u' ').toLatin1());
        m_demo = std::make_unique<testing::DemoDatabase>();
        qputenv("TALUS_SERVER_NAME", m_demo->path().toLocal8Bit());
        auto scripted = std::make_unique<dialogs::ScriptedDialogService>();
        m_dialogs = scripted.get();
        dialogs::setService(std::move(scripted));
        entry::StartUp();
        m_host = std::make_unique<db::Database>(QStringLiteral("Host"));
        m_host->params().setValue(QStringLiteral("SERVER NAME"), m_demo->path());
        m_host->open();
    }

    void init()
    {
        m_dialogs->clear();
        // Local and server clocks agree at the start of each test, so a difference exists only
        // where clockCheck sets one.
        entry::setLocalClock([] { return kServerTime; });
    }

    void cleanupTestCase()
    {
        // The library goes first, since it may still be attached to the handle that m_host owns.
        entry::Unload();
        m_host.reset();
    }

    // Must run before any DBSync: nothing is attached yet.
    void reportBeforeDbSyncOpensOwnConnection()
    {
        Ex_RFluxoCaixaDiarioRealizado(0, 0);
        QVERIFY(DataModule_Library->Database1.connected());
        QVERIFY(!DataModule_Library->Database1.attached());
        QVERIFY(F_RFluxoCaixaDiarioRealizado);
        F_RFluxoCaixaDiarioRealizado->close();
        // The form may be deleted only from the event loop, so the retry keeps that loop running
        // until the global is null.
        QTRY_VERIFY(!F_RFluxoCaixaDiarioRealizado);
    }

    void dbSyncWithoutSessionRows()
    {
        DataModule_Library->Database1.params().setValue(QStringLiteral("X"), QStringLiteral("1"));
        DBSync(0xdeadbeef, m_host->handle(), 0xffffffff);
        QVERIFY(DataModule_Library->Database1.params().isEmpty());
        QCOMPARE(DataModule_Library->siLangDispatcher_Main.activeLanguage(), 1);
        QVERIFY(DataModule_Library->Database1.attached());
        QVERIFY(app::Application::instance()->handle());
    }

    void dbSyncTakesLanguage_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("expected");
        QTest::newRow("English") << QStringLiteral("3") << 3;
        QTest::newRow("not a number") << QStringLiteral("abc") << 1;
        QTest::newRow("Spanish") << QStringLiteral("2") << 2;
    }

    void dbSyncTakesLanguage()
    {
        QFETCH(QString, language);
        QFETCH(int, expected);
        // Written in the reverse of their positions: the text expected below has SERVER NAME
        // first, so n_value sets the order and not the insertion.
        writeSessionRow(QStringLiteral("LANGUAGE"), language, 2);
        writeSessionRow(QStringLiteral("SERVER NAME"), m_demo->path(), 1);
        DBSync(0, m_host->handle(), 0);
        QCOMPARE(DataModule_Library->siLangDispatcher_Main.activeLanguage(), expected);
        QCOMPARE(DataModule_Library->Database1.params().text(),
                 QStringLiteral("SERVER NAME=%1\r\nLANGUAGE=%2\r\n").arg(m_demo->path(), language));
        // The rows were consumed: the next DBSync finds none.
        DBSync(0, m_host->handle(), 0);
        QCOMPARE(DataModule_Library->siLangDispatcher_Main.activeLanguage(), 1);
        QVERIFY(DataModule_Library->Database1.params().isEmpty());
    }

    void handleOfAnotherSessionRefused()
    {
        db::Session another(QStringLiteral("Another"));
        db::Database foreign(QStringLiteral("Foreign"), QStringLiteral("Another"));
        foreign.params().setValue(QStringLiteral("SERVER NAME"), m_demo->path());
        foreign.open();
        try {
            DBSync(0, foreign.handle(), 0);
            QFAIL("accepted a foreign handle");
        } catch (const db::DatabaseError& e) {
            QCOMPARE(e.message(), QStringLiteral("Database handle owned by a different session"));
        }
        DBSync(0, m_host->handle(), 0);
    }

    void clockCheck_data()
    {
        QTest::addColumn<qint64>("serverAheadSeconds");
        QTest::addColumn<bool>("shown");
        // The limit is inclusive at 3 * 3600 = 10800 seconds in both directions; 10860 is refused.
        QTest::newRow("exactly three hours ahead") << 3 * 3600LL << true;
        QTest::newRow("exactly three hours behind") << -3 * 3600LL << true;
        QTest::newRow("three hours and a minute ahead") << 3 * 3600LL + 60 << false;
        QTest::newRow("three hours and a minute behind") << -3 * 3600LL - 60 << false;
    }

    void clockCheck()
    {
        QFETCH(qint64, serverAheadSeconds);
        QFETCH(bool, shown);
        // The server stays at 12:00 and the local clock moves the other way: 10800 ahead makes it
        // 09:00, -10800 makes it 15:00.
        entry::setLocalClock([=] { return kServerTime.addSecs(-serverAheadSeconds); });
        bool wasShown = false;
        bool wasModal = false;
        closeModalWhenShown(wasShown, wasModal);
        Ex_RFluxoCaixaDiarioRealizado(0, 1);
        QCOMPARE(wasShown, shown);
        QVERIFY(!F_RFluxoCaixaDiarioRealizado);
        if (shown) {
            QVERIFY(m_dialogs->messages().isEmpty());
        } else {
            QCOMPARE(m_dialogs->messages().size(), 1);
            QCOMPARE(m_dialogs->messages().first().kind, dialogs::MessageKind::Warning);
            QCOMPARE(
                m_dialogs->messages().first().text,
                QStringLiteral("Data/hora do servidor é muito diferente do computador local."));
        }
        // When the report is refused nothing blocks, so the timer may still be pending; waiting
        // past its 50 ms lets it fire while the captured flags exist.
        QTest::qWait(100);
    }

    // The flag is not compared with 1: a value of 2 also gives an application-modal window.
    void modalFlagByteTwoIsModal()
    {
        bool shown = false;
        bool wasModal = false;
        closeModalWhenShown(shown, wasModal);
        Ex_RFluxoCaixaDiarioRealizado(0, 2);
        QVERIFY(shown);
        QVERIFY(wasModal);
        QVERIFY(!F_RFluxoCaixaDiarioRealizado);
    }

    void twoModelessWindows()
    {
        Ex_RFluxoCaixaDiarioRealizado(0, 0);
        // QPointer turns null when its window is deleted, so the first window can still be
        // followed after the global has moved to the second.
        QPointer<QWidget> first = F_RFluxoCaixaDiarioRealizado;
        Ex_RFluxoCaixaDiarioRealizado(0, 0);
        QPointer<QWidget> second = F_RFluxoCaixaDiarioRealizado;
        QVERIFY(first && second && first != second);
        QVERIFY(first->isVisible() && second->isVisible());
        QCOMPARE(F_RFluxoCaixaDiarioRealizado, second.data());
        first->close();
        second->close();
        QTRY_VERIFY(!first && !second);
    }

    // The parameter and the environment variable both point to a missing file, so neither can
    // supply a working server name. The call then throws after the form is created but before it
    // is shown.
    void serverClockFailureLeavesFormHidden()
    {
        DataModule_Library->Database1.close();
        DataModule_Library->Database1.params().setValue(QStringLiteral("SERVER NAME"),
                                                        QStringLiteral("/nonexistent/erp.db"));
        qputenv("TALUS_SERVER_NAME", "/nonexistent/erp.db");
        QVERIFY_THROWS_EXCEPTION(std::exception, Ex_RFluxoCaixaDiarioRealizado(0, 1));
        QVERIFY(F_RFluxoCaixaDiarioRealizado);
        QVERIFY(!F_RFluxoCaixaDiarioRealizado->isVisible());
        // Puts the server name back and attaches to the host again for the tests that follow.
        qputenv("TALUS_SERVER_NAME", m_demo->path().toLocal8Bit());
        DBSync(0, m_host->handle(), 0);
    }

    void escapingErrorsReachTheErrorForm()
    {
        QVERIFY(errors::F_Erro);
        bool shown = false;
        // The flag is read right after guarded returns, so the test passes only if the error form
        // holds that call in an event loop until the timer closes it.
        QTimer::singleShot(50, this, [&shown] {
            shown = errors::F_Erro->isVisible();
            errors::F_Erro->close();
        });
        app::guarded(nullptr, [] { throw std::runtime_error("Falha qualquer"); });
        QVERIFY(shown);
        QCOMPARE(errors::F_Erro->sMensagemTecnica, QStringLiteral("Falha qualquer"));
        QVERIFY(m_dialogs->messages().isEmpty());
    }

    void libExitTwice()
    {
        LibExit();
        QVERIFY(!DataModule_Library);
        QVERIFY(!errors::F_Erro);
        LibExit();
        QVERIFY(!DataModule_Library);
        // With the error form gone, errors get the default box.
        app::guarded(nullptr, [] { throw std::runtime_error("depois do LibExit"); });
        QCOMPARE(m_dialogs->messages().size(), 1);
        QCOMPARE(m_dialogs->messages().first().text, QStringLiteral("depois do LibExit"));
    }
};

QTEST_MAIN(TestEntry)
#include "tst_entry.moc"
