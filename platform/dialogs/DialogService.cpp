#include "platform/dialogs/DialogService.h"

#include "platform/dialogs/QtDialogService.h"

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
        return QStringLiteral("Aviso");
    case MessageKind::Error:
        return QStringLiteral("Erro");
    case MessageKind::Information:
        return QStringLiteral("Informação");
    case MessageKind::Question:
        return QStringLiteral("Confirmação");
    }
    return {};
}

DialogService& service()
{
    auto& instance = current();
    if (!instance)
        instance = std::make_unique<QtDialogService>();
    return *instance;
}

std::unique_ptr<DialogService> setService(std::unique_ptr<DialogService> replacement)
{
    auto previous = std::move(current());
    current() = std::move(replacement);
    return previous;
}

} // namespace talus::dialogs
