#pragma once

#include "platform/db/Dialect.h"
#include "platform/db/RowCache.h"

class QSqlQuery;

namespace talus::db {

// The columns of an executed SELECT with their declared types (UnknownType where the
// database declares none).
QList<Column> resultColumns(const QSqlQuery& query, Dialect dialect);

// Gives columns without a declared type the type of their first non-null value, and brings
// SQLite's stored values to the declared type (ISO text to dates, integers to floats), so
// a column reads alike in every dialect.
void settleColumnTypes(QList<Column>& columns, QList<QVariantList>& rows, Dialect dialect);

// The same for rows read one at a time: a column without a declared type takes the type of
// its first non-null value so far (known marks the columns whose type is settled), and the
// row's values are brought to their column's type.
void settleRow(QList<Column>& columns, QList<bool>& known, QVariantList& row, Dialect dialect);

} // namespace talus::db
