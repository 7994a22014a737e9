#pragma once

#include <QAbstractTableModel>
#include <QList>

class QTableView;

namespace talus::db {
class Query;
}

namespace talus::search {

// A read-only table over the cached rows of a query. By default every column of the query
// is shown in order; a binding maps each grid column to a query column (-1: unbound, empty).
class QueryTableModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit QueryTableModel(db::Query& query, QObject* parent = nullptr);

    db::Query& query() const { return m_query; }

    // Fixed grid columns bound by position; an empty list shows the query's own columns.
    void setColumnBinding(const QList<int>& binding);
    // The query column behind a grid column; -1 when unbound.
    int queryColumn(int gridColumn) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

protected:
    // The cached value behind a cell; invalid when unbound or closed.
    QVariant cellValue(int row, int gridColumn) const;

private:
    void reset();
    void onValueChanged(int row, int column);

    db::Query& m_query;
    QList<int> m_binding;
};

// Keeps the grid's current row and the query's current row together, as a data-aware grid
// does: moving in the grid moves the query and the other way round.
void bindCurrentRow(QTableView* grid, QueryTableModel* model);

} // namespace talus::search
