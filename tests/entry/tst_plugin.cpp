#include "../common/DemoDatabase.h"

#include "entry/talus_fluxocaixa.h"
#include "platform/db/Database.h"

#include <QApplication>
#include <QProcess>
#include <QTest>
#include <QWidget>

#include <dlfcn.h>

using namespace talus;

namespace {
QList<QWidget*> reportWindows()
{
    QList<QWidget*> found;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->isVisible() &&
            widget->windowTitle() == QStringLiteral("Relatório Fluxo de Caixa Realizado"))
            found.append(widget);
    }
    return found;
}
} // namespace

// The built plug-in as a host sees it: loaded at run time, three exports, nothing else.
class TestPlugin : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<testing::DemoDatabase> m_demo;

    int runHost(const QStringList& arguments, QString* output = nullptr)
    {
        QProcess host;
        host.setProcessChannelMode(QProcess::MergedChannels);
        host.start(testing::DemoDatabase::binDir().filePath(QStringLiteral("talus_host")),
                   arguments);
        if (!host.waitForFinished(60000)) {
            host.kill();
            host.waitForFinished();
            return -1;
        }
        if (output)
            *output = QString::fromLocal8Bit(host.readAll());
        return host.exitStatus() == QProcess::NormalExit ? host.exitCode() : -2;
    }

private slots:
    void initTestCase()
    {
        qputenv("TALUS_ROLE_PASSWORD", testing::kRolePassword);
        qputenv("TALUS_SETTINGS_FILE", "/nonexistent/talus.conf");
        m_demo = std::make_unique<testing::DemoDatabase>();
    }

    void loadsShowsAndUnloads()
    {
        db::Database host(QStringLiteral("Host"));
        host.params().setValue(QStringLiteral("SERVER NAME"), m_demo->path());
        host.open();

        const QByteArray path = testing::DemoDatabase::binDir()
                                    .filePath(QStringLiteral("libtalus_fluxocaixa.so"))
                                    .toLocal8Bit();
        void* library = dlopen(path.constData(), RTLD_NOW | RTLD_LOCAL);
        QVERIFY2(library, dlerror());
        auto dbSync = reinterpret_cast<TalusDBSyncFunc>(dlsym(library, "DBSync"));
        auto show = reinterpret_cast<TalusExRFluxoCaixaDiarioRealizadoFunc>(
            dlsym(library, "Ex_RFluxoCaixaDiarioRealizado"));
        auto libExit = reinterpret_cast<TalusLibExitFunc>(dlsym(library, "LibExit"));
        QVERIFY(dbSync && show && libExit);
        QVERIFY(!dlsym(library, "_ZN5talus5entry7StartUpEv"));

        dbSync(1, host.handle(), 2);
        show(0, 0);
        show(0, 0);
        QCOMPARE(reportWindows().size(), 2);
        libExit();
        libExit();
        QCOMPARE(dlclose(library), 0);
        // A modeless window still open at unload goes with the library's application object.
        QCOMPARE(reportWindows().size(), 0);
    }

    void hostRunsUnattended()
    {
        QString output;
        QCOMPARE(runHost({QStringLiteral("--db"), m_demo->path(), QStringLiteral("--modeless"),
                          QStringLiteral("--windows"), QStringLiteral("2"),
                          QStringLiteral("--exit-after"), QStringLiteral("1")},
                         &output),
                 0);
        QCOMPARE(runHost({QStringLiteral("--db"), m_demo->path(), QStringLiteral("--language"),
                          QStringLiteral("3"), QStringLiteral("--exit-after"), QStringLiteral("1")},
                         &output),
                 0);
    }

    void hostReportsBadDatabase()
    {
        QString output;
        QCOMPARE(runHost({QStringLiteral("--db"), QStringLiteral("/nonexistent/erp.db"),
                          QStringLiteral("--exit-after"), QStringLiteral("1")},
                         &output),
                 1);
        QVERIFY2(output.contains(QStringLiteral("talus_host:")), qPrintable(output));
    }
};

QTEST_MAIN(TestPlugin)
#include "tst_plugin.moc"
