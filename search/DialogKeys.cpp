/*
 * Gives the search dialogs their shared key handling and pop-up menus. The two filters install
 * themselves on the watched widget and become its children, so they live as long as it does and
 * need no other owner. Keys that reach the dialog itself go through routeDialogKey, which triggers
 * actions, so a disabled action also disables its key.
 */
#include "search/DialogKeys_p.h"

#include "search/SearchStatement.h"

#include <QAction>
#include <QKeyEvent>
#include <QRadioButton>
#include <QWidget>

namespace talus::search {

namespace {
// Qt reports the main Return key and the keypad's Enter as different codes.
bool isEnter(const QKeyEvent* event)
{
    return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
}
} // namespace

ReturnKeyFilter::ReturnKeyFilter(QWidget* watched, std::function<void()> action)
    : QObject(watched), m_action(std::move(action))
{
    watched->installEventFilter(this);
}

bool ReturnKeyFilter::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && isEnter(static_cast<QKeyEvent*>(event))) {
        m_action();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

KeyFilter::KeyFilter(QWidget* watched, int key, std::function<void()> action)
    : QObject(watched), m_key(key), m_action(std::move(action))
{
    watched->installEventFilter(this);
}

bool KeyFilter::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // The keypad flag is masked out, so a keypad key still matches, while Ctrl or Shift with
        // the key passes on to the widget.
        if (key->key() == m_key && !(key->modifiers() & ~Qt::KeypadModifier)) {
            m_action();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

bool routeDialogKey(QKeyEvent* event, QAction* ok, QAction* cancel, QAction* search)
{
    if (event->modifiers() & ~(Qt::KeypadModifier))
        return false;
    QAction* action = nullptr;
    if (isEnter(event))
        action = ok;
    else if (event->key() == Qt::Key_Escape)
        action = cancel;
    else if (event->key() == Qt::Key_F3)
        action = search;
    if (!action)
        return false;
    action->trigger(); // does nothing while the action is disabled
    // Accepted even when the action was disabled, so Esc, for example, does not fall through to
    // QDialog's own handling.
    event->accept();
    return true;
}

void setPopupMenu(QWidget* widget, const QList<QAction*>& actions)
{
    widget->setContextMenuPolicy(Qt::ActionsContextMenu);
    for (QAction* action : actions) {
        if (action) {
            widget->addAction(action);
        } else {
            // The widget is the separator's parent and deletes it.
            auto* separator = new QAction(widget);
            separator->setSeparator(true);
            widget->addAction(separator);
        }
    }
}

CaseMode caseModeOf(const QRadioButton* upper, const QRadioButton* lower)
{
    if (upper->isChecked())
        return CaseMode::Upper;
    if (lower->isChecked())
        return CaseMode::Lower;
    // Reached when neither button is checked, so exact case is the fallback.
    return CaseMode::Exact;
}

} // namespace talus::search
