#pragma once

#include "RowSink.h"

#include <cstdint>
#include <string>
#include <vector>

struct pg_conn;

namespace talus::erp {

// Writes the rows into a PostgreSQL database through libpq: the schema of erp/postgres/, the
// rows by COPY, then foreign keys, indexes, triggers, functions and rights. Everything runs in
// one transaction, so a failed load leaves the database as it was. The connection string comes
// from the caller; a password inside it is refused (it would show in the process list): libpq
// takes it from PGPASSWORD or the password file.
class PgSink : public RowSink
{
public:
    explicit PgSink(std::string conninfo);
    ~PgSink() override;
    PgSink(const PgSink&) = delete;
    PgSink& operator=(const PgSink&) = delete;

    void begin() override;
    TableId declare(const TableLayout& layout) override;
    void row(TableId table, std::span<const Value> values) override;
    void finish() override;

    // Rows written per table, in declaration order.
    std::vector<std::pair<std::string, std::int64_t>> rowCounts() const;

    // The connection string's keys; throws std::invalid_argument when it is malformed or
    // carries a password.
    static void checkConninfo(const std::string& conninfo);

private:
    void exec(const std::string& sql);
    void flush(std::size_t table);
    [[noreturn]] void fail(const std::string& what) const;

    struct Table
    {
        TableLayout layout;
        std::string pending; // COPY text not yet sent
        std::int64_t rows = 0;
    };

    std::string m_conninfo;
    pg_conn* m_conn = nullptr;
    std::vector<Table> m_tables;
};

// Parts of the PostgreSQL schema (erp/postgres/): tables, what follows the bulk load
// (foreign keys, indexes, triggers), the functions, the rights.
std::string postgresSchemaTables();
std::string postgresSchemaPostLoad();
std::string postgresFunctions();
std::string postgresSecurity();

} // namespace talus::erp
