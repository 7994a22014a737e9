/*
 * Wires up the shared part of the single-selection look-ups and lays out their grid. A derived
 * dialog hands its controls and handlers to setUp, which connects buttons, menu items, keys and
 * title clicks to the same few actions. Each model reset re-measures the columns, widens a window
 * not yet shown, and lets one column stretch. The combo box helpers keep field and operator names
 * as item data, so the displayed text can change language without affecting the search.
 */
#include "search/SearchDialog.h"

#include "platform/app/Guard.h"
#include "search/DialogKeys_p.h"
#include "search/QueryGrid_p.h"

#include <QAbstractButton>
#include <QAction>
#include <QBoxLayout>
#include <QComboBox>
#include <QCoreApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScreen>
#include <QScrollBar>
#include <QTableView>

namespace talus::search {

SearchDialog::SearchDialog(QWidget* parent) : QDialog(parent)
{
    m_model.setBoldTitles(true);
}

// To be called once the controls exist. The model goes into the grid first, because bindCurrentRow
// connects to the selection model that setModel creates and fitColumnsToRows connects to the
// grid's model.
void SearchDialog::setUp(const Controls& c, const Handlers& h)
{
    // Kept for keyPressEvent, which needs the menu items after this call has returned.
    m_controls = c;
    c.grid->setModel(&m_model);
    bindCurrentRow(c.grid, &m_model);
    oneLinePerRow(c.grid);
    fitColumnsToRows(c.grid);
    giveWordRoom(c.word);
    setPopupMenu(this, {c.searchItem, nullptr, c.okItem, c.cancelItem});
    setPopupMenu(c.grid, {c.searchItem, nullptr, c.okItem, c.cancelItem});
    setPopupMenu(c.word, {c.wordItem});
    // Enter triggers the menu item instead of calling the handler, so key and menu take one path.
    new ReturnKeyFilter(c.word, [item = c.wordItem] { item->trigger(); });
    downIntoGrid(c.word, c.grid);
    m_model.setTitleContext(columnTitleContext);

    using app::bindGuarded;
    bindGuarded(c.ok, &QAbstractButton::clicked, this, [this](auto&&...) { accept(); });
    bindGuarded(c.cancel, &QAbstractButton::clicked, this, [this](auto&&...) { reject(); });
    // The lambdas copy the handlers, so the caller's structure may be a temporary.
    bindGuarded(c.search, &QAbstractButton::clicked, this, [h](auto&&...) { h.search(); });
    bindGuarded(c.okItem, &QAction::triggered, this, [this](auto&&...) { accept(); });
    bindGuarded(c.cancelItem, &QAction::triggered, this, [this](auto&&...) { reject(); });
    bindGuarded(c.searchItem, &QAction::triggered, this, [h](auto&&...) { h.search(); });
    bindGuarded(c.wordItem, &QAction::triggered, this, [h](auto&&...) { h.wordEnter(); });
    bindGuarded(c.grid->horizontalHeader(), &QHeaderView::sectionClicked, this,
                [h](int column) { h.titleClick(column); });
    bindGuarded(c.grid, &QAbstractItemView::doubleClicked, this,
                [h](auto&&...) { h.doubleClick(); });
}

void SearchDialog::changeEvent(QEvent* event)
{
    // Without columns the last section would be -1, so nothing is announced. Otherwise the header
    // asks for its titles again and gets them in the new language.
    if (event->type() == QEvent::LanguageChange && m_model.columnCount() > 0)
        emit m_model.headerDataChanged(Qt::Horizontal, 0, m_model.columnCount() - 1);
    QDialog::changeEvent(event);
}

void SearchDialog::keyPressEvent(QKeyEvent* event)
{
    if (!routeDialogKey(event, m_controls.okItem, m_controls.cancelItem, m_controls.searchItem))
        QDialog::keyPressEvent(event);
}

int stretchedColumn(const QList<int>& widths)
{
    int chosen = -1;
    for (int column = 0; column < int(widths.size()); ++column) {
        // Widths 60, 200, -1, 200 give column 3: the hidden one is passed over and the >= lets the
        // later of equals win.
        if (widths[column] >= 0 && (chosen < 0 || widths[column] >= widths[chosen]))
            chosen = column;
    }
    return chosen;
}

void fitColumnsToRows(QTableView* grid)
{
    grid->horizontalHeader()->setStretchLastSection(false);
    QObject::connect(grid->model(), &QAbstractItemModel::modelReset, grid, [grid] {
        QHeaderView* header = grid->horizontalHeader();
        // The column stretched last time must be made resizable again, since a stretched section
        // ignores the sizes set below.
        for (int column = 0; column < header->count(); ++column)
            header->setSectionResizeMode(column, QHeaderView::Interactive);
        grid->resizeColumnsToContents();
        // Within reason: a text wider than the screen is cut with "…".
        const QScreen* screen = grid->screen();
        // On a screen 1920 pixels wide a column gets at most 1440.
        const int widest = screen ? screen->availableGeometry().width() * 3 / 4 : 900;
        QList<int> widths;
        for (int column = 0; column < header->count(); ++column) {
            if (header->sectionSize(column) > widest)
                header->resizeSection(column, widest);
            widths.append(header->isSectionHidden(column) ? -1 : header->sectionSize(column));
        }
        // Done before a column is set to stretch: afterwards that column would have the width of
        // the room left, not of its contents, and the sum would be wrong.
        widenToColumns(grid);
        // A code keeps the width of its contents; the widest text takes the room left.
        if (const int text = stretchedColumn(widths); text >= 0)
            header->setSectionResizeMode(text, QHeaderView::Stretch);
    });
}

void widenToColumns(QTableView* grid)
{
    QWidget* window = grid->window();
    if (window->isVisible() || window == grid)
        return; // never under the user's hands
    // A window not yet shown may have a pending layout; activating it makes the widths measured
    // below current.
    if (window->layout())
        window->layout()->activate();
    const QHeaderView* header = grid->horizontalHeader();
    int columns = 0;
    for (int column = 0; column < header->count(); ++column) {
        if (!header->isSectionHidden(column))
            columns += header->sectionSize(column);
    }
    // Rows closed after a look-up leave no column: nothing to size the window by.
    if (columns == 0)
        return;
    // Everything in the window that is not grid cells: margins, frame, row titles. For example, a
    // 400-pixel window with a 360-pixel viewport has 40; with columns of 500 and a scroll bar of
    // 17 the window is asked to be 557 wide.
    const int chrome = window->width() - grid->viewport()->width();
    const QScreen* screen = window->screen();
    const int most = screen ? screen->availableGeometry().width() * 9 / 10 : 1200;
    const int wanted = std::clamp(columns + chrome + grid->verticalScrollBar()->sizeHint().width(),
                                  window->minimumSizeHint().width(), std::max(most, 1));
    window->resize(std::max(wanted, window->minimumSizeHint().width()), window->height());
}

void downIntoGrid(QLineEdit* word, QTableView* grid)
{
    new KeyFilter(word, Qt::Key_Down, [grid] {
        QAbstractItemModel* model = grid->model();
        if (!model || model->rowCount() == 0)
            return;
        const QModelIndex current = grid->currentIndex();
        // From row 2 of 5 rows this goes to row 3, and from the last row it stays there. With no
        // current cell it starts at row 0.
        const int row = current.isValid() ? std::min(current.row() + 1, model->rowCount() - 1) : 0;
        int column = current.isValid() ? current.column() : 0;
        while (column < model->columnCount() - 1 && grid->isColumnHidden(column))
            ++column;
        // Focus comes first, so that the row set next is the one that stays current whatever the
        // grid selects on receiving focus. Through bindCurrentRow the query follows to that row.
        grid->setFocus(Qt::TabFocusReason);
        grid->setCurrentIndex(model->index(row, column));
    });
}

// Qt returns the source text when there is no translation, so an unknown column shows its field
// name.
QString columnTitle(const QString& fieldName)
{
    return QCoreApplication::translate(columnTitleContext, fieldName.toUtf8().constData());
}

void fillColumnList(QComboBox* columns, const QStringList& fieldNames)
{
    columns->clear();
    for (const QString& name : fieldNames)
        columns->addItem(columnTitle(name), name);
}

void retranslateColumnList(QComboBox* columns)
{
    // Titles are made from the stored field names, not from the text shown, so repeated language
    // changes work. The chosen item stays chosen.
    for (int i = 0; i < columns->count(); ++i)
        columns->setItemText(i, columnTitle(columns->itemData(i).toString()));
}

QString currentColumn(const QComboBox* columns)
{
    // With nothing chosen the data is invalid and the result is an empty text.
    return columns->currentData().toString();
}

void keepOperatorNames(QComboBox* operators, std::initializer_list<const char*> names)
{
    int i = 0;
    for (const char* name : names) {
        // Names are matched by position; those beyond the end of the list are ignored.
        if (i < operators->count())
            operators->setItemData(i, QString::fromUtf8(name));
        ++i;
    }
}

QString currentOperator(const QComboBox* operators)
{
    return operators->currentData().toString();
}

void giveWordRoom(QLineEdit* word)
{
    word->setMinimumWidth(word->fontMetrics().horizontalAdvance(QLatin1Char('M')) * 16);
    word->setSizePolicy(QSizePolicy::Expanding, word->sizePolicy().verticalPolicy());
    // The stretch can be given only when the parent's own layout is a box; in other layouts the
    // minimum width and the expanding policy have to do.
    if (auto* line = word->parentWidget()
                         ? qobject_cast<QBoxLayout*>(word->parentWidget()->layout())
                         : nullptr)
        line->setStretchFactor(word, 1);
}

} // namespace talus::search
