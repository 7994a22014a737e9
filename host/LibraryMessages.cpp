/*
 * Collects Qt's messages in a list that the handler fills and take empties, both under one mutex
 * because Qt may call the handler from any thread.
 */
#include "host/LibraryMessages.h"

#include <QMutex>
#include <QStringList>
#include <QtGlobal>

namespace talus::host {

namespace {
QMutex kept;
QStringList& messages()
{
    static QStringList list;
    return list;
}
QtMessageHandler qtHandler = nullptr;

void keep(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    // Qt aborts after a fatal message, so a kept one would never be shown; it goes to the previous
    // handler instead.
    if (type == QtFatalMsg) {
        qtHandler(type, context, text);
        return;
    }
    const QMutexLocker lock(&kept);
    if (messages().size() < 20) // a flood says no more than its first lines
        messages().append(text.trimmed());
}
} // namespace

void LibraryMessages::capture()
{
    if (qEnvironmentVariableIsSet("TALUS_DEBUG"))
        return;
    qtHandler = qInstallMessageHandler(keep);
}

QString LibraryMessages::take()
{
    const QMutexLocker lock(&kept);
    // Repeats are dropped only here, so they do count towards the limit of 20.
    messages().removeDuplicates();
    const QString text = messages().join(QStringLiteral("; "));
    messages().clear();
    return text;
}

} // namespace talus::host
