#include "errors/ErrorStatements.h"

#include <QtGlobal>

// Resources of a static library need an explicit initialisation; it must sit outside any
// namespace.
static void initErrorsResources()
{
    Q_INIT_RESOURCE(errors);
}

namespace talus::errors {

namespace {
void ensureResources()
{
    static const bool initialised = (initErrorsResources(), true);
    Q_UNUSED(initialised);
}
} // namespace

void ErrorStatements::load(db::Query& query, const QString& name)
{
    ensureResources();
    query.loadStatement(QStringLiteral(":/errors/sql"), name);
}

void ErrorStatements::runBlock(const QStringList& names)
{
    db::Query query(QStringLiteral("Data_Base"));
    for (const QString& name : names) {
        load(query, name);
        query.execSQL();
    }
}

QString ErrorStatements::resource(const QString& name)
{
    ensureResources();
    return QStringLiteral(":/errors/") + name;
}

} // namespace talus::errors
