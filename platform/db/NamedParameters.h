#pragma once

#include "platform/db/Dialect.h"

#include <QString>
#include <QStringList>

namespace talus::db {

// A statement whose named parameters became positional "?" placeholders.
struct ParsedStatement
{
    QString positionalSql;
    // The parameter name behind every "?", in order, spelled as written.
    QStringList occurrences;

    // Each name once, in order of first occurrence; letter case ignored.
    QStringList names() const;
};

// Finds ":name" parameters (letters, digits, "_") outside string literals, quoted
// identifiers, comments, "::" casts and dollar-quoted text, and rewrites each to "?";
// comments are left out of the result. A "?" of the text itself would shift the binding and
// raises DatabaseError.
ParsedStatement parseNamedParameters(const QString& sql);

// Whether Qt's own placeholder scan, which knows only plain quotes, would still find a
// ":name" in rewritten text (inside dollar quotes or an E'' string, say).
bool hasDriverPlaceholderText(const QString& sql, Dialect dialect);

} // namespace talus::db
