#pragma once

#include "Calendar.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace talus::erp {

// An exact decimal: units / 10^scale (amounts have scale 2, index quotations scale 4).
struct Decimal
{
    std::int64_t units = 0;
    int scale = 2;
};

inline Decimal money(std::int64_t cents)
{
    return Decimal{cents, 2};
}

using Blob = std::vector<unsigned char>;

// One column value. std::monostate is NULL.
using Value = std::variant<std::monostate, std::int64_t, Decimal, std::string, Date, Blob>;

struct TableLayout
{
    std::string name;
    std::vector<std::string> columns;
};

using TableId = std::size_t;

// Where the generator's rows go: one implementation per database dialect. Rows reach it in
// a fixed order, so two sinks fed from one seed hold the same data.
class RowSink
{
public:
    virtual ~RowSink() = default;
    // Creates the tables; called once before any row.
    virtual void begin() = 0;
    // Declares a table and the order of the values of its rows.
    virtual TableId declare(const TableLayout& layout) = 0;
    // Writes one row; values in the declared column order.
    virtual void row(TableId table, std::span<const Value> values) = 0;
    // Ends the load: indexes, triggers, statistics.
    virtual void finish() = 0;
};

} // namespace talus::erp
