/*
 * Presents the cached rows of a db::Query as a Qt table model without copying them. A cell request
 * goes through queryColumn, which turns the grid column into a query column, and then to the
 * query's cache. The query's signals drive the views: opening, closing, a new field or destruction
 * resets the whole model, while an edited value refreshes just the cells that show it.
 */
#include "framework/QueryModel.h"

#include "platform/app/FormatSettings.h"
#include "platform/db/Query.h"

#include <QCoreApplication>
#include <QFont>

namespace talus::framework {

QueryModel::QueryModel(QObject* parent) : QAbstractTableModel(parent) {}

QueryModel::QueryModel(db::Query& query, QObject* parent) : QAbstractTableModel(parent)
{
    setQuery(&query);
}

void QueryModel::setQuery(db::Query* query)
{
    // The swap happens inside the reset, since row and column counts may both change with the
    // query.
    beginResetModel();
    // Without this, the previous query would go on resetting this model after it has been
    // replaced.
    for (const QMetaObject::Connection& connection : std::as_const(m_connections))
        disconnect(connection);
    m_connections.clear();
    m_query = query;
    if (query) {
        m_connections = {
            connect(query, &db::Query::opened, this, &QueryModel::reset),
            connect(query, &db::Query::closed, this, &QueryModel::reset),
            connect(query, &db::Query::fieldAppended, this, &QueryModel::reset),
            connect(query, &QObject::destroyed, this, &QueryModel::reset),
            connect(query, &db::Query::valueChanged, this, &QueryModel::onValueChanged),
        };
    }
    endResetModel();
}

db::Query* QueryModel::query() const
{
    return m_query;
}

void QueryModel::setColumnBinding(const QList<int>& binding)
{
    beginResetModel();
    m_binding = binding;
    endResetModel();
}

int QueryModel::queryColumn(int gridColumn) const
{
    if (!m_query)
        return -1;
    // With the binding {2, -1, 0}, grid column 0 shows query column 2 and grid column 1 stays
    // empty.
    const int column =
        m_binding.isEmpty()
            ? gridColumn
            : (gridColumn >= 0 && gridColumn < m_binding.size() ? m_binding.at(gridColumn) : -1);
    // A binding may name a column that the current query lacks; it then counts as unbound.
    return column >= 0 && column < m_query->fieldCount() ? column : -1;
}

QString QueryModel::fieldName(int column) const
{
    const int bound = queryColumn(column);
    return bound >= 0 ? m_query->fieldName(bound) : QString();
}

int QueryModel::rowCount(const QModelIndex& parent) const
{
    // A valid parent is a cell, and the cells of a table have no children.
    return parent.isValid() || !m_query ? 0 : m_query->recordCount();
}

int QueryModel::columnCount(const QModelIndex& parent) const
{
    if (parent.isValid() || !m_query)
        return 0;
    // The bound count holds even when the query has fewer fields; the surplus columns come out
    // empty.
    return m_binding.isEmpty() ? m_query->fieldCount() : int(m_binding.size());
}

QVariant QueryModel::cellValue(int row, int gridColumn) const
{
    const int column = queryColumn(gridColumn);
    // A column of 0 or more also proves that m_query is set, so this test has to come before the
    // query is used.
    if (column < 0 || row < 0 || row >= m_query->recordCount())
        return {};
    return m_query->valueAt(row, column);
}

QVariant QueryModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    const QVariant value = cellValue(index.row(), index.column());
    switch (role) {
    case Qt::DisplayRole:
        // Tested before the date types, so that a null date shows as empty text and is not
        // formatted.
        if (value.isNull() || !value.isValid())
            return QString();
        if (value.typeId() == QMetaType::QDate)
            return app::FormatSettings::current().dateToText(value.toDate());
        if (value.typeId() == QMetaType::QDateTime)
            return app::FormatSettings::current().dateTimeToText(value.toDateTime());
        return value;
    case Qt::TextAlignmentRole: {
        const bool numeric = value.typeId() == QMetaType::Double ||
                             value.typeId() == QMetaType::Int ||
                             value.typeId() == QMetaType::LongLong;
        return QVariant::fromValue(Qt::AlignVCenter | (numeric ? Qt::AlignRight : Qt::AlignLeft));
    }
    default:
        return {};
    }
}

QVariant QueryModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::FontRole && m_boldTitles) {
        QFont bold;
        bold.setBold(true);
        return bold;
    }
    if (role == Qt::DisplayRole) {
        const QString name = fieldName(section);
        return m_titleContext
                   ? QCoreApplication::translate(m_titleContext, name.toUtf8().constData())
                   : name;
    }
    return {};
}

void QueryModel::reset()
{
    // No rows are stored here, so an empty reset is enough to make the views ask for counts and
    // cells again.
    beginResetModel();
    endResetModel();
}

void QueryModel::onValueChanged(int row, int column)
{
    // The loop does not stop at the first match, because a binding can show one query column in
    // several grid columns.
    for (int gridColumn = 0; gridColumn < columnCount(); ++gridColumn) {
        if (queryColumn(gridColumn) == column)
            emit dataChanged(index(row, gridColumn), index(row, gridColumn));
    }
}

} // namespace talus::framework
