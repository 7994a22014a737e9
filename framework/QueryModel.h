#pragma once

#include <QAbstractTableModel>
#include <QPointer>

namespace talus::db {
class Query;
}

namespace talus::framework {

// Read-only table over the cached rows of a query: one column per field, titled with the
// field name. Follows the query as it opens, closes and is edited in memory.
class QueryModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit QueryModel(QObject* parent = nullptr);

    void setQuery(db::Query* query);
    db::Query* query() const;
    // The field shown in a column; empty when there is none.
    QString fieldName(int column) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    void reset();

    QPointer<db::Query> m_query;
    QList<QMetaObject::Connection> m_connections;
};

} // namespace talus::framework
