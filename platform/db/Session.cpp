#include "platform/db/Session.h"

#include "platform/db/Database.h"
#include "platform/db/DatabaseError.h"

#include <QMutex>

namespace talus::db {

namespace {

QList<Session*>& registry()
{
    static QList<Session*> sessions;
    return sessions;
}

// Sessions come and go on the main thread while a reading thread looks its own one up.
QMutex& registryLock()
{
    static QMutex lock;
    return lock;
}

Session* lookup(const QString& name)
{
    const QMutexLocker locker(&registryLock());
    for (Session* session : std::as_const(registry())) {
        if (session->name().compare(name, Qt::CaseInsensitive) == 0)
            return session;
    }
    return nullptr;
}

} // namespace

Session::Session(const QString& name) : m_name(name)
{
    if (lookup(name))
        throw DatabaseError(QStringLiteral("Duplicate session name '%1'").arg(name));
    const QMutexLocker locker(&registryLock());
    registry().append(this);
}

Session::~Session()
{
    // Databases that outlive their session (static destruction order) must not reach back.
    for (Database* database : std::as_const(m_databases))
        database->sessionDestroyed();
    const QMutexLocker locker(&registryLock());
    registry().removeOne(this);
}

Session& Session::defaultSession()
{
    // The registry is touched first so that it outlives the default session.
    registry();
    registryLock();
    static Session session(QStringLiteral("Default"));
    return session;
}

Session* Session::find(const QString& name)
{
    defaultSession();
    return lookup(name);
}

Session& Session::get(const QString& name)
{
    Session* session = find(name);
    if (!session)
        throw DatabaseError(QStringLiteral("Session '%1' not found").arg(name));
    return *session;
}

Database* Session::findDatabase(const QString& alias) const
{
    for (Database* database : m_databases) {
        if (database->alias().compare(alias, Qt::CaseInsensitive) == 0)
            return database;
    }
    return nullptr;
}

void Session::addDatabase(Database* database)
{
    if (findDatabase(database->alias()))
        throw DatabaseError(QStringLiteral("Duplicate database name '%1'").arg(database->alias()));
    m_databases.append(database);
}

void Session::removeDatabase(Database* database)
{
    m_databases.removeOne(database);
}

} // namespace talus::db
