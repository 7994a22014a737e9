/*
 * Plays one ERP session against the plug-in: opens a named connection, writes the session's rows,
 * loads the shared library and drives it through its exported functions. The helpers that run
 * statements find the connection by the name "HostDatabase", so they work only after run has
 * opened it. A std::exception from any step ends in one message on standard error and exit code 1.
 */
#include "host/HostRunner.h"

#include "entry/talus_fluxocaixa.h"
#include "host/ErpConnection.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"

#include <QApplication>
#include <QDir>
#include <QTextStream>
#include <QTimer>
#include <QWidget>

#include <dlfcn.h>

#include <memory>

// Resources of a static library need an explicit initialisation outside any namespace.
static void initHostResources()
{
    Q_INIT_RESOURCE(host);
}

namespace talus::host {

namespace {
void report(const QString& message)
{
    QTextStream(stderr) << "talus_host: " << message << Qt::endl;
}

// The session parameter rows the plug-in consumes in DBSync. The password is never written:
// the plug-in takes credentials from its own configuration.
void writeSessionRows(const HostOptions& options)
{
    const QList<QPair<QString, QString>> rows = {
        {QStringLiteral("SERVER NAME"), options.database},
        {QStringLiteral("DEFAULT COMPANY"), QString::number(options.defaultCompany)},
        {QStringLiteral("LANGUAGE"), QString::number(options.language)},
    };
    db::Query insert(QStringLiteral("HostDatabase"));
    insert.loadStatement(QStringLiteral(":/host/sql"), QStringLiteral("InsereParametroSessao"));
    int position = 0;
    for (const auto& [name, value] : rows) {
        // Each name is stored with its prefix, and the position is raised before use: the first
        // row is "*BDE*SERVER NAME" with n_value 1, the language row has 3. Reordering the list
        // therefore changes the numbers stored.
        insert.paramByName(QStringLiteral("name")).setAsString(QStringLiteral("*BDE*") + name);
        insert.paramByName(QStringLiteral("c_value")).setAsString(value);
        insert.paramByName(QStringLiteral("n_value")).setAsInteger(++position);
        insert.execSQL();
    }
}

void setCurrentCompany(int company)
{
    db::Query query(QStringLiteral("HostDatabase"));
    query.loadStatement(QStringLiteral(":/host/sql"), QStringLiteral("SetEmpresa"));
    query.paramByName(QStringLiteral("empresa")).setAsInteger(company);
    query.execSQL();
}

// Unattended runs: picture the report window, then close everything, modal windows included.
void scheduleExit(const HostOptions& options)
{
    if (options.exitAfterSeconds <= 0)
        return;
    const QString screenshot = options.screenshot;
    // The longest delay accepted by the options gives 86400 * 1000 = 86,400,000 ms, which fits an
    // int. The file name is captured by value because the lambda runs long after this function has
    // returned.
    QTimer::singleShot(options.exitAfterSeconds * 1000, qApp, [screenshot] {
        if (!screenshot.isEmpty()) {
            // A modal window is preferred, then the active one. An unattended run may have no
            // active window, so the loop falls back to the first visible top-level widget; with
            // none visible, no picture is saved.
            QWidget* window = QApplication::activeModalWidget();
            if (!window)
                window = QApplication::activeWindow();
            for (QWidget* candidate : QApplication::topLevelWidgets()) {
                if (!window && candidate->isVisible())
                    window = candidate;
            }
            if (window && !window->grab().save(screenshot))
                report(QStringLiteral("cannot save %1").arg(screenshot));
        }
        QApplication::closeAllWindows();
    });
}

struct LibraryCloser
{
    // unique_ptr does not call its deleter for a null pointer, so a failed dlopen never reaches
    // dlclose.
    void operator()(void* handle) const { dlclose(handle); }
};
using LibraryHandle = std::unique_ptr<void, LibraryCloser>;

// The cast is unchecked: Function must match the export's real signature. A missing export throws,
// and the unwinding in run unloads the library before the database object is destroyed.
template <class Function> Function symbol(void* library, const char* name)
{
    void* address = dlsym(library, name);
    if (!address)
        throw std::runtime_error(std::string("missing export ") + name);
    return reinterpret_cast<Function>(address);
}
} // namespace

int HostRunner::run()
{
    initHostResources();
    const QString libraryPath = m_options.library.isEmpty()
                                    ? QDir(QCoreApplication::applicationDirPath())
                                          .filePath(QStringLiteral("libtalus_fluxocaixa.so"))
                                    : m_options.library;
    try {
        db::Database database(QStringLiteral("HostDatabase"));
        database.params().setValue(QStringLiteral("SERVER NAME"), m_options.database);
        // Set before open, so that the hook is in place when the connection is made.
        database.setAfterConnect(enableErpRole);
        database.open();
        setCurrentCompany(m_options.defaultCompany);
        writeSessionRows(m_options);

        // RTLD_NOW resolves the library's symbols here, so an unresolved one fails with dlerror's
        // text instead of in the middle of a report. RTLD_LOCAL keeps its symbols out of the
        // lookup for libraries loaded later.
        LibraryHandle library(dlopen(libraryPath.toLocal8Bit().constData(), RTLD_NOW | RTLD_LOCAL));
        if (!library) {
            report(QStringLiteral("cannot load %1: %2")
                       .arg(libraryPath, QString::fromLocal8Bit(dlerror())));
            return 1;
        }
        const auto dbSync = symbol<TalusDBSyncFunc>(library.get(), "DBSync");
        const auto showReport = symbol<TalusExRFluxoCaixaDiarioRealizadoFunc>(
            library.get(), "Ex_RFluxoCaixaDiarioRealizado");
        const auto libExit = symbol<TalusLibExitFunc>(library.get(), "LibExit");

        // The plug-in gets the handle of the host's connection, so the database is closed only
        // after LibExit and the unloading. The session rows must already be written, since DBSync
        // consumes them.
        dbSync(0, database.handle(), 0);
        // Scheduled before the report calls because a modal call returns only after its window is
        // closed, which would be too late to start the timer.
        scheduleExit(m_options);
        for (int i = 0; i < m_options.reportCalls; ++i)
            showReport(0, m_options.modal ? 1 : 0);
        // Modeless calls return at once, so the windows need an event loop here; by default it
        // ends when the last window is closed.
        if (!m_options.modal)
            QApplication::exec();
        // The function pointers lead into the library, so none of them may be called after the
        // reset.
        libExit();
        library.reset();
        database.close();
    } catch (const std::exception& e) {
        report(QString::fromUtf8(e.what()));
        return 1;
    }
    return 0;
}

} // namespace talus::host
