#pragma once

#include "platform/db/Dialect.h"

#include <QString>

namespace talus::db {

class Params;

// What an own connection connects to, read from a database's parameter list: "SERVER NAME"
// (a SQLite file path, a "postgresql://" URL or a libpq "key=value" string), "USER NAME",
// "PASSWORD" (these two win over credentials inside SERVER NAME) and "OPEN MODE".
struct ConnectionTarget
{
    Dialect dialect = Dialect::SQLite;
    QString databaseName; // SQLite: the file path; PostgreSQL: the database name
    QString hostName;
    int port = -1;
    QString userName;
    QString password;
    QString connectOptions; // PostgreSQL: further libpq keys, as Qt's "key=value;..." list
    bool readOnly = false;

    // Raises DatabaseError when SERVER NAME is empty or malformed (the message has no secret).
    static ConnectionTarget fromParams(const Params& params);
};

// Removes credentials from a text that may quote a connection string: the password itself,
// user information of URLs and "password=" pairs.
QString redactCredentials(const QString& text, const QString& password = {});

} // namespace talus::db
