#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace talus::erp::test {

// A folder under the system's temporary folder, removed with its contents at the end.
class TempDir
{
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    std::filesystem::path path(const std::string& name) const { return m_path / name; }

private:
    std::filesystem::path m_path;
};

std::filesystem::path binDir();
std::filesystem::path extensionPath();
std::filesystem::path generatorPath();

// Runs talus_erp_gen with the arguments; returns its exit status. Output goes to log.
int runGenerator(const std::string& arguments, const std::filesystem::path& log,
                 const std::string& rolePasswordEnv = {});

// An open connection that closes itself; with the ERP extension loaded unless asked not to.
class Connection
{
public:
    explicit Connection(const std::string& file, bool loadExtension = true);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    sqlite3* db() const { return m_db; }
    // Closes now; returns sqlite3_close's result.
    int close();

    void exec(const std::string& sql);
    // The SQLite error message of a statement that must fail; empty when it succeeded.
    std::string error(const std::string& sql);
    // First column of the first row: NULL gives nothing.
    std::optional<std::string> text(const std::string& sql);
    // The same with the text bound to ?1.
    std::optional<std::string> text(const std::string& sql, const std::string& bound);
    std::optional<std::int64_t> integer(const std::string& sql);
    std::optional<double> real(const std::string& sql);
    std::int64_t count(const std::string& sql) { return integer(sql).value_or(-1); }

private:
    sqlite3* m_db = nullptr;
};

// Hash over every row of every table except the role table (its salt is random by design).
std::string contentHash(const std::string& file);

} // namespace talus::erp::test
