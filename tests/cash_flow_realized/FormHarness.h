#pragma once

#include "platform/dialogs/ScriptedDialogService.h"

#include <QObject>
#include <QStringList>

#include <functional>
#include <memory>

namespace talus::app {
class Application;
}
namespace talus::reports {
class TF_RFluxoCaixaDiarioRealizado;
}

// What the report form needs around it in a test: the library's application object with the
// shared search dialogs, scripted message boxes, and the errors that reach the application's
// handler collected instead of shown. The ERP database ("Data_Base") is the test's fixture.
class FormHarness : public QObject
{
    Q_OBJECT
public:
    FormHarness();
    ~FormHarness() override;

    talus::dialogs::ScriptedDialogService& dialogs() { return *m_dialogs; }
    // Messages of the errors routed to the application's handler, oldest first.
    QStringList errors;
    // Texts of the message boxes of one kind, oldest first.
    QStringList messages(talus::dialogs::MessageKind kind) const;
    void clear();

    // A new report form, shown and active (FormShow has set the defaults).
    std::unique_ptr<talus::reports::TF_RFluxoCaixaDiarioRealizado> showForm();

    // Clicks the form's "Visualiza" button and closes the preview once it holds the report's
    // pages; returns whether a preview opened.
    static bool previewAndClose(talus::reports::TF_RFluxoCaixaDiarioRealizado& form);

private:
    std::unique_ptr<talus::app::Application> m_application;
    talus::dialogs::ScriptedDialogService* m_dialogs = nullptr;
};

// Clicks one of the form's tool bar buttons by name ("B_Visualiza", "B_Imprime").
void clickToolButton(QWidget& form, const QString& name);
