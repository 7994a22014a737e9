/*
 * Maps between the dialect enum, the statement folder names and the Qt driver names, for SQLite
 * and PostgreSQL.
 */
#include "platform/db/Dialect.h"

#include "platform/db/DatabaseError.h"

namespace talus::db {

QString dialectFolder(Dialect dialect)
{
    switch (dialect) {
    case Dialect::SQLite:
        return QStringLiteral("sqlite");
    case Dialect::PostgreSQL:
        return QStringLiteral("postgres");
    }
    // Both enumerators return above; only a value cast from outside the enum would get here and
    // yield an empty name.
    return {};
}

Dialect dialectOfDriver(const QString& driverName)
{
    if (driverName == QLatin1String("QSQLITE"))
        return Dialect::SQLite;
    if (driverName == QLatin1String("QPSQL"))
        return Dialect::PostgreSQL;
    throw DatabaseError(QStringLiteral("Unsupported database driver '%1'").arg(driverName));
}

QString driverOfDialect(Dialect dialect)
{
    return dialect == Dialect::PostgreSQL ? QStringLiteral("QPSQL") : QStringLiteral("QSQLITE");
}

} // namespace talus::db
