#pragma once

#include "framework/QueryModel.h"
#include "platform/db/Query.h"

#include <QDialog>
#include <QStringList>

#include <functional>
#include <initializer_list>

class QAbstractButton;
class QAction;
class QComboBox;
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
    // The grid's titles follow the language; a derived dialog retranslates its own texts.
    void changeEvent(QEvent* event) override;

    framework::QueryModel m_model{Query};

private:
    Controls m_controls;
};

// The grid's columns sized to their contents whenever rows arrive, the widest one (the
// description, not the code) taking the room left.
void fitColumnsToRows(QTableView* grid);
// Of the columns' content widths (-1: hidden), the one that takes the room left: the widest,
// the last of equals; -1 when every column is hidden.
int stretchedColumn(const QList<int>& widths);
// Before its window shows, makes it as wide as the grid's columns need (within the screen).
void widenToColumns(QTableView* grid);
// The search word's box takes the room it needs in its line: about sixteen letters at least.
void giveWordRoom(QLineEdit* word);
// Down in the word's box goes into the grid, onto the row after the current one (the first
// when there is none), so Enter there picks it.
void downIntoGrid(QLineEdit* word, QTableView* grid);

// Column titles of the look-ups: the statements' column names translated in this context.
inline constexpr char columnTitleContext[] = "SearchColumn";
QString columnTitle(const QString& fieldName);
// The list of columns to search: titles shown, the field names kept as the items' data.
void fillColumnList(QComboBox* columns, const QStringList& fieldNames);
// After a language change: the titles again.
void retranslateColumnList(QComboBox* columns);
// The field name of the chosen column.
QString currentColumn(const QComboBox* columns);
// The operator list keeps each item's Portuguese name (what the predicate is made from) as
// its data, whatever language the item shows: names in the list's order, from its form.
void keepOperatorNames(QComboBox* operators, std::initializer_list<const char*> names);
QString currentOperator(const QComboBox* operators);

} // namespace talus::search
