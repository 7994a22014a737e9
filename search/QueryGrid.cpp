/*
 * Ties a table view to the query behind its model and gives it compact rows. Row changes travel
 * both ways through signals, and each direction stops when both sides already agree, which ends
 * the echo. The view must have its model before binding, since setting one replaces the selection
 * model connected here.
 */
#include "search/QueryGrid_p.h"

#include "framework/QueryModel.h"
#include "platform/app/Guard.h"
#include "platform/db/Query.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QTableView>

namespace talus::search {

void bindCurrentRow(QTableView* grid, framework::QueryModel* model)
{
    db::Query& query = *model->query();
    auto showQueryRow = [grid, model, &query] {
        const int row = query.recNo() - 1;
        if (row < 0)
            return;
        const QModelIndex current = grid->currentIndex();
        if (current.isValid() && current.row() == row)
            return;
        // Keeps the user's column, moving right past hidden ones; if none is visible from there
        // on, the grid's current cell is left as it is.
        int column = current.isValid() ? current.column() : 0;
        while (column < model->columnCount() && grid->isColumnHidden(column))
            ++column;
        if (column < model->columnCount())
            grid->setCurrentIndex(model->index(row, column));
    };
    QObject::connect(model, &QAbstractItemModel::modelReset, grid, showQueryRow);
    QObject::connect(&query, &db::Query::scrolled, grid, showQueryRow);
    QObject::connect(grid->selectionModel(), &QItemSelectionModel::currentRowChanged, grid,
                     [grid, &query](const QModelIndex& current) {
                         app::guarded(grid, [&] {
                             if (!current.isValid() || !query.active() ||
                                 current.row() == query.recNo() - 1)
                                 return;
                             // The query's own bookmark is taken and only its row changed, the
                             // grid row being the zero-based index.
                             db::Bookmark bookmark = query.bookmark();
                             bookmark.row = current.row();
                             query.gotoBookmark(bookmark);
                         });
                     });
}

void oneLinePerRow(QTableView* grid)
{
    grid->setWordWrap(false);
    grid->setTextElideMode(Qt::ElideRight);
    QHeaderView* rows = grid->verticalHeader();
    rows->setSectionResizeMode(QHeaderView::Fixed);
    // The height is computed once from the present font: a 16-pixel font gives 22-pixel rows.
    rows->setDefaultSectionSize(grid->fontMetrics().height() + 6);
}

} // namespace talus::search
