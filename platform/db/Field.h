#pragma once

#include <QDate>
#include <QDateTime>
#include <QMetaType>
#include <QString>
#include <QVariant>

namespace talus::db {

class Query;

// A column of an open query, read on the query's current row at each call.
class Field
{
public:
    QString name() const { return m_name; }
    // The column's declared type, else the type of its first non-null value.
    QMetaType::Type type() const;

    QVariant value() const;
    bool isNull() const;
    // Null gives "".
    QString asString() const;
    // Null gives 0; a fraction is rounded; text that is no number raises DatabaseError.
    qint64 asInteger() const;
    // Null gives 0; text that is no number raises DatabaseError.
    double asFloat() const;
    // Null gives an invalid date; ISO text ("yyyy-MM-dd[ HH:mm:ss]") is parsed.
    QDate asDate() const;
    QDateTime asDateTime() const;

    // Changes the current row in memory only; nothing reaches the database.
    void setValue(const QVariant& value);

private:
    friend class Query;
    Field(Query* query, const QString& name, int index, quint64 generation)
        : m_query(query), m_name(name), m_index(index), m_generation(generation)
    {
    }
    int index() const;

    Query* m_query;
    QString m_name;
    mutable int m_index;
    mutable quint64 m_generation;
};

// ISO text as SQLite keeps dates: "yyyy-MM-dd", optionally followed by a time of day
// ("yyyy-MM-dd HH:mm:ss[.zzz]" or with "T"); invalid when the text is no such date.
QDate parseIsoDate(const QString& text);
QDateTime parseIsoDateTime(const QString& text);

} // namespace talus::db
