/*
 * Pairs a private session with a database of the source's alias, and opens it as a clone on
 * request. The source is held by plain pointer and read again in open(), so it must still exist
 * then.
 */
#include "platform/db/SecondConnection.h"

#include "platform/db/DatabaseError.h"

#include <QUuid>

namespace talus::db {

// The UUID keeps names distinct, as Session refuses duplicates.
SecondConnection::SecondConnection(const QString& alias)
    : m_session(QStringLiteral("talus_second.") +
                QUuid::createUuid().toString(QUuid::WithoutBraces))
{
    m_source = Session::defaultSession().findDatabase(alias);
    if (!m_source || !m_source->connected())
        throw DatabaseError(QStringLiteral("The database connection is closed"));
    m_database = std::make_unique<Database>(m_source->alias(), m_session.name());
    m_database->setLoadsErpExtension(m_source->loadsErpExtension());
}

SecondConnection::~SecondConnection() = default;

void SecondConnection::open()
{
    m_database->openCloneOf(*m_source);
}

void SecondConnection::close()
{
    m_database->close();
}

} // namespace talus::db
