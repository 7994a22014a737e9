/*
 * Turns a key event into the one character a key-press handler gets. Modifiers are tested first,
 * then the special keys, then the event's own text.
 */
#include "framework/KeyCharacter.h"

#include <QKeyEvent>

namespace talus::framework {

QChar typedCharacter(const QKeyEvent* event)
{
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (modifiers & (Qt::AltModifier | Qt::MetaModifier))
        return {};
    const int key = event->key();
    if (modifiers & Qt::ControlModifier) {
        // Key_A is 65, so Ctrl+V gives 86 - 65 + 1 = 22.
        if (key >= Qt::Key_A && key <= Qt::Key_Z)
            return QChar(char16_t(key - Qt::Key_A + 1));
        return {};
    }
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return QChar(char16_t(13));
    case Qt::Key_Backspace:
        return QChar(char16_t(8));
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Escape:
        return {};
    default:
        break;
    }
    const QString text = event->text();
    // Text of several UTF-16 units, or one that does not print, counts as no character.
    if (text.size() == 1 && text.front().isPrint())
        return text.front();
    return {};
}

} // namespace talus::framework
