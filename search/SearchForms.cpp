/*
 * Creates the shared search dialogs through the application at start-up and, at exit, deletes
 * those passed to release().
 */
#include "search/SearchForms.h"

#include "platform/app/Application.h"
#include "search/C_PesquisaGlobal.h"
#include "search/C_PesquisaGlobal2.h"
#include "search/C_PesquisaGlobal5.h"
#include "search/C_PesquisaGlobal5Report.h"

namespace talus::search {

namespace {

template <class Form> void create(app::Application& application, Form*& reference)
{
    reference = application.createForm<Form>();
}

template <class Form> void release(Form*& reference)
{
    // The global pointer is cleared before the delete, so code run by the dialog's destructor
    // already sees null. A null reference passes through, since deleting null does nothing.
    Form* form = reference;
    reference = nullptr;
    delete form;
}

} // namespace

void createSearchForms(app::Application& application)
{
    create(application, F_PesquisaGlobal);
    create(application, F_PesquisaGlobal2);
    create(application, F_PesquisaGlobal5);
    create(application, F_PesquisaGlobal5Report);
}

void releaseSearchForms()
{
    release(F_PesquisaGlobal);
    release(F_PesquisaGlobal2);
    release(F_PesquisaGlobal5);
}

} // namespace talus::search
