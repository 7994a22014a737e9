/*
 * Holds the one process-wide dialog service and the translated titles and captions shared by its
 * implementations. The Qt service is made on first use, and installing a replacement hands the
 * earlier one to the caller. Nothing here locks the shared pointer.
 */
#include "platform/dialogs/DialogService.h"

#include "platform/dialogs/QtDialogService.h"

#include <QCoreApplication>

namespace talus::dialogs {

namespace {
std::unique_ptr<DialogService>& current()
{
    static std::unique_ptr<DialogService> instance;
    return instance;
}
} // namespace

bool DialogService::question(const QString& text, const QString& title)
{
    return message(MessageKind::Question, text, Buttons::YesNo, title) == Answer::Yes;
}

QString DialogService::defaultTitle(MessageKind kind)
{
    switch (kind) {
    case MessageKind::Warning:
        return QCoreApplication::translate("DialogService", "Aviso");
    case MessageKind::Error:
        return QCoreApplication::translate("DialogService", "Erro");
    case MessageKind::Information:
        return QCoreApplication::translate("DialogService", "Informação");
    case MessageKind::Question:
        return QCoreApplication::translate("DialogService", "Confirmação");
    }
    // Reached only by a value outside the enumeration; the switch has no default.
    return {};
}

QString DialogService::buttonText(Answer answer)
{
    switch (answer) {
    case Answer::Ok:
        return QCoreApplication::translate("DialogService", "OK");
    case Answer::Yes:
        return QCoreApplication::translate("DialogService", "&Sim");
    case Answer::No:
        return QCoreApplication::translate("DialogService", "&Não");
    }
    return {};
}

DialogService& service()
{
    auto& instance = current();
    // Also runs after setService(nullptr), which is how null brings the Qt service back.
    if (!instance)
        instance = std::make_unique<QtDialogService>();
    return *instance;
}

std::unique_ptr<DialogService> setService(std::unique_ptr<DialogService> replacement)
{
    // Ownership passes to the caller, so references obtained earlier from service() stay valid
    // only while the caller keeps the result.
    auto previous = std::move(current());
    current() = std::move(replacement);
    return previous;
}

} // namespace talus::dialogs
