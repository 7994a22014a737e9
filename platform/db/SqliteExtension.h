#pragma once

#include <QString>
#include <QStringList>

class QSqlDatabase;

namespace talus::db {

// File name of the demo ERP's SQLite extension.
QString erpExtensionFileName();

// Where the extension is looked for, in order: $TALUS_SQLITE_EXTENSION when set (that path
// only); otherwise the folder of the binary that holds this layer, then the folder of the
// running executable.
QStringList erpExtensionCandidates();

// The first candidate that exists, or empty.
QString erpExtensionPath();

// Loads the demo ERP's extension on an open SQLite connection; raises DatabaseError with the
// places searched when it is missing, or SQLite's message when it fails to load.
void loadErpExtension(const QSqlDatabase& connection);

// Loads an SQLite extension (entry point sqlite3_extension_init) on an open SQLite
// connection. Loading is enabled for the C call only and disabled again at once, so SQL
// text can never load a library.
void loadSqliteExtension(const QSqlDatabase& connection, const QString& path);

} // namespace talus::db
