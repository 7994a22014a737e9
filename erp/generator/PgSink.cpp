/*
 * Turns typed values into COPY text, collects it per table in memory and sends it to PostgreSQL in
 * batches over one libpq connection. begin() connects, opens the transaction and creates the
 * tables; declare() returns the index by which row() finds its table's buffer; finish() sends what
 * is still buffered, runs the post-load SQL and commits. The batches and the schema statements
 * share that connection, so begin() has to come before the first flush. Failures are thrown as
 * exceptions, and the destructor closes a connection that finish() did not reach.
 */
#include "PgSink.h"

#include "erp_postgres_schema.h"

#include <libpq-fe.h>

#include <cstdio>
#include <memory>
#include <stdexcept>

namespace talus::erp {

namespace {

// The leading newline ties the match to the start of a line, so the same words further along a
// line do not split the schema.
constexpr std::string_view postLoadMarker = "\n-- post-load";
// 4 MiB. row() compares after appending a whole row, so a batch can exceed this by up to one row.
constexpr std::size_t flushBytes = 4u << 20;

std::string_view schemaPart(bool tables)
{
    const std::string_view schema = erpPostgresSchema;
    const std::size_t marker = schema.find(postLoadMarker);
    if (marker == std::string_view::npos)
        throw std::logic_error("erp/postgres/schema.sql has no post-load marker");
    // The marker stays at the head of the second part, where SQL reads its line as a comment.
    return tables ? schema.substr(0, marker) : schema.substr(marker);
}

struct ResultDeleter
{
    void operator()(PGresult* result) const { PQclear(result); }
};
using Result = std::unique_ptr<PGresult, ResultDeleter>;

// COPY's text format: backslash escapes for the characters that end a field or a row.
void appendEscaped(std::string& out, std::string_view text)
{
    // Working byte by byte is sound for UTF-8: the bytes of a multi-byte character are all 0x80 or
    // above and cannot equal one of these ASCII characters.
    for (const char c : text) {
        switch (c) {
        case '\\':
            out += "\\\\";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        default:
            out += c;
        }
    }
}

// units / 10^scale written exactly.
std::string decimalText(const Decimal& decimal)
{
    const bool negative = decimal.units < 0;
    // Negating in unsigned arithmetic also covers the smallest int64, whose magnitude does not fit
    // the signed type.
    const unsigned long long magnitude = negative
                                             ? 0ull - static_cast<unsigned long long>(decimal.units)
                                             : static_cast<unsigned long long>(decimal.units);
    std::string digits = std::to_string(magnitude);
    if (decimal.scale > 0) {
        const auto scale = static_cast<std::size_t>(decimal.scale);
        // Pads so that a digit remains before the point. Units -5 at scale 2: "5" becomes "005",
        // the point goes in at index 1 to give "0.05", and the sign makes it "-0.05".
        if (digits.size() <= scale)
            digits.insert(0, scale + 1 - digits.size(), '0');
        digits.insert(digits.size() - scale, 1, '.');
    }
    return negative ? "-" + digits : digits;
}

void appendValue(std::string& out, const Value& value)
{
    static const char hex[] = "0123456789abcdef";
    if (std::holds_alternative<std::monostate>(value)) {
        // NULL is written unescaped. A text that happens to be \N gets its backslash doubled by
        // appendEscaped(), and an empty text gives an empty field, so neither is read as NULL.
        out += "\\N";
    } else if (const auto* integer = std::get_if<std::int64_t>(&value)) {
        out += std::to_string(*integer);
    } else if (const auto* decimal = std::get_if<Decimal>(&value)) {
        out += decimalText(*decimal);
    } else if (const auto* text = std::get_if<std::string>(&value)) {
        appendEscaped(out, *text);
    } else if (const auto* date = std::get_if<Date>(&value)) {
        out += date->iso();
    } else if (const auto* blob = std::get_if<Blob>(&value)) {
        // bytea's hex input, its backslash escaped for COPY.
        out += "\\\\x";
        for (const unsigned char byte : *blob) {
            out += hex[byte >> 4];
            out += hex[byte & 15];
        }
    }
}

} // namespace

std::string postgresSchemaTables()
{
    return std::string(schemaPart(true));
}

std::string postgresSchemaPostLoad()
{
    return std::string(schemaPart(false));
}

std::string postgresFunctions()
{
    return std::string(erpPostgresFunctions);
}

std::string postgresSecurity()
{
    return std::string(erpPostgresSecurity);
}

void PgSink::checkConninfo(const std::string& conninfo)
{
    char* error = nullptr;
    PQconninfoOption* options = PQconninfoParse(conninfo.c_str(), &error);
    if (!options) {
        // libpq's message may quote the string; it is not repeated here.
        PQfreemem(error);
        throw std::invalid_argument("--pg: not a valid connection string");
    }
    bool hasPassword = false;
    // libpq ends the array with an entry whose keyword is null. The parse reports only what the
    // string itself sets, so a password in PGPASSWORD does not trip this check.
    for (const PQconninfoOption* option = options; option->keyword; ++option) {
        if (std::string_view(option->keyword) == "password" && option->val && *option->val)
            hasPassword = true;
    }
    // Freed before the throw below, which would otherwise leak the array.
    PQconninfoFree(options);
    if (hasPassword)
        throw std::invalid_argument("--pg: leave the password out of the connection string; "
                                    "libpq reads it from PGPASSWORD or the password file");
}

PgSink::PgSink(std::string conninfo) : m_conninfo(std::move(conninfo))
{
    checkConninfo(m_conninfo);
}

PgSink::~PgSink()
{
    if (m_conn)
        PQfinish(m_conn); // an unfinished load's transaction is rolled back
}

void PgSink::fail(const std::string& what) const
{
    const char* message = m_conn ? PQerrorMessage(m_conn) : "no connection";
    throw std::runtime_error(what + ": " + message);
}

void PgSink::exec(const std::string& sql)
{
    // The string may hold several statements: PQexec stops at the first that fails and returns the
    // last result, so one status check covers a whole schema part. A null result counts as a fatal
    // error.
    const Result result(PQexec(m_conn, sql.c_str()));
    const ExecStatusType status = result ? PQresultStatus(result.get()) : PGRES_FATAL_ERROR;
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK)
        fail("PostgreSQL");
}

void PgSink::begin()
{
    // Stored before the status check because libpq normally returns an object for a failed
    // connection too: fail() reads its message and the destructor has to free it.
    m_conn = PQconnectdb(m_conninfo.c_str());
    if (PQstatus(m_conn) != CONNECTION_OK)
        fail("cannot connect");
    exec("SET client_encoding = 'UTF8'");
    exec("SET client_min_messages = warning");
    exec("BEGIN");
    exec(postgresSchemaTables());
    // The generator names tables without their schema; each name exists in one of them.
    exec("SET LOCAL search_path = talus_fin, talus_fis, talus_ger, talus_mat, talus");
}

TableId PgSink::declare(const TableLayout& layout)
{
    m_tables.push_back(Table{layout, {}, 0});
    // Tables are only appended, so an id stays valid for the sink's lifetime.
    return m_tables.size() - 1;
}

void PgSink::row(TableId id, std::span<const Value> values)
{
    Table& table = m_tables.at(id);
    if (values.size() != table.layout.columns.size())
        throw std::logic_error("wrong value count for " + table.layout.name);
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i)
            table.pending += '\t';
        appendValue(table.pending, values[i]);
    }
    table.pending += '\n';
    // Counts rows as they are buffered, which may be before the server has seen them.
    ++table.rows;
    if (table.pending.size() >= flushBytes)
        flush(id);
}

void PgSink::flush(std::size_t id)
{
    Table& table = m_tables.at(id);
    // A table without rows sends no COPY at all.
    if (table.pending.empty())
        return;
    std::string sql = "COPY " + table.layout.name + " (";
    for (std::size_t i = 0; i < table.layout.columns.size(); ++i)
        sql += (i ? ", " : "") + table.layout.columns[i];
    sql += ") FROM STDIN";
    {
        const Result result(PQexec(m_conn, sql.c_str()));
        if (!result || PQresultStatus(result.get()) != PGRES_COPY_IN)
            fail("cannot copy into " + table.layout.name);
    }
    if (PQputCopyData(m_conn, table.pending.data(), static_cast<int>(table.pending.size())) != 1 ||
        PQputCopyEnd(m_conn, nullptr) != 1)
        fail("cannot copy into " + table.layout.name);
    bool ok = true;
    // The server's verdict on the rows arrives here, after the end of the data. Reading on until
    // null is required even after an error, as the connection accepts no new command before that.
    while (PGresult* raw = PQgetResult(m_conn)) {
        const Result result(raw);
        if (PQresultStatus(raw) != PGRES_COMMAND_OK)
            ok = false;
    }
    if (!ok)
        fail("cannot copy into " + table.layout.name);
    table.pending.clear();
}

void PgSink::finish()
{
    // Batches of different tables reach the server interleaved, so a row may arrive before the one
    // it refers to. That works because foreign keys are added after this loop.
    for (std::size_t i = 0; i < m_tables.size(); ++i)
        flush(i);
    exec(postgresSchemaPostLoad());
    exec(postgresFunctions());
    exec(postgresSecurity());
    exec("COMMIT");
    // The load is already committed here, so an error in this step does not undo it.
    exec("ANALYZE");
    PQfinish(m_conn);
    // Keeps the destructor from closing the connection a second time.
    m_conn = nullptr;
}

std::vector<std::pair<std::string, std::int64_t>> PgSink::rowCounts() const
{
    std::vector<std::pair<std::string, std::int64_t>> counts;
    for (const Table& table : m_tables)
        counts.emplace_back(table.layout.name, table.rows);
    return counts;
}

} // namespace talus::erp
