/*
 * Manages one database connection, registered with Qt under a name, through three states:
 * disconnected, own and attached. An own connection is opened from the parameters or cloned from
 * another object, and closing it removes it from Qt's registry; an attached one is borrowed
 * through another object's handle, and closing merely forgets its name. connection() is the way to
 * the live connection and opens it on demand. close() first closes the registered datasets and
 * then drops the connection. The native handles that interrupt() uses are shared under a lock, so
 * that it can be called from another thread.
 */
#include "platform/db/Database.h"

#include "platform/db/ConnectionTarget.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Query.h"
#include "platform/db/Session.h"
#include "platform/db/SqliteExtension.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QUrl>
#include <QUuid>

#include <cstring>

#include <libpq-fe.h>
#include <sqlite3.h>

namespace talus::db {

namespace {

void copyText(char* destination, std::size_t size, const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    // The terminator needs a byte, so a 64-byte field takes at most 63 bytes of UTF-8. A longer
    // name is refused, because a shortened one could not be found again.
    if (std::size_t(utf8.size()) >= size)
        throw DatabaseError(QStringLiteral("Name too long for a database handle: %1").arg(text));
    std::memcpy(destination, utf8.constData(), std::size_t(utf8.size()));
    destination[utf8.size()] = '\0';
}

QString readText(const char* source, std::size_t size)
{
    // The length is bounded by the field, so reading stops there even when the terminator is
    // missing.
    return QString::fromUtf8(source, qsizetype(strnlen(source, size)));
}

// A URI with mode=rw never creates a missing file: a wrong path must fail, not leave an
// empty database behind.
void configureSqlite(QSqlDatabase& db, const ConnectionTarget& target)
{
    if (target.databaseName == QLatin1String(":memory:")) {
        db.setDatabaseName(target.databaseName);
        return;
    }
    // The path is made absolute and encoded because it becomes part of a URI: a file called
    // "a#b.db" must appear as "a%23b.db", or the name would end at the hash sign.
    const QString path = QFileInfo(target.databaseName).absoluteFilePath();
    db.setDatabaseName(QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded) +
                       (target.readOnly ? QStringLiteral("?mode=ro") : QStringLiteral("?mode=rw")));
    // Tells the driver to read the name as a URI; otherwise the mode would be taken as part of the
    // file name.
    db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI"));
}

QString sqliteText(const char* text)
{
    return QCoreApplication::translate("Database", text);
}

// What is wrong with a SQLite file, said before SQLite's own terse words: it is missing, a
// folder, or not a database at all. Empty when the file opened as a database.
QString sqliteFileProblem(const QSqlDatabase& db, const QString& path)
{
    if (path == QLatin1String(":memory:"))
        return {};
    const QFileInfo info(path);
    if (!info.exists())
        return sqliteText(QT_TRANSLATE_NOOP("Database", "O banco de dados %1 não existe."))
            .arg(path);
    if (info.isDir())
        return sqliteText(QT_TRANSLATE_NOOP("Database", "%1 é uma pasta, não um banco de dados."))
            .arg(path);
    QSqlQuery probe(db);
    if (!probe.exec(QStringLiteral("pragma schema_version"))) {
        // SQLITE_BUSY or SQLITE_LOCKED after the driver's wait (5 s): another process holds it.
        const QString code = probe.lastError().nativeErrorCode();
        if (code == QLatin1String("5") || code == QLatin1String("6"))
            return sqliteText(QT_TRANSLATE_NOOP(
                                  "Database",
                                  "O banco de dados %1 está bloqueado por outro processo; tente "
                                  "de novo quando ele terminar."))
                .arg(path);
        return sqliteText(QT_TRANSLATE_NOOP("Database",
                                            "O arquivo %1 não é um banco de dados SQLite (%2)."))
            .arg(path, probe.lastError().databaseText());
    }
    return {};
}

void configurePostgres(QSqlDatabase& db, const ConnectionTarget& target)
{
    db.setDatabaseName(target.databaseName);
    db.setHostName(target.hostName);
    db.setPort(target.port);
    db.setUserName(target.userName);
    db.setPassword(target.password);
    QString options = target.connectOptions;
    // Read-only access is a session default set on the server, added after any options the target
    // already has.
    if (target.readOnly)
        options += (options.isEmpty() ? QString() : QStringLiteral(";")) +
                   QStringLiteral("options='-c default_transaction_read_only=on'");
    db.setConnectOptions(options);
}

// A PostgreSQL connection whose server went away (stopped, restarted, network gone) stays
// broken; libpq knows, Qt does not.
bool serverGone(const QSqlDatabase& db)
{
    if (!db.isOpen())
        return true;
    const QVariant handle = db.driver() ? db.driver()->handle() : QVariant();
    // A driver whose handle is not a PGconn, such as SQLite's, has no server to lose and counts as
    // alive.
    if (!handle.isValid() || qstrcmp(handle.typeName(), "PGconn*") != 0)
        return false;
    const PGconn* connection = *static_cast<PGconn* const*>(handle.constData());
    return connection && PQstatus(connection) == CONNECTION_BAD;
}

} // namespace

Database::Database(const QString& alias, const QString& sessionName, QObject* parent)
    : QObject(parent), m_alias(alias), m_sessionName(sessionName)
{
    Session& session = Session::get(sessionName);
    session.addDatabase(this);
    m_session = &session;
    // Takes the name the session itself reports, since handles carry it and adoptHandle compares
    // against it.
    m_sessionName = session.name();
}

Database::~Database()
{
    close();
    if (m_session)
        m_session->removeDatabase(this);
}

void Database::open()
{
    if (connected())
        return;
    openOwnConnection();
    if (!m_afterConnect)
        return;
    // The callback runs with the connection already in place, so it can run queries through this
    // object. If it throws, the connection is closed again: open() either completes or leaves the
    // object disconnected.
    try {
        m_afterConnect(*this);
    } catch (...) {
        close();
        throw;
    }
}

void Database::openOwnConnection()
{
    const ConnectionTarget target = ConnectionTarget::fromParams(m_params);
    // Qt's connection names are shared by the whole process, so a fresh UUID keeps this connection
    // from replacing another one.
    const QString name =
        QStringLiteral("talus_db.") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    const QString driver = driverOfDialect(target.dialect);

    // Every failure below drops the half-made connection; messages never carry credentials.
    auto fail = [&name, &target](QSqlDatabase& db, const QString& message) {
        db.close();
        // removeDatabase needs all QSqlDatabase copies of the connection gone, so the caller's
        // variable is emptied first. The exception then leaves openOwnConnection, which is why the
        // steps after a call to fail need no else.
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(name);
        throw DatabaseError(redactCredentials(message, target.password));
    };
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(driver, name);
        if (!db.isValid())
            fail(db, QStringLiteral("Database driver %1 is not available").arg(driver));
        if (target.dialect == Dialect::SQLite)
            configureSqlite(db, target);
        else
            configurePostgres(db, target);
        if (!db.open()) {
            if (target.dialect == Dialect::SQLite) {
                const QString problem = sqliteFileProblem(db, target.databaseName);
                fail(db, !problem.isEmpty()
                             ? problem
                             : sqliteText(
                                   QT_TRANSLATE_NOOP(
                                       "Database", "Não é possível abrir o banco de dados %1: %2"))
                                   .arg(target.databaseName, sqlErrorText(db.lastError())));
            }
            fail(db, sqlErrorText(db.lastError()));
        }
        // A successful open does not prove that the file is a database, so it is probed before the
        // connection is accepted.
        if (target.dialect == Dialect::SQLite) {
            const QString problem = sqliteFileProblem(db, target.databaseName);
            if (!problem.isEmpty())
                fail(db, problem);
        }
        if (target.dialect == Dialect::SQLite && m_loadsErpExtension) {
            // The error is caught here so that it passes through fail, which removes the
            // connection before throwing on.
            try {
                loadErpExtension(db);
            } catch (const DatabaseError& error) {
                fail(db, error.message());
            }
        }
    }
    // The members change once nothing about the connection itself can fail any more, so an error
    // above leaves the object disconnected. The handle filled here is what another Database of the
    // same session can attach to.
    m_connectionName = name;
    m_state = State::Own;
    m_handle.magic = TALUS_DB_HANDLE_MAGIC;
    copyText(m_handle.sessionName, sizeof m_handle.sessionName, m_sessionName);
    copyText(m_handle.connectionName, sizeof m_handle.connectionName, name);
}

// Opens a second, independent connection with the settings of the other one, to be used in the
// calling thread, as Qt ties a connection to the thread that made it. Unlike open(), it does not
// run the after-connect callback.
void Database::openCloneOf(const Database& other)
{
    close();
    if (other.m_state == State::Disconnected)
        throw DatabaseError(QStringLiteral("The database connection is closed"));
    const QString name =
        QStringLiteral("talus_db.") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    {
        // Cloned by name: the overload meant for a clone used in another thread (the other
        // connection itself may not be touched from here).
        QSqlDatabase db = QSqlDatabase::cloneDatabase(other.m_connectionName, name);
        // Read now because fail empties db before it builds the message, and the password is
        // needed there for the redaction.
        const QString password = db.password();
        auto fail = [&](const QString& message) {
            db.close();
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(name);
            throw DatabaseError(redactCredentials(message, password));
        };
        if (!db.isValid() || !db.open())
            fail(sqlErrorText(db.lastError()));
        const Dialect dialect = dialectOfDriver(db.driverName());
        const QVariant own = db.driver()->handle();
        if (dialect == Dialect::SQLite) {
            sqlite3* handle = *static_cast<sqlite3* const*>(own.constData());
            const char* file = sqlite3_db_filename(handle, "main");
            // A database in memory has no file name. Its clone would be a separate, empty
            // database, so it is refused.
            if (!file || !*file)
                fail(QStringLiteral("A database in memory has no second connection"));
            if (m_loadsErpExtension) {
                try {
                    loadErpExtension(db);
                } catch (const DatabaseError& error) {
                    fail(error.message());
                }
            }
        }
        // interrupt() may be running in another thread, so the native handles are stored under the
        // lock.
        const std::lock_guard locker(m_interruptLock);
        if (dialect == Dialect::SQLite)
            m_sqliteHandle = *static_cast<sqlite3* const*>(own.constData());
        else
            m_pgCancel = PQgetCancel(*static_cast<PGconn* const*>(own.constData()));
    }
    m_connectionName = name;
    m_state = State::Own;
    m_handle.magic = TALUS_DB_HANDLE_MAGIC;
    copyText(m_handle.sessionName, sizeof m_handle.sessionName, m_sessionName);
    copyText(m_handle.connectionName, sizeof m_handle.connectionName, name);
}

// Asks the running statement to stop, without touching the Qt objects, which belong to the thread
// using the connection. It acts on the handles that openCloneOf stores; with none set it does
// nothing. The lock is held throughout, so dropConnection cannot release a handle in the middle of
// a call.
void Database::interrupt()
{
    const std::lock_guard locker(m_interruptLock);
    if (m_sqliteHandle)
        sqlite3_interrupt(static_cast<sqlite3*>(m_sqliteHandle));
    if (m_pgCancel) {
        char error[256];
        PQcancel(static_cast<PGcancel*>(m_pgCancel), error, int(sizeof error));
    }
}

void Database::close()
{
    // Datasets go first, while the connection their queries run on still exists.
    closeDatasets();
    dropConnection();
}

void Database::dropConnection()
{
    {
        // The handles are cleared before the connection is closed below; in the reverse order
        // interrupt() could reach a connection that is already gone.
        const std::lock_guard locker(m_interruptLock);
        m_sqliteHandle = nullptr;
        if (m_pgCancel)
            PQfreeCancel(static_cast<PGcancel*>(m_pgCancel));
        m_pgCancel = nullptr;
    }
    // An attached connection belongs to another Database and is left open.
    if (m_state == State::Own) {
        {
            // The inner block ends this copy's life before removeDatabase, which expects no copy
            // in use. Passing false keeps Qt from reopening the connection just to close it.
            QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
            db.close();
        }
        QSqlDatabase::removeDatabase(m_connectionName);
    }
    m_handle = DbHandle{};
    m_connectionName.clear();
    m_state = State::Disconnected;
}

// Drops a connection that is no longer usable: its name has left Qt's registry, as happens to an
// attached object when the owner closes, or its server is gone. A live one is kept. Datasets stay
// registered, as this path skips closeDatasets.
void Database::forgetLostConnection()
{
    if (m_state == State::Disconnected)
        return;
    if (QSqlDatabase::contains(m_connectionName) &&
        !serverGone(QSqlDatabase::database(m_connectionName, false)))
        return;
    dropConnection();
}

void Database::closeDatasets()
{
    // Works on a copy, so a query that unregisters itself while closing does not change the list
    // being walked.
    const QList<Query*> datasets = m_datasets;
    for (Query* query : datasets)
        query->close();
    m_datasets.clear();
}

// Attaches to a connection opened by another Database. Whatever this object had is closed first,
// so a refused handle leaves it disconnected. The magic number is checked before the names are
// read, then the session must match, and the named connection must still be open.
void Database::adoptHandle(void* handle)
{
    close();
    const auto* dbHandle = static_cast<const DbHandle*>(handle);
    if (!dbHandle || dbHandle->magic != TALUS_DB_HANDLE_MAGIC)
        throw DatabaseError(QStringLiteral("Invalid database handle"));
    const QString sessionName = readText(dbHandle->sessionName, sizeof dbHandle->sessionName);
    if (sessionName.compare(m_sessionName, Qt::CaseInsensitive) != 0)
        throw DatabaseError(QStringLiteral("Database handle owned by a different session"));
    const QString name = readText(dbHandle->connectionName, sizeof dbHandle->connectionName);
    if (!QSqlDatabase::contains(name) || !QSqlDatabase::database(name, false).isOpen())
        throw DatabaseError(QStringLiteral("Invalid database handle"));
    m_connectionName = name;
    m_state = State::Attached;
}

void Database::releaseHandle()
{
    close();
}

void* Database::handle()
{
    // An attached object gives out no handle, so only the owner can share its connection. The
    // pointer leads into this object and its content is reset when the connection is dropped.
    return m_state == State::Own ? &m_handle : nullptr;
}

QSqlDatabase Database::connection()
{
    if (!connected())
        open();
    // An attached connection can disappear while this object still holds its name, because the
    // owner may close it at any time; the name is therefore looked up on each call.
    if (!QSqlDatabase::contains(m_connectionName))
        throw DatabaseError(QStringLiteral("The database connection is closed"));
    QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
    if (!db.isOpen())
        throw DatabaseError(QStringLiteral("The database connection is closed"));
    return db;
}

// Asks the live connection, so calling it on a closed database opens it and can raise the same
// errors as open().
Dialect Database::dialect()
{
    return dialectOfDriver(connection().driverName());
}

void Database::registerDataset(Query* query)
{
    // Each query is listed once, so a single removeOne is enough to unregister it.
    if (!m_datasets.contains(query))
        m_datasets.append(query);
}

void Database::unregisterDataset(Query* query)
{
    m_datasets.removeOne(query);
}

} // namespace talus::db
