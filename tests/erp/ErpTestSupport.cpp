/*
 * Gives the ERP tests their temporary folders, a way to run the generator as a separate process,
 * and a thin SQLite connection. A Connection opens the file and normally loads the extension from
 * the same folder that holds the generator. Its reading methods all go through the small Statement
 * type, which turns SQLite errors into exceptions and finalizes the statement on the way out,
 * while error() returns the message instead. contentHash opens its own connection without the
 * extension and reduces a database's rows to one number for comparison.
 */
#include "ErpTestSupport.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <random>
#include <stdexcept>
#include <vector>

namespace talus::erp::test {

namespace {
// The extension is loaded into Qt programs, which take the environment's locale at start-up:
// so does this test, and a run under a locale with a decimal comma checks the extension's
// numbers against it.
[[maybe_unused]] const bool environmentLocale = std::setlocale(LC_ALL, "") != nullptr;
} // namespace

// Two random numbers make up the name, so that test processes running side by side get different
// folders.
TempDir::TempDir()
{
    std::random_device device;
    m_path = std::filesystem::temp_directory_path() /
             ("talus_erp_test_" + std::to_string(device()) + std::to_string(device()));
    std::filesystem::create_directories(m_path);
}

TempDir::~TempDir()
{
    // The overload with an error code does not report a failed removal by throwing, which would
    // end the program if it left a destructor.
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
}

std::filesystem::path binDir()
{
    // An empty variable counts as unset; otherwise the paths would become relative to the current
    // folder.
    if (const char* dir = std::getenv("TALUS_BIN_DIR"); dir && *dir)
        return dir;
    return std::filesystem::path(TALUS_BINARY_DIR) / "bin";
}

std::filesystem::path extensionPath()
{
    return binDir() / "talus_erp_sqlite.so";
}

std::filesystem::path generatorPath()
{
    return binDir() / "talus_erp_gen";
}

// Puts the command together for the shell. The arguments are passed unquoted so that they split
// into words, which leaves the quoting of paths to the caller.
int runGenerator(const std::string& arguments, const std::filesystem::path& log,
                 const std::string& rolePasswordEnv)
{
    // The paths are the test's own temporary paths, quoted for the shell.
    std::string command = "env -u TALUS_ROLE_PASSWORD ";
    // env first drops an inherited password and then sets this one, so the result does not depend
    // on the environment of the test run.
    if (!rolePasswordEnv.empty())
        command += "TALUS_ROLE_PASSWORD='" + rolePasswordEnv + "' ";
    // The file redirection comes before 2>&1, so that standard error follows standard output into
    // the log.
    command += "'" + generatorPath().string() + "' " + arguments + " > '" + log.string() + "' 2>&1";
    const int status = std::system(command.c_str());
    // system() returns a wait status, not an exit code; a command that did not exit normally gives
    // -1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

Connection::Connection(const std::string& file, bool loadExtension)
{
    if (sqlite3_open_v2(file.c_str(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK)
        throw std::runtime_error("cannot open " + file);
    // Waits up to five seconds for a lock held by another connection before giving SQLITE_BUSY.
    sqlite3_busy_timeout(m_db, 5000);
    if (!loadExtension)
        return;
    // SQLite refuses to load extensions by default, so loading is switched on just for this call
    // and off again afterwards.
    sqlite3_enable_load_extension(m_db, 1);
    char* error = nullptr;
    if (sqlite3_load_extension(m_db, extensionPath().c_str(), nullptr, &error) != SQLITE_OK) {
        std::string message = error ? error : "?";
        sqlite3_free(error);
        throw std::runtime_error("cannot load the extension: " + message);
    }
    sqlite3_enable_load_extension(m_db, 0);
}

Connection::~Connection()
{
    close();
}

// May be called more than once: after a successful close the handle is null and the result is
// SQLITE_OK.
int Connection::close()
{
    if (!m_db)
        return SQLITE_OK;
    // sqlite3_close refuses with SQLITE_BUSY while statements are still open. The handle is then
    // kept, so the caller can try again.
    const int rc = sqlite3_close(m_db);
    if (rc == SQLITE_OK)
        m_db = nullptr;
    return rc;
}

void Connection::exec(const std::string& sql)
{
    char* error = nullptr;
    if (sqlite3_exec(m_db, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        // The text is copied before SQLite's own buffer is freed.
        std::string message = error ? error : "?";
        sqlite3_free(error);
        throw std::runtime_error(message + " in: " + sql);
    }
}

std::string Connection::error(const std::string& sql)
{
    char* error = nullptr;
    // Runs the statement for real, so one that succeeds keeps its effects.
    if (sqlite3_exec(m_db, sql.c_str(), nullptr, nullptr, &error) == SQLITE_OK)
        return {};
    std::string message = error ? error : "?";
    sqlite3_free(error);
    return message;
}

namespace {

// Owns one prepared statement; declared in a block, it is finalized even when reading a row
// throws.
struct Statement
{
    sqlite3_stmt* stmt = nullptr;
    Statement(sqlite3* db, const std::string& sql)
    {
        // On an error SQLite leaves the statement null, so nothing is left over although the
        // destructor does not run after a throwing constructor.
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK)
            throw std::runtime_error(std::string(sqlite3_errmsg(db)) + " in: " + sql);
    }
    ~Statement() { sqlite3_finalize(stmt); }
    // Steps once: true for a row, false at the end, an exception for anything else.
    bool row(sqlite3* db)
    {
        const int rc = sqlite3_step(stmt);
        if (rc != SQLITE_ROW && rc != SQLITE_DONE)
            throw std::runtime_error(sqlite3_errmsg(db));
        return rc == SQLITE_ROW;
    }
};

} // namespace

std::optional<std::string> Connection::text(const std::string& sql)
{
    Statement s(m_db, sql);
    // No row and a NULL value both give nullopt, so a caller cannot tell them apart.
    if (!s.row(m_db) || sqlite3_column_type(s.stmt, 0) == SQLITE_NULL)
        return std::nullopt;
    // Copied into a string, because SQLite's pointer ends with the statement.
    return std::string(reinterpret_cast<const char*>(sqlite3_column_text(s.stmt, 0)));
}

std::optional<std::string> Connection::text(const std::string& sql, const std::string& bound)
{
    Statement s(m_db, sql);
    // SQLITE_STATIC makes SQLite use the caller's bytes without a copy; bound outlives the
    // statement, so this holds.
    sqlite3_bind_text(s.stmt, 1, bound.data(), static_cast<int>(bound.size()), SQLITE_STATIC);
    if (!s.row(m_db) || sqlite3_column_type(s.stmt, 0) == SQLITE_NULL)
        return std::nullopt;
    return std::string(reinterpret_cast<const char*>(sqlite3_column_text(s.stmt, 0)));
}

std::optional<std::int64_t> Connection::integer(const std::string& sql)
{
    Statement s(m_db, sql);
    if (!s.row(m_db) || sqlite3_column_type(s.stmt, 0) == SQLITE_NULL)
        return std::nullopt;
    return sqlite3_column_int64(s.stmt, 0);
}

std::optional<double> Connection::real(const std::string& sql)
{
    Statement s(m_db, sql);
    if (!s.row(m_db) || sqlite3_column_type(s.stmt, 0) == SQLITE_NULL)
        return std::nullopt;
    return sqlite3_column_double(s.stmt, 0);
}

std::string contentHash(const std::string& file)
{
    Connection c(file, false);
    std::vector<std::string> tables;
    {
        // Sorted by name, so the order in which the tables were created does not affect the hash.
        Statement s(c.db(), "SELECT name FROM sqlite_master WHERE type = 'table'"
                            " AND name NOT LIKE 'sqlite_%' AND name <> 'papel_banco'"
                            " ORDER BY name");
        while (s.row(c.db()))
            tables.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(s.stmt, 0)));
    }
    // FNV-1a over a type-tagged serialisation of every value, table by table.
    std::uint64_t hash = 1469598103934665603ull;
    // Each byte changes the running value, so the order of tables, rows and columns counts.
    auto mix = [&](const void* data, std::size_t size) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i)
            hash = (hash ^ p[i]) * 1099511628211ull;
    };
    for (const std::string& table : tables) {
        mix(table.data(), table.size());
        Statement s(c.db(), "SELECT * FROM " + table); // storage order: the load order
        while (s.row(c.db())) {
            for (int i = 0; i < sqlite3_column_count(s.stmt); ++i) {
                // Read before the calls below, which may convert the value. Mixing it in keeps the
                // integer 1 apart from the text '1', whose characters are the same.
                const int type = sqlite3_column_type(s.stmt, i);
                mix(&type, sizeof type);
                const int bytes = sqlite3_column_bytes(s.stmt, i);
                // Blobs go in as raw bytes and numbers as their text, while NULL adds just its
                // type.
                if (type == SQLITE_BLOB)
                    mix(sqlite3_column_blob(s.stmt, i), static_cast<std::size_t>(bytes));
                else if (type != SQLITE_NULL)
                    mix(sqlite3_column_text(s.stmt, i), static_cast<std::size_t>(bytes));
            }
        }
    }
    return std::to_string(hash);
}

} // namespace talus::erp::test
