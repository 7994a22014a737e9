#pragma once

#include <QString>

namespace talus::db {
class Database;
}

namespace talus::host {

// Credentials never come from the command line, where other users see them and logs keep
// them: a --db value with a password gives the reason to refuse it (the value itself is not
// repeated); otherwise an empty text. libpq takes the password from PGPASSWORD or the
// password file (PGPASSFILE, ~/.pgpass).
QString passwordOnCommandLine(const QString& database);

// What the ERP does on every connection to a server: enable the role whose rights the
// statements need (TALUS_ROLE_NAME, default TALUS_USER) with its password
// (TALUS_ROLE_PASSWORD). Nothing on the embedded SQLite demo, which has no rights to grant.
// Meant as the database's after-connect step.
void enableErpRole(db::Database& database);

} // namespace talus::host
