#pragma once

#include "platform/db/DbHandle.h"
#include "platform/db/Dialect.h"
#include "platform/db/Params.h"

#include <QList>
#include <QObject>
#include <QSqlDatabase>
#include <QString>

#include <functional>
#include <mutex>

namespace talus::db {

class Query;
class Session;

// A database by alias in a session: either not connected, connected on its own (opened from
// params()), or attached to a connection handle that someone else owns.
class Database : public QObject
{
    Q_OBJECT
public:
    using AfterConnect = std::function<void(Database&)>;

    // Registers in the session; an alias already used in it raises DatabaseError.
    explicit Database(const QString& alias, const QString& sessionName = QStringLiteral("Default"),
                      QObject* parent = nullptr);
    ~Database() override;

    QString alias() const { return m_alias; }
    // The owning session's name (kept after the session itself is gone).
    QString sessionName() const { return m_sessionName; }

    // What an own connection connects with; read at open().
    Params& params() { return m_params; }
    const Params& params() const { return m_params; }

    // Runs once after every own connection opens; not on adoptHandle().
    void setAfterConnect(AfterConnect afterConnect) { m_afterConnect = std::move(afterConnect); }
    // SQLite own connections load the demo ERP extension unless switched off (tests).
    void setLoadsErpExtension(bool loads) { m_loadsErpExtension = loads; }
    bool loadsErpExtension() const { return m_loadsErpExtension; }

    // Opens an own connection from params() (nothing when already connected). When the
    // after-connect step fails the connection is closed again and the error propagates.
    void open();
    // Opens an own connection to what other is connected to (the same file or server, the
    // same login), in the calling thread, which alone may use it: a second connection for
    // reading in another thread. SQLite loads the ERP extension; no after-connect step runs.
    // Raises DatabaseError when other is not connected or is a SQLite database in memory
    // (another connection would see an empty one). Other must stay connected meanwhile.
    void openCloneOf(const Database& other);
    // Stops the statement running on an own connection, from any thread; the statement
    // fails. Nothing when none runs.
    void interrupt();

    // Closes every query open on it, then drops the own connection or detaches the handle.
    void close();
    void closeDatasets();

    // Closes, then works on the connection of the handle; does not run after-connect.
    void adoptHandle(void* handle);
    // Detaches from an adopted handle (closes an own connection likewise).
    void releaseHandle();
    // For an own connection, the handle others may adopt (valid while connected); else null.
    void* handle();

    bool connected() const { return m_state != State::Disconnected; }
    bool attached() const { return m_state == State::Attached; }

    // The connection, opening an own one on demand.
    QSqlDatabase connection();
    // The dialect of the connection (connects on demand).
    Dialect dialect();

private:
    friend class Query;
    friend class Session;
    enum class State
    {
        Disconnected,
        Own,
        Attached
    };

    void openOwnConnection();
    void dropConnection();
    // After a failed statement: when the server has gone away, forgets the connection (an
    // adopted one is only detached), so the next statement connects again from params()
    // with the after-connect step instead of failing on a dead link for good.
    void forgetLostConnection();
    void registerDataset(Query* query);
    void unregisterDataset(Query* query);
    void sessionDestroyed() { m_session = nullptr; }

    QString m_alias;
    QString m_sessionName;
    Session* m_session = nullptr;
    Params m_params;
    AfterConnect m_afterConnect;
    bool m_loadsErpExtension = true;
    State m_state = State::Disconnected;
    QString m_connectionName;
    DbHandle m_handle{};
    QList<Query*> m_datasets;
    // What interrupt() needs from another thread: set and cleared by the connection's thread.
    std::mutex m_interruptLock;
    void* m_sqliteHandle = nullptr;
    void* m_pgCancel = nullptr;
};

} // namespace talus::db
