#include "PgTestSupport.h"

#include "errors/U_Erro.h"
#include "host/ErpConnection.h"
#include "platform/app/Application.h"
#include "platform/app/Guard.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/dialogs/ScriptedDialogService.h"
#include "reports/cash_flow_realized/data/CashFlowQueries.h"
#include "session/U_Datamodule_Library.h"
#include "session/U_Funcoes.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QProcess>
#include <QTest>
#include <QTimer>

#include <functional>

using namespace talus;
using reports::CashFlowParameters;
using reports::CashFlowQueries;

namespace {
// Stops or starts the harness's server; the test's connections stay as they are.
void server(const QString& action)
{
    QProcess harness;
    harness.setProcessChannelMode(QProcess::MergedChannels);
    harness.start(pgtest::serverFor("TALUS_PG_HARNESS"), {action});
    if (!harness.waitForFinished(120000) || harness.exitCode() != 0)
        throw std::runtime_error("pg_harness.sh " + action.toStdString() +
                                 " failed: " + harness.readAll().toStdString());
}

// Whatever window comes up modally while it lives is read and closed, so a run that shows the
// error form does not block the test.
class ModalCloser : public QObject
{
public:
    ModalCloser()
    {
        connect(&m_timer, &QTimer::timeout, this, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal)
                return;
            if (auto* memo = modal->findChild<QPlainTextEdit*>(QStringLiteral("Memo1")))
                texts.append(memo->toPlainText());
            else
                texts.append(modal->objectName());
            modal->close();
        });
        m_timer.start(20);
    }
    QStringList texts;

private:
    QTimer m_timer;
};

CashFlowParameters firstQuarter()
{
    CashFlowParameters p;
    p.especie = QStringLiteral("0");
    p.dataInicial = QDate(2026, 1, 1);
    p.dataFinal = QDate(2026, 3, 31);
    p.dataBase = p.dataFinal;
    p.codigoEmpresa = 1;
    return p;
}
} // namespace

// The server stops in the middle of a report run: the failure reaches the library's error
// handling with a message, the library goes on, and once the server is back the next run
// works on a new connection of its own (the host's link is dead for good).
class TestPgLostConnection : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<db::Database> m_host;
    std::unique_ptr<app::Application> m_application;
    std::unique_ptr<session::TDataModule_Library> m_module;
    dialogs::ScriptedDialogService* m_dialogs = nullptr;

    // A run as the report form's button makes it, behind the guard: the company list, the
    // report rows, then the fortnights' balances. Empty when the run failed.
    QStringList run(const std::function<void()>& midway = {})
    {
        QStringList lines;
        app::guarded(nullptr, [&] {
            session::ApagaClausulaIn(1);
            session::InsereClausulaIn(1, QVariant(qint32(1)));
            db::Query query;
            CashFlowQueries::openRelatorio(query, firstQuarter());
            QStringList rows = pgtest::rowsOf(query);
            if (midway)
                midway();
            for (int q = 0; q < CashFlowQueries::fortnightCount(firstQuarter()); ++q) {
                CashFlowQueries::openSaldo(query, firstQuarter(), q);
                rows += pgtest::rowsOf(query);
                CashFlowQueries::openSaldoFinal(query, firstQuarter(), q);
                rows += pgtest::rowsOf(query);
            }
            lines = rows;
        });
        return lines;
    }

private slots:
    void initTestCase()
    {
        qputenv("TALUS_SETTINGS_FILE", "/nonexistent/talus.conf");
        qunsetenv("TALUS_SERVER_NAME");
        m_host = std::make_unique<db::Database>(QStringLiteral("Host"));
        m_host->params().setValue(QStringLiteral("SERVER NAME"), pgtest::talusServer());
        m_host->setAfterConnect(host::enableErpRole);
        m_host->open();

        m_application = std::make_unique<app::Application>();
        auto scripted = std::make_unique<dialogs::ScriptedDialogService>();
        m_dialogs = scripted.get();
        dialogs::setService(std::move(scripted));
        errors::F_Erro = m_application->createForm<errors::TF_Erro>();
        m_module = std::make_unique<session::TDataModule_Library>();
        session::DataModule_Library = m_module.get();

        // As DBSync leaves things: the error form handles exceptions, the data module works on
        // the host's connection with the host's session parameters.
        m_application->setOnException(
            errors::F_Erro, [form = errors::F_Erro](QObject* sender, const std::exception& e) {
                form->Translate(sender, e);
            });
        m_module->Database1.params().setValue(QStringLiteral("SERVER NAME"), pgtest::talusServer());
        m_module->Database1.adoptHandle(m_host->handle());
    }

    void cleanupTestCase()
    {
        session::DataModule_Library = nullptr;
        m_module.reset();
        errors::F_Erro = nullptr;
        m_application.reset();
        dialogs::setService(nullptr);
        m_host.reset();
    }

    void serverStoppedInTheMiddleOfARun()
    {
        const QStringList before = run();
        QVERIFY(before.size() > 10);
        QVERIFY(m_module->Database1.attached());

        ModalCloser closer;
        m_dialogs->clear();
        const quint64 routed = app::routedExceptionCount();
        const QStringList failed = run([] { server(QStringLiteral("stop")); });
        QVERIFY(failed.isEmpty());
        QCOMPARE(app::routedExceptionCount(), routed + 1);
        // The message reaches the user: the error form, or the default box when the form
        // cannot look the wording up with the server gone.
        QStringList shown = closer.texts;
        for (const auto& message : m_dialogs->messages())
            shown.append(message.text);
        QVERIFY2(!shown.isEmpty() && !shown.constFirst().trimmed().isEmpty(),
                 qPrintable(shown.join(QLatin1Char('\n'))));
        qInfo("shown: %s", qPrintable(shown.constFirst()));
        QVERIFY(!m_module->Database1.attached());

        // Still down: the next run fails the same way, without hanging on to anything.
        QVERIFY(run().isEmpty());

        server(QStringLiteral("start"));
        const QStringList after = run();
        const QString difference = pgtest::firstDifference(before, after);
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
        QVERIFY(m_module->Database1.connected());
        QCOMPARE(session::EmpresaAtual().toInt(), 1);
    }
};

QTEST_MAIN(TestPgLostConnection)
#include "tst_pg_lost_connection.moc"
