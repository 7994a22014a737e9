#include "platform/db/Param.h"

namespace talus::db {

void Param::setAsDate(const QDate& value)
{
    m_value = value.isValid() ? QVariant(value) : QVariant();
}

void Param::setAsDateTime(const QDateTime& value)
{
    m_value = value.isValid() ? QVariant(value) : QVariant();
}

QVariant Param::bindable(const QVariant& value, Dialect dialect)
{
    if (value.isNull())
        return QVariant();
    if (dialect == Dialect::PostgreSQL) {
        // Qt's PostgreSQL driver sends a QDateTime shifted to UTC, which moves the wall
        // time of a timestamp column; the text keeps it.
        if (value.typeId() == QMetaType::QDateTime)
            return value.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        return value;
    }
    switch (value.typeId()) {
    case QMetaType::QDate:
        return value.toDate().toString(QStringLiteral("yyyy-MM-dd"));
    case QMetaType::QDateTime:
        return value.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    case QMetaType::QTime:
        return value.toTime().toString(QStringLiteral("HH:mm:ss"));
    case QMetaType::Bool:
        return QVariant::fromValue(qint64(value.toBool() ? 1 : 0));
    default:
        return value;
    }
}

} // namespace talus::db
