#include "reports/cash_flow_realized/data/FinalBalance.h"

#include "platform/db/Query.h"
#include "reports/cash_flow_realized/CashFlowCalendar.h"
#include "reports/cash_flow_realized/data/ReportRows.h"

#include <algorithm>
#include <array>

namespace talus::reports {

namespace {

constexpr int Days = CashFlowCalendar::Days;
using DaySums = std::array<long double, Days>;

// Adds the day columns of the rows that pass; a column missing from the query adds nothing.
template <typename Keep> void addDays(const db::Query& query, DaySums& sums, Keep keep)
{
    const ReportRows rows(query);
    for (int row = 0; row < rows.count(); ++row) {
        if (!keep(rows, row))
            continue;
        for (int k = 1; k <= Days; ++k) {
            if (const std::optional<double> value = rows.dayAt(row, k))
                sums[size_t(k - 1)] += *value;
        }
    }
}

// Left unrounded: the report's amount format rounds the decimal a sum stands for, half away
// from zero, as Q_SaldoFinal's single rounding of the same sum does.
double amount(long double value)
{
    return double(value);
}

} // namespace

QStringList FinalBalance::fields()
{
    QStringList names{QStringLiteral("QUINZENA")};
    for (int k = 1; k <= Days; ++k)
        names << QStringLiteral("DATA_%1").arg(k);
    names << QStringLiteral("TOTAL");
    return names;
}

QVariantList FinalBalance::row(const db::Query& Q_Relatorio, int quinzena, const db::Query& Q_Saldo,
                               int days)
{
    DaySums sums{};
    addDays(Q_Relatorio, sums,
            [&](const ReportRows& rows, int row) { return rows.quinzenaAt(row) == quinzena; });
    addDays(Q_Saldo, sums, [](const ReportRows&, int) { return true; });
    const int last = std::clamp(days, 1, Days);
    QVariantList values{quinzena};
    for (int k = 1; k <= Days; ++k)
        values << (k <= last ? QVariant(amount(sums[size_t(k - 1)])) : QVariant());
    values << amount(sums[size_t(last - 1)]);
    return values;
}

} // namespace talus::reports
