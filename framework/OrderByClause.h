#pragma once

#include <QString>
#include <QStringList>

namespace talus::framework {

// Comment lines that mark where filters and the sort order go in a statement.
QString whereMarker();   // "/* Clausula WHERE */"
QString orderByMarker(); // "/* Clausula ORDER BY */"

// A column name as a quoted identifier, inner double quotes doubled.
QString quotedIdentifier(const QString& name);

// Makes the statement sort ascending by the column: drops the last ORDER BY marker line and
// everything after it, or appends the WHERE marker when there is none, then appends the
// ORDER BY marker and the ORDER BY line. The first call adds three lines; later ones replace
// the last two.
void applyOrderBy(QStringList& lines, const QString& fieldName);

} // namespace talus::framework
