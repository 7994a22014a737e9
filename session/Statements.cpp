#include "session/Statements.h"

#include <QtGlobal>

// Resources of a static library need an explicit initialisation; it must sit outside any
// namespace.
static void initSessionResources()
{
    Q_INIT_RESOURCE(session);
}

namespace talus::session {

void Statements::load(db::Query& query, const QString& name)
{
    static const bool initialised = (initSessionResources(), true);
    Q_UNUSED(initialised);
    query.loadStatement(QStringLiteral(":/session/sql"), name);
}

} // namespace talus::session
