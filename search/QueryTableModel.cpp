/*
 * Presents a query's cached rows to Qt views without copying them: each cell and title is read
 * from the query on demand through queryColumn, which applies the optional binding. The query's
 * signals drive the views, a change of its shape or rows as a full reset and a changed value as a
 * cell update. The model holds only a reference, so the query has to outlive it. bindCurrentRow
 * then keeps a view and the query on the same row.
 */
#include "search/QueryTableModel.h"

#include "platform/app/Guard.h"
#include "platform/db/Query.h"

#include <QFont>
#include <QItemSelectionModel>
#include <QTableView>

namespace talus::search {

QueryTableModel::QueryTableModel(db::Query& query, QObject* parent)
    : QAbstractTableModel(parent), m_query(query)
{
    connect(&m_query, &db::Query::opened, this, &QueryTableModel::reset);
    connect(&m_query, &db::Query::closed, this, &QueryTableModel::reset);
    connect(&m_query, &db::Query::fieldAppended, this, &QueryTableModel::reset);
    connect(&m_query, &db::Query::valueChanged, this, &QueryTableModel::onValueChanged);
}

// Wrapped in a reset because the number of columns may change along with their meaning.
void QueryTableModel::setColumnBinding(const QList<int>& binding)
{
    beginResetModel();
    m_binding = binding;
    endResetModel();
}

// Both the grid column and the bound query column are range-checked, so a binding made for a wider
// result yields -1 instead of reading past the fields. With the binding 0, 2, -1 on a query of two
// fields, grid column 0 gives 0 and the other two give -1.
int QueryTableModel::queryColumn(int gridColumn) const
{
    if (m_binding.isEmpty())
        return gridColumn >= 0 && gridColumn < m_query.fieldCount() ? gridColumn : -1;
    const int bound =
        gridColumn >= 0 && gridColumn < m_binding.size() ? m_binding.at(gridColumn) : -1;
    return bound >= 0 && bound < m_query.fieldCount() ? bound : -1;
}

int QueryTableModel::rowCount(const QModelIndex& parent) const
{
    // A table has no child rows, so any valid parent reports none.
    return parent.isValid() ? 0 : m_query.recordCount();
}

int QueryTableModel::columnCount(const QModelIndex& parent) const
{
    if (parent.isValid())
        return 0;
    // A fixed binding keeps its column count even when the query has fewer fields; the surplus
    // columns show empty.
    return m_binding.isEmpty() ? m_query.fieldCount() : int(m_binding.size());
}

QVariant QueryTableModel::cellValue(int row, int gridColumn) const
{
    const int column = queryColumn(gridColumn);
    if (column < 0 || row < 0 || row >= m_query.recordCount())
        return {};
    return m_query.valueAt(row, column);
}

QVariant QueryTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || role != Qt::DisplayRole)
        return {};
    const QVariant value = cellValue(index.row(), index.column());
    // A null is returned as an invalid variant, the same answer an unbound cell gets.
    return value.isNull() ? QVariant() : value;
}

QVariant QueryTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Vertical titles are left to the base class, which numbers the rows.
    if (orientation != Qt::Horizontal)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::FontRole) {
        QFont bold;
        bold.setBold(true);
        return bold;
    }
    if (role != Qt::DisplayRole)
        return {};
    const int column = queryColumn(section);
    return column >= 0 ? m_query.fieldName(column) : QString();
}

// Runs after the query has already changed and makes the views ask for everything again. The
// modelReset it emits also prompts bindCurrentRow to select the query's row anew.
void QueryTableModel::reset()
{
    beginResetModel();
    endResetModel();
}

void QueryTableModel::onValueChanged(int row, int column)
{
    // The signal names a query column, which may stand behind several grid columns or none, so the
    // whole binding is searched.
    for (int gridColumn = 0; gridColumn < columnCount(); ++gridColumn) {
        if (queryColumn(gridColumn) == column)
            emit dataChanged(index(row, gridColumn), index(row, gridColumn));
    }
}

// The grid must already have this model. Qt calls slots in the order of connection, so the grid's
// own reset has cleared its current cell before showQueryRow picks one.
void bindCurrentRow(QTableView* grid, QueryTableModel* model)
{
    db::Query& query = model->query();
    auto showQueryRow = [grid, model, &query] {
        const int row = query.recNo() - 1;
        if (row < 0)
            return;
        const QModelIndex current = grid->currentIndex();
        // Already on that row: stopping here keeps the two directions from calling each other
        // again, and leaves the user's column alone.
        if (current.isValid() && current.row() == row)
            return;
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
                             // The counterpart check: a grid move that came from the query finds
                             // the row numbers equal (recNo() counts from 1) and does not move the
                             // query again.
                             if (!current.isValid() || !query.active() ||
                                 current.row() == query.recNo() - 1)
                                 return;
                             db::Bookmark bookmark = query.bookmark();
                             bookmark.row = current.row();
                             query.gotoBookmark(bookmark);
                         });
                     });
}

} // namespace talus::search
