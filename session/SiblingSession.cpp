/*
 * Carries the identity and stored clause rows of one database connection over to a second one.
 * capture reads the dialect, user, role and rows from the first; apply sets the second up and
 * reads its identity back. A difference in dialect, role or user throws before any row is copied,
 * so the sibling does not go on under another identity.
 */
#include "session/SiblingSession.h"

#include "platform/app/Error.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "session/LibrarySettings.h"
#include "session/Statements.h"

namespace talus::session {

namespace {

QString role(db::Query& query)
{
    Statements::load(query, QStringLiteral("PapelAtual"));
    query.open();
    const QString name = query.fieldByName(QStringLiteral("PAPEL")).asString();
    query.close();
    return name;
}

// Takes the expected name first and the found one second, but the message shows them the other way
// round: "user", "ANA", "BOB" gives "would read as user BOB, not ANA".
app::Error mismatch(const QString& what, const QString& first, const QString& second)
{
    return app::Error(QStringLiteral("A second connection would read as %1 %2, not %3")
                          .arg(what, second, first));
}

} // namespace

SiblingSession SiblingSession::capture(const QString& alias, const QList<qint32>& keys)
{
    SiblingSession captured;
    db::Query query(alias);
    captured.m_dialect = query.database().dialect();
    Statements::load(query, QStringLiteral("UsuarioBanco"));
    query.open();
    captured.m_user = query.fieldByName(QStringLiteral("USER")).asString();
    query.close();
    // For SQLite the role stays empty, and apply compares no role there.
    if (captured.m_dialect == db::Dialect::PostgreSQL)
        captured.m_role = role(query);
    // Every row keeps the key it was read under. With keys 7 and 9, two rows for 7 and none for 9
    // give two clauses, both with chave 7; a repeated key stores its rows again.
    for (const qint32 key : keys) {
        Statements::load(query, QStringLiteral("LeClausulaIn"));
        query.paramByName(QStringLiteral("chave")).setAsInteger(key);
        query.open();
        for (; !query.eof(); query.next())
            captured.m_clauses.append({key, query.fieldByName(QStringLiteral("numero")).value(),
                                       query.fieldByName(QStringLiteral("data")).value(),
                                       query.fieldByName(QStringLiteral("caracter")).value()});
        query.close();
    }
    return captured;
}

QString SiblingSession::currentUser(db::Database& database) const
{
    db::Query query(database.alias(), database.sessionName());
    Statements::load(query, QStringLiteral("UsuarioBanco"));
    query.open();
    return query.fieldByName(QStringLiteral("USER")).asString();
}

void SiblingSession::apply(db::Database& sibling) const
{
    db::Query query(sibling.alias(), sibling.sessionName());
    if (sibling.dialect() != m_dialect)
        throw app::Error(QStringLiteral("A second connection reached another kind of database"));
    // SQLite is told the captured user name, while the other branch switches role with the
    // configured name and password.
    if (m_dialect == db::Dialect::SQLite) {
        Statements::load(query, QStringLiteral("SetUsuario"));
        query.paramByName(QStringLiteral("usuario")).setAsString(m_user);
        query.open();
        query.close();
    } else {
        // Settings are loaded afresh on each call, so a refused settings file makes apply throw
        // here.
        const LibrarySettings settings = LibrarySettings::load();
        Statements::load(query, QStringLiteral("SetRole"));
        query.paramByName(QStringLiteral("role")).setAsString(settings.roleName());
        query.paramByName(QStringLiteral("password")).setAsString(settings.rolePassword());
        query.open();
        query.close();
        // Reads back the role in force after SetRole, since the configured role may differ from
        // the captured one.
        const QString secondRole = role(query);
        if (secondRole != m_role)
            throw mismatch(QStringLiteral("role"), m_role, secondRole);
    }
    const QString secondUser = currentUser(sibling);
    if (secondUser != m_user)
        throw mismatch(QStringLiteral("user"), m_user, secondUser);

    Statements::load(query, QStringLiteral("SetNlsParameters"));
    query.open();
    query.close();
    // The statement is loaded once and run again for each clause with new parameters; without
    // clauses nothing is executed.
    Statements::load(query, QStringLiteral("CopiaClausulaIn"));
    for (const Clause& clause : m_clauses) {
        query.paramByName(QStringLiteral("chave")).setAsInteger(clause.chave);
        query.paramByName(QStringLiteral("numero")).setValue(clause.numero);
        query.paramByName(QStringLiteral("data")).setValue(clause.data);
        query.paramByName(QStringLiteral("caracter")).setValue(clause.caracter);
        query.execSQL();
    }
}

} // namespace talus::session
