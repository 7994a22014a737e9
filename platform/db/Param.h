#pragma once

#include "platform/db/Dialect.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>

namespace talus::db {

// A named parameter of a query. One value serves every occurrence of the name; a parameter
// that was never given a value binds NULL.
class Param
{
public:
    explicit Param(const QString& name) : m_name(name) {}

    QString name() const { return m_name; }

    void setAsInteger(qint64 value) { m_value = QVariant::fromValue(value); }
    void setAsFloat(double value) { m_value = value; }
    void setAsString(const QString& value) { m_value = value; }
    // Kept apart from date-times: a date binds without a time of day.
    void setAsDate(const QDate& value);
    void setAsDateTime(const QDateTime& value);
    void setNull() { m_value = QVariant(); }
    void setValue(const QVariant& value) { m_value = value; }

    QVariant value() const { return m_value; }
    bool isNull() const { return m_value.isNull(); }

    // The value as the dialect's driver takes it: SQLite keeps dates as ISO text
    // ("yyyy-MM-dd", date-times "yyyy-MM-dd HH:mm:ss"); PostgreSQL takes dates natively and
    // date-times as that text (local wall time, as a timestamp column holds it).
    static QVariant bindable(const QVariant& value, Dialect dialect);

private:
    friend class Query;
    QString m_name;
    QVariant m_value;
};

} // namespace talus::db
