/*
 * Settles one value type per result column and brings the cells to it, so callers need not know
 * which driver produced a row. resultColumns runs first, on the executed query, and leaves
 * UnknownType where it finds no declaration. After that, settleColumnTypes treats a complete set
 * of rows, or settleRow takes them one at a time with a list of flags that the caller keeps
 * between calls.
 */
#include "platform/db/ColumnTypes_p.h"

#include "platform/db/Field.h"

#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSqlResult>

#include <sqlite3.h>

namespace talus::db {

namespace {

// SQLite's affinity rules, refined by the date and boolean names that schemas use.
QMetaType::Type sqliteDeclaredType(const QString& declared)
{
    const QString type = declared.toUpper();
    if (type.isEmpty())
        return QMetaType::UnknownType;
    // The first match wins, so the order of these tests matters: a name containing INT, such as
    // BIGINT, is an integer whatever else it contains.
    if (type.contains(QLatin1String("INT")))
        return QMetaType::LongLong;
    if (type.contains(QLatin1String("CHAR")) || type.contains(QLatin1String("CLOB")) ||
        type.contains(QLatin1String("TEXT")))
        return QMetaType::QString;
    if (type.contains(QLatin1String("BLOB")))
        return QMetaType::QByteArray;
    if (type.contains(QLatin1String("BOOL")))
        return QMetaType::Bool;
    // Must come before the DATE and TIME tests: DATETIME contains both words and TIMESTAMP
    // contains TIME, so either would otherwise lose half of its value.
    if (type.contains(QLatin1String("DATETIME")) || type.contains(QLatin1String("TIMESTAMP")))
        return QMetaType::QDateTime;
    if (type.contains(QLatin1String("DATE")))
        return QMetaType::QDate;
    if (type.contains(QLatin1String("TIME")))
        return QMetaType::QTime;
    // Names that match nothing above, such as REAL or DECIMAL(10,2), count as floating point.
    return QMetaType::Double;
}

sqlite3_stmt* sqliteStatement(const QSqlQuery& query)
{
    const QVariant handle = query.result() ? query.result()->handle() : QVariant();
    // The variant holds a driver-specific pointer; its type name is compared first because the
    // cast below cannot check what it reads.
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3_stmt*") != 0)
        return nullptr;
    return *static_cast<sqlite3_stmt* const*>(handle.constData());
}

// Folds the integer widths into LongLong, so a column has one integer type whichever width the
// driver delivers.
QMetaType::Type typeOfValue(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return QMetaType::LongLong;
    default:
        return QMetaType::Type(value.typeId());
    }
}

QVariant toDeclaredType(const QVariant& value, QMetaType::Type type)
{
    // A null keeps the column's type, so an empty cell still tells what it would hold.
    if (value.isNull())
        return QVariant(QMetaType(type));
    switch (type) {
    case QMetaType::Double:
        if (value.typeId() == QMetaType::LongLong || value.typeId() == QMetaType::Int)
            return value.toDouble();
        return value;
    case QMetaType::Bool:
        if (value.typeId() == QMetaType::LongLong || value.typeId() == QMetaType::Int)
            return value.toLongLong() != 0;
        return value;
    case QMetaType::QDate:
        // Text that does not parse as a date is passed on as it is, so an odd stored value stays
        // visible instead of turning into a null.
        if (value.typeId() == QMetaType::QString) {
            const QDate date = parseIsoDate(value.toString());
            return date.isValid() ? QVariant(date) : value;
        }
        return value;
    case QMetaType::QDateTime:
        if (value.typeId() == QMetaType::QString) {
            const QDateTime dateTime = parseIsoDateTime(value.toString());
            return dateTime.isValid() ? QVariant(dateTime) : value;
        }
        return value;
    default:
        return value;
    }
}

} // namespace

QList<Column> resultColumns(const QSqlQuery& query, Dialect dialect)
{
    const QSqlRecord record = query.record();
    sqlite3_stmt* statement = dialect == Dialect::SQLite ? sqliteStatement(query) : nullptr;
    QList<Column> columns;
    for (int i = 0; i < record.count(); ++i) {
        // For SQLite the type stays unknown without a statement handle, and also for expressions
        // such as count(*), whose declared type is null and reads as empty text.
        Column column{record.fieldName(i), QMetaType::UnknownType};
        if (dialect == Dialect::SQLite) {
            // Qt reports text for every column it cannot map, declared or not.
            if (statement)
                column.type =
                    sqliteDeclaredType(QString::fromUtf8(sqlite3_column_decltype(statement, i)));
        } else {
            column.type = typeOfValue(QVariant(record.field(i).metaType()));
        }
        columns.append(column);
    }
    return columns;
}

void settleColumnTypes(QList<Column>& columns, QList<QVariantList>& rows, Dialect dialect)
{
    for (int c = 0; c < columns.size(); ++c) {
        Column& column = columns[c];
        if (column.type == QMetaType::UnknownType) {
            // Text is the fallback for a column that is null in every row or has no rows at all.
            column.type = QMetaType::QString;
            for (const QVariantList& row : std::as_const(rows)) {
                if (!row[c].isNull()) {
                    column.type = typeOfValue(row[c]);
                    break;
                }
            }
        }
        for (QVariantList& row : rows) {
            if (dialect == Dialect::SQLite)
                row[c] = toDeclaredType(row[c], column.type);
            else if (row[c].isNull())
                row[c] = QVariant(QMetaType(column.type));
        }
    }
}

void settleRow(QList<Column>& columns, QList<bool>& known, QVariantList& row, Dialect dialect)
{
    for (int c = 0; c < columns.size(); ++c) {
        Column& column = columns[c];
        // Rows handled before the type is known are not revisited: with null and then 7, the first
        // row keeps its untyped null and the second settles the column as LongLong.
        if (!known[c]) {
            if (column.type != QMetaType::UnknownType) {
                known[c] = true;
            } else if (!row[c].isNull()) {
                column.type = typeOfValue(row[c]);
                known[c] = true;
            }
        }
        if (!known[c])
            continue; // a null before any value: it stays an empty value
        if (dialect == Dialect::SQLite)
            row[c] = toDeclaredType(row[c], column.type);
        else if (row[c].isNull())
            row[c] = QVariant(QMetaType(column.type));
    }
}

} // namespace talus::db
