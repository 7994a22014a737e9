#pragma once

#include "RowSink.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace talus::erp {

// Writes the rows into a new SQLite file: tables first, one transaction of prepared inserts,
// then indexes, triggers and statistics. The file is built under a temporary name and renamed
// over the target only when complete.
class SqliteSink : public RowSink
{
public:
    explicit SqliteSink(std::string path);
    ~SqliteSink() override;
    SqliteSink(const SqliteSink&) = delete;
    SqliteSink& operator=(const SqliteSink&) = delete;

    void begin() override;
    TableId declare(const TableLayout& layout) override;
    void row(TableId table, std::span<const Value> values) override;
    void finish() override;

    // Rows written per table, in declaration order.
    std::vector<std::pair<std::string, std::int64_t>> rowCounts() const;

private:
    void exec(const std::string& sql);
    [[noreturn]] void fail(const std::string& what) const;
    void closeDatabase();

    struct Table
    {
        TableLayout layout;
        sqlite3_stmt* insert = nullptr;
        std::int64_t rows = 0;
    };

    std::string m_path;
    std::string m_buildPath;
    sqlite3* m_db = nullptr;
    std::vector<Table> m_tables;
    bool m_finished = false;
};

// The schema's two parts: tables, and what is created after the bulk load.
std::string sqliteSchemaTables();
std::string sqliteSchemaPostLoad();

} // namespace talus::erp
