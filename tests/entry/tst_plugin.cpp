/*
 * Tests the built library from outside, in two ways. One test loads the shared object with dlopen
 * into this process and calls its exports through function pointers; the others start the
 * talus_host program through runHost and judge it by exit code and output. The environment set in
 * initTestCase reaches both, since the child processes inherit it. The exit codes tell the
 * outcomes apart: 0 for success, 1 for a database that cannot be opened, 2 for a refused command
 * line.
 */
#include "../common/DemoDatabase.h"

#include "entry/talus_fluxocaixa.h"
#include "platform/db/Database.h"

#include <QApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <dlfcn.h>

using namespace talus;

namespace {
// Finds the windows by title, because the library's own globals are out of reach here. It can see
// them only because the loaded library and the test share one QApplication.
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

    // Gives the host's exit code, -1 when it fails to start or runs past 60 seconds, and -2 when
    // it crashes, so neither can pass for a real code. The default environment is evaluated at
    // each call and so includes what qputenv set earlier.
    int runHost(const QStringList& arguments, QString* output = nullptr,
                const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment())
    {
        QProcess host;
        host.setProcessEnvironment(environment);
        // Merging lets a test find a message whichever stream carries it.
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
        // Declared before the library is loaded, so the handle passed to DBSync outlives it.
        db::Database host(QStringLiteral("Host"));
        host.params().setValue(QStringLiteral("SERVER NAME"), m_demo->path());
        host.open();

        const QByteArray path = testing::DemoDatabase::binDir()
                                    .filePath(QStringLiteral("libtalus_fluxocaixa.so"))
                                    .toLocal8Bit();
        // RTLD_NOW makes an unresolved symbol fail here rather than at the first call; RTLD_LOCAL
        // keeps the library's symbols out of later lookups, so dlsym on this handle is the way in.
        void* library = dlopen(path.constData(), RTLD_NOW | RTLD_LOCAL);
        QVERIFY2(library, dlerror());
        auto dbSync = reinterpret_cast<TalusDBSyncFunc>(dlsym(library, "DBSync"));
        auto show = reinterpret_cast<TalusExRFluxoCaixaDiarioRealizadoFunc>(
            dlsym(library, "Ex_RFluxoCaixaDiarioRealizado"));
        auto libExit = reinterpret_cast<TalusLibExitFunc>(dlsym(library, "LibExit"));
        QVERIFY(dbSync && show && libExit);
        // The mangled name of talus::entry::StartUp(): internal functions must stay hidden, so the
        // lookup has to find nothing.
        QVERIFY(!dlsym(library, "_ZN5talus5entry7StartUpEv"));

        dbSync(1, host.handle(), 2);
        show(0, 0);
        show(0, 0);
        QCOMPARE(reportWindows().size(), 2);
        // The repeated call must do nothing further, and dlclose still has to succeed after it.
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

    // A settings file the library refuses is told about, and the host works on without it.
    void refusedSettingsFileDoesNotStopTheHost_data()
    {
        QTest::addColumn<QString>("file"); // empty: a file of the test, readable by all
        QTest::addColumn<QString>("reason");
        QTest::newRow("readable by others") << QString() << QStringLiteral("legível somente");
        QTest::newRow("a folder") << QStringLiteral("/tmp") << QStringLiteral("arquivo comum");
        // Reading /dev/zero would never reach an end, so it has to be refused by file type, as the
        // folder is.
        QTest::newRow("a device") << QStringLiteral("/dev/zero") << QStringLiteral("arquivo comum");
        QTest::newRow("someone else's file")
            << QStringLiteral("/etc/passwd") << QStringLiteral("legível somente");
    }

    void refusedSettingsFileDoesNotStopTheHost()
    {
        QFETCH(QString, file);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        if (file.isEmpty()) {
            file = dir.filePath(QStringLiteral("fluxocaixa.conf"));
            QFile settings(file);
            QVERIFY(settings.open(QIODevice::WriteOnly));
            settings.write("[Database]\nRolePassword=segredo\n");
            settings.close();
            // Mode 0604: the owner may read and write, and others may read, which is enough for a
            // refusal.
            QVERIFY(settings.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                            QFileDevice::ReadOther));
        }
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("TALUS_SETTINGS_FILE"), file);
        QString output;
        // Exit code 0 shows that the refusal is only a message; the database still opens from
        // --db.
        QCOMPARE(runHost({QStringLiteral("--db"), m_demo->path(), QStringLiteral("--exit-after"),
                          QStringLiteral("1")},
                         &output, environment),
                 0);
        QVERIFY2(output.contains(QStringLiteral("O arquivo de configuração ") + file),
                 qPrintable(output));
        QVERIFY2(output.contains(reason), qPrintable(output));
        // The password from the refused file must not leak into the message.
        QVERIFY(!output.contains(QStringLiteral("segredo")));
    }

    // A row per command line the host refuses or answers without a window system.
    void hostCommandLines_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("output");
        QTest::newRow("help") << QStringList{QStringLiteral("--help")} << 0
                              << QStringLiteral("--exit-after");
        QTest::newRow("language out of range")
            << QStringList{QStringLiteral("--db"), QStringLiteral("x.db"),
                           QStringLiteral("--language"), QStringLiteral("99")}
            << 2 << QStringLiteral("--language");
        // 2147483647 is the largest 32-bit signed int, so it still parses as a number and has to
        // be refused by a range check. x.db need not exist: a refused option gives 2, while a
        // database that fails to open gives 1.
        QTest::newRow("exit-after past a timer's range")
            << QStringList{QStringLiteral("--db"), QStringLiteral("x.db"),
                           QStringLiteral("--exit-after"), QStringLiteral("2147483647")}
            << 2 << QStringLiteral("--exit-after");
    }

    void hostCommandLines()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QString, output);
        // No display and no platform chosen: the command line needs neither.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
        environment.remove(QStringLiteral("DISPLAY"));
        environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
        QString said;
        // A host that set up its window system first could find no display here and miss the
        // expected code.
        QCOMPARE(runHost(arguments, &said, environment), exitCode);
        QVERIFY2(said.contains(output), qPrintable(said));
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
