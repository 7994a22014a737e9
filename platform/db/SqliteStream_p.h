#pragma once

#include "platform/db/StreamRow.h"

#include <QSqlDatabase>
#include <QVariantList>

namespace talus::db {

// Runs one statement with "?" placeholders on an open SQLite connection through SQLite's own
// interface, binding values in order, and hands every row to onRow as it is stepped: no
// QVariant per value, for results of many thousand rows. Raises DatabaseError.
void streamSqlite(const QSqlDatabase& connection, const QString& positionalSql,
                  const QVariantList& values, const StreamRowHandler& onRow);

} // namespace talus::db
