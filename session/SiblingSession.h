#pragma once

#include "platform/db/Dialect.h"

#include <QList>
#include <QString>
#include <QVariant>

namespace talus::db {
class Database;
}

namespace talus::session {

// What a second connection needs to read as the library's session does: the database user
// (whose companies the ERP permits), the role in force and the rows recorded under some keys
// of CLAUSULA_IN. Captured on the session's connection, applied on the second one in the
// thread that uses it, and checked there: a connection that would not read as the first is
// refused rather than used.
class SiblingSession
{
public:
    // Reads the user, the role (PostgreSQL) and the rows of the keys on the connection of alias.
    static SiblingSession capture(const QString& alias, const QList<qint32>& keys);

    // Makes the second connection read as the captured session: on SQLite the same user; on
    // PostgreSQL the library's role enabled as an own connection does, then the login and the
    // role compared with the captured ones; the national settings; the rows copied. Raises
    // app::Error (a mismatch) or db::DatabaseError.
    void apply(db::Database& sibling) const;

private:
    struct Clause
    {
        qint32 chave = 0;
        QVariant numero;
        QVariant data;
        QVariant caracter;
    };

    QString currentUser(db::Database& database) const;

    db::Dialect m_dialect = db::Dialect::SQLite;
    QString m_user;
    QString m_role;
    QList<Clause> m_clauses;
};

} // namespace talus::session
