/*
 * Builds the surroundings a report form needs in a test and drives the form through button clicks.
 * The constructor puts a scripted dialog service and the shared search forms around one
 * application object, and the destructor takes them down again. Errors and recorded messages pile
 * up across calls until clear() empties both.
 */
#include "FormHarness.h"

#include "framework/U_Preview.h"
#include "platform/app/Application.h"
#include "platform/report/Report.h"
#include "reports/cash_flow_realized/ui/U_RFluxoCaixaDiarioRealizado.h"
#include "search/SearchForms.h"

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using talus::reports::TF_RFluxoCaixaDiarioRealizado;

FormHarness::FormHarness() : m_application(std::make_unique<talus::app::Application>())
{
    auto scripted = std::make_unique<talus::dialogs::ScriptedDialogService>();
    // The move below gives up ownership, so a plain pointer is kept for reading the messages
    // later.
    m_dialogs = scripted.get();
    talus::dialogs::setService(std::move(scripted));
    talus::search::createSearchForms(*m_application);
    m_application->setOnException(this, [this](QObject*, const std::exception& error) {
        errors.append(QString::fromUtf8(error.what()));
    });
}

FormHarness::~FormHarness()
{
    // The search forms were created on the application, so they are released while it still
    // exists.
    talus::search::releaseSearchForms();
    m_application.reset();
    talus::dialogs::setService(nullptr);
}

QStringList FormHarness::messages(talus::dialogs::MessageKind kind) const
{
    QStringList texts;
    for (const auto& message : m_dialogs->messages()) {
        if (message.kind == kind)
            texts.append(message.text);
    }
    return texts;
}

void FormHarness::clear()
{
    errors.clear();
    m_dialogs->clear();
}

std::unique_ptr<TF_RFluxoCaixaDiarioRealizado> FormHarness::showForm()
{
    auto form = std::make_unique<TF_RFluxoCaixaDiarioRealizado>();
    form->show();
    QApplication::setActiveWindow(form.get());
    if (!QTest::qWaitForWindowActive(form.get()))
        qWarning("the report form did not become active");
    return form;
}

bool FormHarness::previewAndClose(TF_RFluxoCaixaDiarioRealizado& form)
{
    bool opened = false;
    QTimer poll;
    poll.setInterval(10);
    // The click below returns only once the preview is closed, so the closing has to come from a
    // timer that fires while the preview runs. It waits for finished pages, not just for a visible
    // window.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        talus::framework::TF_Preview* preview = talus::framework::F_Preview;
        if (preview && preview->isVisible() && form.ppReport().pageCount() > 0 &&
            !form.ppReport().isGenerating()) {
            opened = true;
            preview->close();
        }
    });
    poll.start();
    clickToolButton(form, QStringLiteral("B_Visualiza"));
    return opened;
}

void clickToolButton(QWidget& form, const QString& name)
{
    auto* button = form.findChild<QToolButton*>(name);
    if (!button)
        qFatal("no tool button %s", qPrintable(name));
    button->click();
}
