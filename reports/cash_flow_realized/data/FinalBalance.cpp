/*
 * Adds a fortnight's report rows and account balances into one line, day by day, and hands that
 * line out as a flat list of variants. row() sums in long double and narrows to double once per
 * cell at the end; values() and fields() must keep the same order.
 */
#include "reports/cash_flow_realized/data/FinalBalance.h"

#include "reports/cash_flow_realized/CashFlowCalendar.h"

#include <algorithm>
#include <array>

namespace talus::reports {

namespace {

constexpr int Days = CashFlowCalendar::Days;
using DaySums = std::array<long double, Days>;

void addDays(const DayAmounts& dias, DaySums& sums)
{
    // An empty day adds 0, so a day that is empty in every row still ends as 0, not blank.
    for (size_t k = 0; k < dias.size(); ++k)
        sums[k] += dias[k].value_or(0);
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

// Left unrounded: the report's amount format rounds the decimal a sum stands for, half away
// from zero, as Q_SaldoFinal's single rounding of the same sum does.
FinalBalanceRow FinalBalance::row(std::span<const ReportRow> rows,
                                  const QList<BalanceRow>& accounts, int days)
{
    DaySums sums{};
    FinalBalanceRow result;
    for (const ReportRow& row : rows) {
        result.quinzena = row.quinzena;
        addDays(row.dias, sums);
    }
    for (const BalanceRow& account : accounts) {
        result.quinzena = account.quinzena;
        addDays(account.dias, sums);
    }
    // Keeps last - 1 a valid index: days 0 counts as 1. With days 10, cells 11 to 15 stay empty
    // and the total is day 10's sum.
    const int last = std::clamp(days, 1, Days);
    for (int k = 1; k <= last; ++k)
        result.dias[size_t(k - 1)] = double(sums[size_t(k - 1)]);
    result.total = double(sums[size_t(last - 1)]);
    return result;
}

QVariantList FinalBalance::values(const FinalBalanceRow& row)
{
    QVariantList values{row.quinzena};
    for (const std::optional<double>& day : row.dias)
        values << (day ? QVariant(*day) : QVariant());
    values << row.total;
    return values;
}

} // namespace talus::reports
