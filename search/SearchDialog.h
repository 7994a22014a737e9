#pragma once

#include "framework/QueryModel.h"
#include "platform/db/Query.h"

#include <QDialog>

#include <functional>

class QAbstractButton;
class QAction;
class QLineEdit;
class QTableView;

namespace talus::search {

// What the single-selection look-ups share: the query and the grid over it, the pop-up menus,
// the keys (Enter confirms, Esc cancels, F3 searches, Enter in the word searches), the OK and
// Cancel buttons, and a search line and grid laid out for what they show.
class SearchDialog : public QDialog
{
    Q_OBJECT
public:
    db::Query Query;

protected:
    // The controls every variant has, by role.
    struct Controls
    {
        QTableView* grid = nullptr;
        QLineEdit* word = nullptr;
        QAbstractButton* ok = nullptr;
        QAbstractButton* cancel = nullptr;
        QAbstractButton* search = nullptr;
        QAction* okItem = nullptr;     // OK1, Enter
        QAction* cancelItem = nullptr; // Cancela1, Esc
        QAction* searchItem = nullptr; // Pesquisar1, F3
        QAction* wordItem = nullptr;   // Enter in the word
    };
    // The variant's handlers of the controls.
    struct Handlers
    {
        std::function<void()> search;
        std::function<void()> wordEnter;
        std::function<void(int)> titleClick;
        std::function<void()> doubleClick;
    };

    explicit SearchDialog(QWidget* parent = nullptr);

    // Binds the controls to the handlers, each behind the application's guard.
    void setUp(const Controls& controls, const Handlers& handlers);
    void keyPressEvent(QKeyEvent* event) override;

    framework::QueryModel m_model{Query};

private:
    Controls m_controls;
};

// The grid's columns sized to their contents whenever rows arrive, the last one taking the
// room left.
void fitColumnsToRows(QTableView* grid);
// Before its window shows, makes it as wide as the grid's columns need (within the screen).
void widenToColumns(QTableView* grid);
// The search word's box takes the room it needs in its line: about sixteen letters at least.
void giveWordRoom(QLineEdit* word);

} // namespace talus::search
