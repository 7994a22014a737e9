#pragma once

#include "platform/db/Dialect.h"

#include <QString>
#include <QStringList>

namespace talus::db {

// <folder>/<dialect folder>/<name>.sql. The name is a fixed statement name of the code
// (letters, digits, "_", "-", "."; no path); anything else raises DatabaseError.
QString statementFilePath(const QString& folder, Dialect dialect, const QString& name);

// The lines of a UTF-8 statement file (a file path or a Qt resource path); the line break
// that ends the file adds no empty line. A missing file raises DatabaseError.
QStringList readStatementFile(const QString& path);

} // namespace talus::db
