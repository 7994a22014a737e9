#pragma once

#include "platform/dialogs/DialogService.h"

#include <QList>

#include <deque>

namespace talus::dialogs {

// Test double: records every message and answers from a script instead of showing anything.
class ScriptedDialogService : public DialogService
{
public:
    struct Message
    {
        MessageKind kind;
        QString title;
        QString text;
        Buttons buttons;
    };

    Answer message(MessageKind kind, const QString& text, Buttons buttons,
                   const QString& title = {}) override;
    void setClipboardText(const QString& text) override { m_clipboard = text; }
    bool printDialog(QPrinter& printer, QWidget* parent) override;
    // The next scripted name, given the default suffix when it has no extension as the real
    // dialog does; empty (cancelled) when none is left.
    QString saveFileName(QWidget* parent, const QString& defaultSuffix) override;

    // Answers given to Yes/No questions in order; when none is left, questions get Yes.
    void queueAnswer(Answer answer) { m_answers.push_back(answer); }
    void setPrintDialogAccepted(bool accepted) { m_printAccepted = accepted; }
    // What the user types into the next save dialog; an empty text cancels it.
    void queueSaveFileName(const QString& typed) { m_saveNames.push_back(typed); }

    const QList<Message>& messages() const { return m_messages; }
    const QString& clipboard() const { return m_clipboard; }
    int printDialogCount() const { return m_printDialogs; }
    int saveDialogCount() const { return m_saveDialogs; }
    QString lastSaveSuffix() const { return m_lastSaveSuffix; }
    void clear() { m_messages.clear(); }

private:
    QList<Message> m_messages;
    std::deque<Answer> m_answers;
    QString m_clipboard;
    bool m_printAccepted = true;
    int m_printDialogs = 0;
    std::deque<QString> m_saveNames;
    int m_saveDialogs = 0;
    QString m_lastSaveSuffix;
};

} // namespace talus::dialogs
