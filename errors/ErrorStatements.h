#pragma once

#include "platform/db/Query.h"

#include <QString>
#include <QStringList>

namespace talus::errors {

// The error units' statement files (one per statement and dialect) and layout resources.
struct ErrorStatements
{
    // Sets the query's lines from the statement of that name for the query's dialect.
    static void load(db::Query& query, const QString& name);
    // Runs the statements in order with one temporary query, each only when the one before
    // succeeded: the dialects without server blocks run a block's statements this way.
    static void runBlock(const QStringList& names);
    // The path of a resource of the units (":/errors/<name>").
    static QString resource(const QString& name);
};

} // namespace talus::errors
