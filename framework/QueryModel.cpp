#include "framework/QueryModel.h"

#include "platform/app/FormatSettings.h"
#include "platform/db/Query.h"

namespace talus::framework {

QueryModel::QueryModel(QObject* parent) : QAbstractTableModel(parent) {}

void QueryModel::setQuery(db::Query* query)
{
    beginResetModel();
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
            connect(query, &db::Query::valueChanged, this,
                    [this](int row, int column) {
                        const QModelIndex changed = index(row, column);
                        emit dataChanged(changed, changed);
                    }),
        };
    }
    endResetModel();
}

db::Query* QueryModel::query() const
{
    return m_query;
}

void QueryModel::reset()
{
    beginResetModel();
    endResetModel();
}

QString QueryModel::fieldName(int column) const
{
    if (!m_query || column < 0 || column >= m_query->fieldCount())
        return {};
    return m_query->fieldName(column);
}

int QueryModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() || !m_query ? 0 : m_query->recordCount();
}

int QueryModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() || !m_query ? 0 : m_query->fieldCount();
}

QVariant QueryModel::data(const QModelIndex& index, int role) const
{
    if (!m_query || !index.isValid() || index.row() >= rowCount() ||
        index.column() >= columnCount())
        return {};
    const QVariant value = m_query->valueAt(index.row(), index.column());
    switch (role) {
    case Qt::DisplayRole:
        if (value.isNull())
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
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return fieldName(section);
    return QAbstractTableModel::headerData(section, orientation, role);
}

} // namespace talus::framework
