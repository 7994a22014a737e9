/*
 * Runs a statement directly on the SQLite handle inside a Qt connection and passes rows to a
 * callback one at a time. streamSqlite() prepares the text, binds the values by position, then
 * steps until SQLite reports the end. Rows are not stored: the callback reads columns through a
 * thin view of the live statement. SQLite failures become DatabaseError, and an exception from the
 * callback ends the loop.
 */
#include "platform/db/SqliteStream_p.h"

#include "platform/db/DatabaseError.h"

#include <QSqlDriver>

#include <memory>

#include <sqlite3.h>

namespace talus::db {

namespace {

DatabaseError sqliteError(sqlite3* db)
{
    return DatabaseError(QString::fromUtf8(sqlite3_errmsg(db)));
}

// Reads the row the statement currently stands on, so one object serves the whole run. Views from
// asUtf8() point into SQLite's memory and go stale at the next step; a handler that keeps the
// bytes must copy them.
class SqliteRow final : public StreamRow
{
public:
    explicit SqliteRow(sqlite3_stmt* statement) : m_statement(statement) {}

    int columnCount() const override { return sqlite3_column_count(m_statement); }
    bool isNull(int column) const override
    {
        return sqlite3_column_type(m_statement, column) == SQLITE_NULL;
    }
    qint64 asInteger(int column) const override
    {
        return sqlite3_column_int64(m_statement, column);
    }
    double asFloat(int column) const override
    {
        return sqlite3_column_double(m_statement, column);
    }
    QString asString(int column) const override { return QString::fromUtf8(asText(column)); }
    QByteArrayView asUtf8(int column) const override
    {
        // Text keeps its bytes as a blob: no terminated copy is made, as for column_text.
        if (sqlite3_column_type(m_statement, column) != SQLITE_TEXT)
            return asText(column);
        const auto* bytes = static_cast<const char*>(sqlite3_column_blob(m_statement, column));
        return QByteArrayView(bytes, sqlite3_column_bytes(m_statement, column));
    }

private:
    QByteArrayView asText(int column) const
    {
        // The text call comes first because it may convert the value, and the byte count must
        // describe the converted form. The integer 42 becomes "42" with 2 bytes; NULL gives a null
        // pointer and 0 bytes, an empty view.
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(m_statement, column));
        return QByteArrayView(text, sqlite3_column_bytes(m_statement, column));
    }

    sqlite3_stmt* m_statement;
};

// As Qt's SQLite driver binds them, so both ways read the same rows.
int bindValue(sqlite3_stmt* statement, int index, const QVariant& value)
{
    // Tested before the type, so a null variant of type Int is bound as NULL and not as 0.
    if (value.isNull())
        return sqlite3_bind_null(statement, index);
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Bool:
        return sqlite3_bind_int64(statement, index, value.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        return sqlite3_bind_double(statement, index, value.toDouble());
    case QMetaType::QByteArray: {
        const QByteArray bytes = value.toByteArray();
        // SQLITE_TRANSIENT makes SQLite take its own copy, needed because the local array is gone
        // once this function returns, before the first step.
        return sqlite3_bind_blob64(statement, index, bytes.constData(), quint64(bytes.size()),
                                   SQLITE_TRANSIENT);
    }
    default: {
        const QByteArray text = value.toString().toUtf8();
        return sqlite3_bind_text64(statement, index, text.constData(), quint64(text.size()),
                                   SQLITE_TRANSIENT, SQLITE_UTF8);
    }
    }
}

} // namespace

sqlite3* sqliteConnection(const QSqlDatabase& connection)
{
    const QVariant handle = connection.driver() ? connection.driver()->handle() : QVariant();
    // The type name is compared before the cast below, which would misread the handle of another
    // driver.
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        throw DatabaseError(QStringLiteral("Not an SQLite connection"));
    // The variant stores the pointer itself, so constData() is the address of a pointer and is
    // dereferenced once.
    sqlite3* db = *static_cast<sqlite3* const*>(handle.constData());
    if (!db)
        throw DatabaseError(QStringLiteral("SQLite connection is not open"));
    return db;
}

void streamSqlite(const QSqlDatabase& connection, const QString& positionalSql,
                  const QVariantList& values, const StreamRowHandler& onRow)
{
    sqlite3* db = sqliteConnection(connection);
    sqlite3_stmt* raw = nullptr;
    const QByteArray sql = positionalSql.toUtf8();
    if (sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &raw, nullptr) != SQLITE_OK)
        throw sqliteError(db);
    // Finalizes the statement on each way out, including an exception from onRow. An error message
    // is copied into the exception before this runs.
    const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> statement(raw, sqlite3_finalize);
    // Preparing blank or comment-only text succeeds but yields no statement.
    if (!raw)
        throw DatabaseError(QStringLiteral("The statement is empty"));
    for (int i = 0; i < values.size(); ++i) {
        // SQLite numbers parameters from 1, so values[0] goes to parameter 1.
        if (bindValue(raw, i + 1, values.at(i)) != SQLITE_OK)
            throw sqliteError(db);
    }
    const SqliteRow row(raw);
    for (;;) {
        const int status = sqlite3_step(raw);
        if (status == SQLITE_DONE)
            return;
        if (status != SQLITE_ROW)
            throw sqliteError(db);
        onRow(row);
    }
}

} // namespace talus::db
