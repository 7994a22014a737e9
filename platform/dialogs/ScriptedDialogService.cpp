/*
 * Stands in for the real dialogs: each call is recorded, then answered from queues filled
 * beforehand. The queues are consumed from the front.
 */
#include "platform/dialogs/ScriptedDialogService.h"

#include <QFileInfo>

namespace talus::dialogs {

Answer ScriptedDialogService::message(MessageKind kind, const QString& text, Buttons buttons,
                                      const QString& title)
{
    m_messages.append({kind, title.isEmpty() ? defaultTitle(kind) : title, text, buttons});
    // Returns before the queue is touched, so notices between two questions use up no scripted
    // answer.
    if (buttons == Buttons::Ok)
        return Answer::Ok;
    if (m_answers.empty())
        return Answer::Yes;
    const Answer answer = m_answers.front();
    m_answers.pop_front();
    return answer;
}

bool ScriptedDialogService::printDialog(QPrinter&, QWidget*)
{
    ++m_printDialogs;
    return m_printAccepted;
}

QString ScriptedDialogService::saveFileName(QWidget*, const QString& defaultSuffix)
{
    ++m_saveDialogs;
    m_lastSaveSuffix = defaultSuffix;
    if (m_saveNames.empty())
        return {};
    QString typed = m_saveNames.front();
    m_saveNames.pop_front();
    // With suffix "csv", "report" becomes "report.csv" while "report.txt" stays; an empty name
    // stays empty and still means cancelled.
    if (!typed.isEmpty() && QFileInfo(typed).suffix().isEmpty() && !defaultSuffix.isEmpty())
        typed += u'.' + defaultSuffix;
    return typed;
}

} // namespace talus::dialogs
