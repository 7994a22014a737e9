#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QPointer>

namespace talus::db {
class Query;
}

namespace talus::framework {

// The one read-only grid model over the cached rows of a query. By default every column of
// the query is shown in order, titled with the field name; a binding maps each grid column
// to a query column (-1: unbound, empty). Follows the query as it opens, closes and is edited
// in memory. Dates show in the short date format, numbers right-aligned.
class QueryModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit QueryModel(QObject* parent = nullptr);
    explicit QueryModel(db::Query& query, QObject* parent = nullptr);

    void setQuery(db::Query* query);
    db::Query* query() const;

    // Fixed grid columns bound by position; an empty list shows the query's own columns.
    void setColumnBinding(const QList<int>& binding);
    // The query column behind a grid column; -1 when unbound.
    int queryColumn(int gridColumn) const;
    // The field shown in a grid column; empty when there is none.
    QString fieldName(int column) const;
    // Titles in bold, as the look-up grids show them.
    void setBoldTitles(bool bold) { m_boldTitles = bold; }
    // Titles are the field names translated in this context (a name without a translation
    // stays as it is); null: the field names. On a language change, emit headerDataChanged.
    void setTitleContext(const char* context) { m_titleContext = context; }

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

    QPointer<db::Query> m_query;
    QList<QMetaObject::Connection> m_connections;
    QList<int> m_binding;
    bool m_boldTitles = false;
    const char* m_titleContext = nullptr;
};

} // namespace talus::framework
