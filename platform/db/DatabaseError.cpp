/*
 * Turns messages and Qt SQL errors into the exception type of the database layer.
 */
#include "platform/db/DatabaseError.h"

#include <QSqlError>

namespace talus::db {

// The UTF-8 copy is kept as a member because what() returns a pointer into it.
DatabaseError::DatabaseError(const QString& message) : m_message(message), m_utf8(message.toUtf8())
{
}

DatabaseError DatabaseError::fromSqlError(const QSqlError& error)
{
    return DatabaseError(sqlErrorText(error));
}

QString sqlErrorText(const QSqlError& error)
{
    QString text = error.databaseText().trimmed();
    if (text.isEmpty())
        text = error.driverText().trimmed();
    if (text.isEmpty())
        text = QStringLiteral("Unknown database error");
    return text;
}

} // namespace talus::db
