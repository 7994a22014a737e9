#pragma once

#include "platform/db/Query.h"

namespace talus::session {

// The session unit's statement files, one per statement and dialect.
struct Statements
{
    static void load(db::Query& query, const QString& name);
};

} // namespace talus::session
