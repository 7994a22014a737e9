/*
 * Keeps passwords out of the command line and switches on the database role after connecting. Both
 * functions stand alone; the role statement is loaded from a resource that must be registered
 * first.
 */
#include "host/ErpConnection.h"

#include "platform/db/ConnectionTarget.h"
#include "platform/db/Database.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Params.h"
#include "platform/db/Query.h"

#include <QCoreApplication>

// Resources of a static library need an explicit initialisation outside any namespace.
static void initErpConnectionResources()
{
    Q_INIT_RESOURCE(host);
}

namespace talus::host {

QString passwordOnCommandLine(const QString& database)
{
    db::Params params;
    params.setValue(QStringLiteral("SERVER NAME"), database);
    try {
        // The connection text goes through the parser for connection targets, so a password is
        // found in whichever form that accepts.
        if (db::ConnectionTarget::fromParams(params).password.isEmpty())
            return {};
    } catch (const db::DatabaseError&) {
        return {}; // malformed: the connection attempt reports it
    }
    return QCoreApplication::translate(
        "CommandLine", "--db: deixe a senha fora do texto de conexão; ela vem de PGPASSWORD ou "
                       "do arquivo de senhas (PGPASSFILE, ~/.pgpass)");
}

void enableErpRole(db::Database& database)
{
    if (database.dialect() != db::Dialect::PostgreSQL)
        return;
    // The comma expression makes registration the initialiser of a static, so it runs once, on the
    // first server connection, and before loadStatement needs the resource.
    static const bool initialised = (initErpConnectionResources(), true);
    Q_UNUSED(initialised);
    // The default applies only when the variable is unset; one set to empty gives an empty role
    // name.
    const QString role = qEnvironmentVariable("TALUS_ROLE_NAME", QStringLiteral("TALUS_USER"));
    db::Query query(database.alias(), database.sessionName());
    query.loadStatement(QStringLiteral(":/host/sql"), QStringLiteral("SetRole"));
    query.paramByName(QStringLiteral("role")).setAsString(role);
    query.paramByName(QStringLiteral("password"))
        .setAsString(qEnvironmentVariable("TALUS_ROLE_PASSWORD"));
    query.execSQL();
}

} // namespace talus::host
