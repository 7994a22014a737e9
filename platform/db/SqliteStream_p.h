#pragma once

#include "platform/db/StreamRow.h"

#include <QSqlDatabase>
#include <QVariantList>

struct sqlite3;

namespace talus::db {

// SQLite's own handle of an open Qt SQLite connection; raises DatabaseError for any other.
sqlite3* sqliteConnection(const QSqlDatabase& connection);

// Runs one statement with "?" placeholders on an open SQLite connection through SQLite's own
// interface, binding values in order, and hands every row to onRow as it is stepped: no
// QVariant per value, for results of many thousand rows. Raises DatabaseError.
void streamSqlite(const QSqlDatabase& connection, const QString& positionalSql,
                  const QVariantList& values, const StreamRowHandler& onRow);

} // namespace talus::db
