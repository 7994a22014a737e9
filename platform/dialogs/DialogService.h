#pragma once

#include <QString>

#include <memory>

class QPrinter;
class QWidget;

namespace talus::dialogs {

enum class MessageKind
{
    Warning,
    Error,
    Information,
    Question
};
enum class Buttons
{
    Ok,
    YesNo
};
enum class Answer
{
    Ok,
    Yes,
    No
};

// Everything the library asks of the user outside its own forms goes through here, so tests
// can script the answers and read back what was said.
class DialogService
{
public:
    virtual ~DialogService() = default;

    // Shows a modal message box; an empty title takes the kind's default title.
    virtual Answer message(MessageKind kind, const QString& text, Buttons buttons,
                           const QString& title = {}) = 0;
    // Puts plain text on the clipboard.
    virtual void setClipboardText(const QString& text) = 0;
    // Shows the print dialog for the printer; false when the user cancels.
    virtual bool printDialog(QPrinter& printer, QWidget* parent) = 0;
    // Asks for a file to save to, with no filter; a name typed without an extension gets
    // defaultSuffix. Empty when the user cancels.
    virtual QString saveFileName(QWidget* parent, const QString& defaultSuffix) = 0;

    void warning(const QString& text) { message(MessageKind::Warning, text, Buttons::Ok); }
    void error(const QString& text) { message(MessageKind::Error, text, Buttons::Ok); }
    void information(const QString& text) { message(MessageKind::Information, text, Buttons::Ok); }
    // True when the user answers Yes.
    bool question(const QString& text, const QString& title = {});

    // Default title of a kind and caption of an answer's button, in the active language.
    static QString defaultTitle(MessageKind kind);
    static QString buttonText(Answer answer);
};

// The service in use: the Qt one unless a test installed another.
DialogService& service();
// Replaces the service in use; returns the previous one. Null restores the Qt service.
std::unique_ptr<DialogService> setService(std::unique_ptr<DialogService> replacement);

} // namespace talus::dialogs
