/*
 * Carries the library through its life in a host process: start-up builds the application object
 * with its forms and data module, DBSync attaches the host's connection, a report call opens a
 * window, and LibExit and Unload tear down. The steps share errors::F_Erro and DataModule_Library,
 * which StartUp fills and LibExit clears. DBSync and the report call reach the application through
 * its instance, so StartUp must have run first.
 */
#include "entry/LibraryEntry.h"

#include "errors/U_Erro.h"

#include "platform/app/Application.h"
#include "platform/app/FormatSettings.h"
#include "platform/dialogs/DialogService.h"
#include "reports/cash_flow_realized/ui/U_RFluxoCaixaDiarioRealizado.h"
#include "search/SearchForms.h"
#include "services/Services.h"
#include "session/U_Datamodule_Library.h"
#include "session/U_Funcoes.h"

#include "platform/app/ShowModal.h"

#include <QCoreApplication>
#include <QPointer>

namespace talus::entry {

namespace {
using session::DataModule_Library;

std::function<QDateTime()>& localClock()
{
    // A function-local static is built on first use, so the clock does not depend on the order in
    // which other statics are initialised.
    static std::function<QDateTime()> clock = [] { return QDateTime::currentDateTime(); };
    return clock;
}

constexpr qint64 kMaxClockDifferenceMs = 3LL * 60 * 60 * 1000;

// Both comparisons are strict: exactly three hours apart is still accepted.
bool clocksAgree(const QDateTime& server, const QDateTime& local)
{
    const qint64 difference = local.msecsTo(server);
    return difference <= kMaxClockDifferenceMs && difference >= -kMaxClockDifferenceMs;
}

template <class T> void release(T*& reference)
{
    // The pointer is cleared before the delete, so code running during destruction finds null, and
    // a second call deletes null, which does nothing.
    T* object = reference;
    reference = nullptr;
    delete object;
}

int languageOf(const db::Params& params)
{
    bool ok = false;
    const int language = params.value(QStringLiteral("LANGUAGE")).toInt(&ok);
    // A LANGUAGE entry that is missing or not a whole number selects language 1.
    return ok ? language : 1;
}
} // namespace

void setLocalClock(std::function<QDateTime()> clock)
{
    localClock() = clock ? std::move(clock) : [] { return QDateTime::currentDateTime(); };
}

void StartUp()
{
    services::registerAll();
    auto* application = new app::Application();
    search::createSearchForms(*application);
    errors::F_Erro = application->createForm<errors::TF_Erro>();
    DataModule_Library = new session::TDataModule_Library();
    application->own(DataModule_Library);
    app::FormatSettings::current().setShortDateFormat(QStringLiteral("dd/MM/yyyy"));
}

void Unload()
{
    delete app::Application::instance();
}

void DBSync(void* databaseHandle)
{
    app::Application::instance()->createHandle();
    // F_Erro owns the handler: once LibExit destroys it, the default handling applies again.
    app::Application::instance()->setOnException(
        errors::F_Erro, [form = errors::F_Erro](QObject* sender, const std::exception& error) {
            form->Translate(sender, error);
        });
    db::Database& database = DataModule_Library->Database1;
    database.closeDatasets();
    database.close();
    database.adoptHandle(databaseHandle);
    // The parameters are read while the host's connection is attached and stored while no handle
    // is, hence the second adoption.
    const QString sessionParams = session::LeParametrosSessao();
    database.releaseHandle();
    database.params().setText(sessionParams);
    database.adoptHandle(databaseHandle);
    DataModule_Library->siLangDispatcher_Main.setActiveLanguage(languageOf(database.params()));
}

// The modal path deletes the form itself, even when the clock check kept it from being shown; the
// modeless path leaves that to Qt on close. Only the modal path compares the clocks.
bool ExibeFormulario(QWidget* form, bool modal)
{
    const QDateTime server = session::DataHoraServidor();
    const QDateTime local = localClock()();
    if (!modal) {
        // A modeless window frees itself when the user closes it.
        form->setAttribute(Qt::WA_DeleteOnClose);
        form->show();
        return false;
    }
    if (!clocksAgree(server, local))
        dialogs::service().warning(QCoreApplication::translate(
            "LibraryEntry", "Data/hora do servidor é muito diferente do computador local."));
    else
        app::showModal(form);
    delete form;
    return true;
}

void Ex_RFluxoCaixaDiarioRealizado(bool modal)
{
    using reports::F_RFluxoCaixaDiarioRealizado;
    F_RFluxoCaixaDiarioRealizado =
        app::Application::instance()->createForm<reports::TF_RFluxoCaixaDiarioRealizado>();
    // True means the form is gone, so the global pointer must not keep its address.
    if (ExibeFormulario(F_RFluxoCaixaDiarioRealizado, modal))
        F_RFluxoCaixaDiarioRealizado = nullptr;
}

void LibExit()
{
    search::releaseSearchForms();
    release(errors::F_Erro);
    release(DataModule_Library);
}

} // namespace talus::entry
