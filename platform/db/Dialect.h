#pragma once

#include <QString>

namespace talus::db {

enum class Dialect
{
    SQLite,
    PostgreSQL
};

// Folder of a dialect's statement files: "sqlite" or "postgres".
QString dialectFolder(Dialect dialect);

// The dialect of a Qt SQL driver name ("QSQLITE", "QPSQL"); other drivers raise DatabaseError.
Dialect dialectOfDriver(const QString& driverName);

// The Qt SQL driver name of a dialect.
QString driverOfDialect(Dialect dialect);

} // namespace talus::db
