#pragma once

#include <QList>
#include <QObject>

#include <functional>

class QAction;
class QComboBox;
class QKeyEvent;
class QLineEdit;
class QRadioButton;
class QWidget;

namespace talus::search {

enum class CaseMode;

// Runs an action for Return or Enter pressed in the watched widget and eats the key, so the
// word's Enter searches instead of confirming the dialog.
class ReturnKeyFilter : public QObject
{
public:
    ReturnKeyFilter(QWidget* watched, std::function<void()> action);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<void()> m_action;
};

// Runs an action for one key pressed without modifiers (the keypad's aside) in the watched
// widget and eats the key.
class KeyFilter : public QObject
{
public:
    KeyFilter(QWidget* watched, int key, std::function<void()> action);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int m_key;
    std::function<void()> m_action;
};

// The dialog's keys: Return or Enter confirms, Esc cancels, F3 searches while its action is
// enabled. Returns false for any other key.
bool routeDialogKey(QKeyEvent* event, QAction* ok, QAction* cancel, QAction* search);

// Shows the actions as the widget's pop-up menu; a null entry is a separator.
void setPopupMenu(QWidget* widget, const QList<QAction*>& actions);

// The letter-case mode of the three radio buttons.
CaseMode caseModeOf(const QRadioButton* upper, const QRadioButton* lower);

} // namespace talus::search
