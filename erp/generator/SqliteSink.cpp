/*
 * Fills a SQLite file through one prepared INSERT per table. begin() opens the build file, creates
 * the tables and starts the transaction; declare() prepares a statement against those tables, so
 * it has to follow begin(); row() binds, steps and resets that statement. finish() commits, runs
 * the post-load schema, closes the database and moves the file to its target path. Until that move
 * succeeds m_finished stays false, which tells the destructor to delete the build file.
 */
#include "SqliteSink.h"

#include "erp_sqlite_schema.h"

#include <sqlite3.h>

#include <cstdio>
#include <filesystem>
#include <stdexcept>

namespace talus::erp {

namespace {

constexpr std::string_view postLoadMarker = "\n-- post-load";

std::string_view schemaPart(bool tables)
{
    const std::string_view schema = erpSqliteSchema;
    const std::size_t marker = schema.find(postLoadMarker);
    if (marker == std::string_view::npos)
        throw std::logic_error("schema.sql has no post-load marker");
    return tables ? schema.substr(0, marker) : schema.substr(marker);
}

} // namespace

std::string sqliteSchemaTables()
{
    return std::string(schemaPart(true));
}

std::string sqliteSchemaPostLoad()
{
    return std::string(schemaPart(false));
}

// m_buildPath is built from m_path, which relies on m_path being declared first in the class. Only
// a suffix is added, so both files share a directory and the final rename stays within it.
SqliteSink::SqliteSink(std::string path)
    : m_path(std::move(path)), m_buildPath(m_path + ".building")
{
}

SqliteSink::~SqliteSink()
{
    // Closed before the removal, since some platforms refuse to delete an open file. The
    // error_code overload keeps a failed removal from throwing out of the destructor.
    closeDatabase();
    if (!m_finished) {
        std::error_code ignored;
        std::filesystem::remove(m_buildPath, ignored);
    }
}

void SqliteSink::closeDatabase()
{
    // Statements go first: sqlite3_close refuses to close a connection that still has unfinalized
    // ones. Finalizing null does nothing, so this also works after finish() has cleared the
    // pointers.
    for (Table& table : m_tables) {
        sqlite3_finalize(table.insert);
        table.insert = nullptr;
    }
    if (m_db) {
        sqlite3_close(m_db);
        m_db = nullptr;
    }
}

void SqliteSink::fail(const std::string& what) const
{
    throw std::runtime_error(what + ": " + (m_db ? sqlite3_errmsg(m_db) : "no database"));
}

void SqliteSink::exec(const std::string& sql)
{
    char* error = nullptr;
    if (sqlite3_exec(m_db, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        // Copied before sqlite3_free releases the buffer SQLite allocated for the message.
        std::string message = error ? error : "unknown error";
        sqlite3_free(error);
        throw std::runtime_error("SQLite: " + message);
    }
}

void SqliteSink::begin()
{
    std::error_code ignored;
    // Clears what an interrupted run may have left, so that the tables are created in an empty
    // file.
    std::filesystem::remove(m_buildPath, ignored);
    if (sqlite3_open_v2(m_buildPath.c_str(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                        nullptr) != SQLITE_OK)
        fail("cannot create " + m_buildPath);
    // A half-built file is thrown away, so the load needs no journal.
    exec("PRAGMA journal_mode = OFF; PRAGMA synchronous = OFF;"
         " PRAGMA locking_mode = EXCLUSIVE; PRAGMA cache_size = -131072;"
         " PRAGMA temp_store = MEMORY;");
    exec(sqliteSchemaTables());
    exec("BEGIN");
}

TableId SqliteSink::declare(const TableLayout& layout)
{
    // For a table t with columns a and b this builds "INSERT INTO t (a, b) VALUES (?, ?)".
    std::string sql = "INSERT INTO " + layout.name + " (";
    std::string marks;
    for (std::size_t i = 0; i < layout.columns.size(); ++i) {
        sql += (i ? ", " : "") + layout.columns[i];
        marks += i ? ", ?" : "?";
    }
    sql += ") VALUES (" + marks + ")";
    Table table{layout, nullptr, 0};
    if (sqlite3_prepare_v3(m_db, sql.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &table.insert,
                           nullptr) != SQLITE_OK)
        fail("cannot prepare " + sql);
    // Table has no destructor, so the move merely copies the statement pointer; finish() or
    // closeDatabase() finalizes it.
    m_tables.push_back(std::move(table));
    return m_tables.size() - 1;
}

namespace {

// Scale 2 gives 100, so 1999 units are bound as 1999.0 / 100.0 = 19.99. A scale of 0 gives 1; the
// result fits int64 up to scale 18.
std::int64_t powerOfTen(int scale)
{
    std::int64_t p = 1;
    for (int i = 0; i < scale; ++i)
        p *= 10;
    return p;
}

} // namespace

void SqliteSink::row(TableId id, std::span<const Value> values)
{
    Table& table = m_tables.at(id);
    if (values.size() != table.layout.columns.size())
        throw std::logic_error("wrong value count for " + table.layout.name);
    sqlite3_stmt* stmt = table.insert;
    for (std::size_t i = 0; i < values.size(); ++i) {
        // SQLite numbers parameters from 1.
        const int index = static_cast<int>(i + 1);
        const Value& value = values[i];
        if (std::holds_alternative<std::monostate>(value)) {
            sqlite3_bind_null(stmt, index);
        } else if (const auto* integer = std::get_if<std::int64_t>(&value)) {
            sqlite3_bind_int64(stmt, index, *integer);
        } else if (const auto* decimal = std::get_if<Decimal>(&value)) {
            // Correctly rounded division: the double nearest to the decimal value.
            sqlite3_bind_double(stmt, index,
                                static_cast<double>(decimal->units) /
                                    static_cast<double>(powerOfTen(decimal->scale)));
        } else if (const auto* text = std::get_if<std::string>(&value)) {
            // SQLITE_STATIC makes no copy: the caller's values outlive the step below, and the
            // next row binds each parameter anew.
            sqlite3_bind_text(stmt, index, text->data(), static_cast<int>(text->size()),
                              SQLITE_STATIC);
        } else if (const auto* date = std::get_if<Date>(&value)) {
            const std::string iso = date->iso();
            // iso dies at the end of this branch, before the step, so SQLite has to take its own
            // copy.
            sqlite3_bind_text(stmt, index, iso.data(), static_cast<int>(iso.size()),
                              SQLITE_TRANSIENT);
        } else if (const auto* blob = std::get_if<Blob>(&value)) {
            sqlite3_bind_blob(stmt, index, blob->data(), static_cast<int>(blob->size()),
                              SQLITE_STATIC);
        }
    }
    if (sqlite3_step(stmt) != SQLITE_DONE)
        fail("cannot insert into " + table.layout.name);
    // A statement that has been stepped must be reset before it accepts new bindings.
    sqlite3_reset(stmt);
    ++table.rows;
}

void SqliteSink::finish()
{
    for (Table& table : m_tables) {
        sqlite3_finalize(table.insert);
        table.insert = nullptr;
    }
    exec("COMMIT");
    exec(sqliteSchemaPostLoad());
    // Follows the post-load part so that the statistics cover the indexes created there.
    exec("ANALYZE");
    // WAL lets one statement read the file under one attached name and write it under
    // another (the extension attaches it several times).
    exec("PRAGMA locking_mode = NORMAL; PRAGMA journal_mode = WAL;");
    // Closing the last connection normally folds the WAL back into the database file, so the
    // rename has a single file to move.
    closeDatabase();

    // An old database's WAL beside the target would be replayed into the new file.
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        std::error_code ignored;
        std::filesystem::remove(m_path + suffix, ignored);
    }
    // Replaces an existing target. If it throws, m_finished is still false and the destructor
    // removes the build file.
    std::filesystem::rename(m_buildPath, m_path);
    m_finished = true;
}

std::vector<std::pair<std::string, std::int64_t>> SqliteSink::rowCounts() const
{
    std::vector<std::pair<std::string, std::int64_t>> counts;
    for (const Table& table : m_tables)
        counts.emplace_back(table.layout.name, table.rows);
    return counts;
}

} // namespace talus::erp
