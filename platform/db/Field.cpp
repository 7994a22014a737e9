/*
 * Converts the current value of a query column to the type the caller asks for, and parses ISO
 * date text. Every read goes through value(), which resolves the column position and fetches from
 * the query's current row, so one Field follows the query as it scrolls. Nulls become a neutral
 * value, while text that cannot be converted raises DatabaseError naming the field.
 */
#include "platform/db/Field.h"

#include "platform/db/DatabaseError.h"
#include "platform/db/Query.h"

namespace talus::db {

namespace {

DatabaseError conversionError(const QVariant& value, const char* kind, const QString& field)
{
    return DatabaseError(QStringLiteral("'%1' is not a valid %2 value for field '%3'")
                             .arg(value.toString(), QLatin1String(kind), field));
}

} // namespace

// Only the first ten characters are parsed; what follows the blank or "T" is not checked.
// "2024-03-05 10:30" gives March 5, while "2024-03-051" is refused. Blanks in front are not
// trimmed and make the date invalid.
QDate parseIsoDate(const QString& text)
{
    if (text.size() > 10 && text[10] != QLatin1Char(' ') && text[10] != QLatin1Char('T'))
        return QDate();
    return QDate::fromString(text.left(10), QStringLiteral("yyyy-MM-dd"));
}

QDateTime parseIsoDateTime(const QString& text)
{
    const QString trimmed = text.trimmed();
    // Exactly ten characters can only be a bare date, which stands for midnight of that day.
    if (trimmed.size() == 10) {
        const QDate date = parseIsoDate(trimmed);
        return date.isValid() ? QDateTime(date, QTime(0, 0)) : QDateTime();
    }
    QString iso = trimmed;
    if (iso.size() > 10 && iso[10] == QLatin1Char(' '))
        iso[10] = QLatin1Char('T');
    return QDateTime::fromString(iso, Qt::ISODateWithMs);
}

int Field::index() const
{
    // A query reopened since this field was taken may have moved its columns.
    if (m_generation != m_query->generation()) {
        // The lookup is by name and raises DatabaseError when the query is closed or the column is
        // gone. The generation is stored only afterwards, so a failed lookup is tried again at the
        // next call.
        m_index = m_query->checkedFieldIndex(m_name);
        m_generation = m_query->generation();
    }
    return m_index;
}

QMetaType::Type Field::type() const
{
    return m_query->columnType(index());
}

QVariant Field::value() const
{
    return m_query->currentValue(index());
}

bool Field::isNull() const
{
    return value().isNull();
}

QString Field::asString() const
{
    const QVariant v = value();
    if (v.isNull())
        return QString();
    switch (v.typeId()) {
    case QMetaType::QDate:
        return v.toDate().toString(QStringLiteral("yyyy-MM-dd"));
    case QMetaType::QDateTime:
        // Milliseconds are left out of the text.
        return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    default:
        return v.toString();
    }
}

qint64 Field::asInteger() const
{
    const QVariant v = value();
    if (v.isNull())
        return 0;
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return qRound64(v.toDouble());
    case QMetaType::QString: {
        bool ok = false;
        const QString text = v.toString().trimmed();
        // Whole numbers are tried before floating point, because a double cannot hold every 64-bit
        // integer exactly. "42" ends here; "2.5" fails here, parses as a double and is rounded to
        // 3.
        const qint64 integer = text.toLongLong(&ok);
        if (ok)
            return integer;
        const double number = text.toDouble(&ok);
        if (ok)
            return qRound64(number);
        throw conversionError(v, "integer", m_name);
    }
    default: {
        bool ok = false;
        const qint64 integer = v.toLongLong(&ok);
        if (!ok)
            throw conversionError(v, "integer", m_name);
        return integer;
    }
    }
}

double Field::asFloat() const
{
    const QVariant v = value();
    if (v.isNull())
        return 0.0;
    bool ok = false;
    // Text is trimmed first so that padding around a number does no harm; other types convert
    // directly.
    const double number =
        v.typeId() == QMetaType::QString ? v.toString().trimmed().toDouble(&ok) : v.toDouble(&ok);
    if (!ok)
        throw conversionError(v, "floating point", m_name);
    return number;
}

QDate Field::asDate() const
{
    const QVariant v = value();
    if (v.isNull())
        return QDate();
    switch (v.typeId()) {
    case QMetaType::QDate:
        return v.toDate();
    case QMetaType::QDateTime:
        return v.toDateTime().date();
    default: {
        const QDate date = parseIsoDate(v.toString());
        if (!date.isValid())
            throw conversionError(v, "date", m_name);
        return date;
    }
    }
}

QDateTime Field::asDateTime() const
{
    const QVariant v = value();
    if (v.isNull())
        return QDateTime();
    switch (v.typeId()) {
    case QMetaType::QDateTime:
        return v.toDateTime();
    case QMetaType::QDate:
        return QDateTime(v.toDate(), QTime(0, 0));
    default: {
        const QDateTime dateTime = parseIsoDateTime(v.toString());
        if (!dateTime.isValid())
            throw conversionError(v, "date-time", m_name);
        return dateTime;
    }
    }
}

// Goes through Query::setCurrentValue(), which raises DatabaseError when there is no current row
// and otherwise announces the change by valueChanged.
void Field::setValue(const QVariant& value)
{
    m_query->setCurrentValue(index(), value);
}

} // namespace talus::db
