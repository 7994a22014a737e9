#pragma once

#include "platform/db/Database.h"
#include "platform/db/Session.h"

#include <QString>

#include <memory>

namespace talus::db {

// A second connection to what a database of the default session is connected to, for work in
// another thread: made and registered (a session of its own, the same alias) on the caller's
// thread; opened, used and closed on the working thread only. interrupt() from any thread.
class SecondConnection
{
public:
    // Raises DatabaseError when alias names no connected database.
    explicit SecondConnection(const QString& alias);
    ~SecondConnection();
    SecondConnection(const SecondConnection&) = delete;
    SecondConnection& operator=(const SecondConnection&) = delete;

    // On the working thread: connects (see Database::openCloneOf).
    void open();
    // On the working thread: closes every query and the connection.
    void close();
    // Stops the statement running, from any thread.
    void interrupt() { m_database->interrupt(); }

    Database& database() { return *m_database; }
    QString alias() const { return m_database->alias(); }
    QString sessionName() const { return m_session.name(); }

private:
    Session m_session;
    std::unique_ptr<Database> m_database;
    const Database* m_source = nullptr;
};

} // namespace talus::db
