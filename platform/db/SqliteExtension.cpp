/*
 * Finds the extension library on disk and loads it into an SQLite connection that Qt has opened.
 * The search builds a list of candidate paths, takes the first that is a file, and passes it to
 * the general loader, which works on the raw SQLite handle behind the Qt connection. Failures at
 * either stage are raised as DatabaseError.
 */
#include "platform/db/SqliteExtension.h"

#include "platform/db/DatabaseError.h"
#include "platform/db/SqliteStream_p.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QVariant>

#include <dlfcn.h>
#include <sqlite3.h>

namespace talus::db {

namespace {

// Internal linkage: the address cannot be interposed by a same-named symbol of the host.
QString folderOfThisBinary()
{
    // dladdr names the module that contains this function's address, whether a shared library or
    // the executable itself.
    Dl_info info{};
    if (dladdr(reinterpret_cast<const void*>(&folderOfThisBinary), &info) == 0 ||
        !info.dli_fname)
        return {};
    return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).canonicalPath();
}

QString folderOfExecutable()
{
    // The /proc entry is a symbolic link; canonicalPath() resolves it to the real folder of the
    // executable.
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath();
}

} // namespace

QString erpExtensionFileName()
{
    return QStringLiteral("talus_erp_sqlite.so");
}

QStringList erpExtensionCandidates()
{
    const QString fromEnvironment = qEnvironmentVariable("TALUS_SQLITE_EXTENSION");
    // A set but wrong path therefore ends in the "not found" error instead of falling back to
    // another copy. An empty variable counts as unset.
    if (!fromEnvironment.isEmpty())
        return {fromEnvironment};
    QStringList candidates;
    for (const QString& folder : {folderOfThisBinary(), folderOfExecutable()}) {
        if (folder.isEmpty())
            continue;
        const QString path = QDir(folder).filePath(erpExtensionFileName());
        // Both folders are the same when this code is linked into the executable, and the path is
        // then listed once.
        if (!candidates.contains(path))
            candidates.append(path);
    }
    return candidates;
}

QString erpExtensionPath()
{
    for (const QString& candidate : erpExtensionCandidates()) {
        if (QFileInfo(candidate).isFile())
            return candidate;
    }
    return {};
}

void loadErpExtension(const QSqlDatabase& connection)
{
    const QString path = erpExtensionPath();
    if (path.isEmpty())
        throw DatabaseError(
            QStringLiteral("SQLite extension %1 not found (looked for: %2); set "
                           "TALUS_SQLITE_EXTENSION to its full path")
                .arg(erpExtensionFileName(), erpExtensionCandidates().join(QLatin1String(", "))));
    loadSqliteExtension(connection, path);
}

void loadSqliteExtension(const QSqlDatabase& connection, const QString& path)
{
    sqlite3* db = sqliteConnection(connection);
    // This switch covers the C function only; the SQL function load_extension() stays as it was.
    if (sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_LOAD_EXTENSION, 1, nullptr) != SQLITE_OK)
        throw DatabaseError(QString::fromUtf8(sqlite3_errmsg(db)));
    char* error = nullptr;
    const int rc = sqlite3_load_extension(db, QFile::encodeName(path).constData(),
                                          "sqlite3_extension_init", &error);
    // Runs before rc is examined, so a failed load also leaves loading disabled.
    sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_LOAD_EXTENSION, 0, nullptr);
    if (rc != SQLITE_OK) {
        // The text belongs to SQLite and is copied before it is freed; sqlite3_free accepts null.
        const QString message = error ? QString::fromUtf8(error) : QString();
        sqlite3_free(error);
        throw DatabaseError(
            QStringLiteral("Cannot load SQLite extension %1: %2")
                .arg(path, message.isEmpty() ? QStringLiteral("unknown error") : message));
    }
}

} // namespace talus::db
