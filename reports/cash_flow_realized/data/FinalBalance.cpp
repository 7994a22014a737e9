#include "reports/cash_flow_realized/data/FinalBalance.h"

#include "platform/db/Query.h"
#include "reports/cash_flow_realized/layout/CashFlowLayout.h"

#include <algorithm>
#include <array>

namespace talus::reports {

namespace {

constexpr int Days = CashFlowLayout::DayColumns;
using DaySums = std::array<long double, Days>;

// Adds the day columns of the rows that pass; a column missing from the query adds nothing.
template <typename Keep> void addDays(const db::Query& query, DaySums& sums, Keep keep)
{
    std::array<int, Days> columns{};
    for (int k = 0; k < Days; ++k)
        columns[size_t(k)] = query.fieldIndex(QStringLiteral("data_%1").arg(k + 1));
    for (int row = 0; row < query.recordCount(); ++row) {
        if (!keep(row))
            continue;
        for (int k = 0; k < Days; ++k) {
            if (columns[size_t(k)] < 0)
                continue;
            const QVariant value = query.valueAt(row, columns[size_t(k)]);
            if (!value.isNull())
                sums[size_t(k)] += value.toDouble();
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
    const int fortnightColumn = Q_Relatorio.fieldIndex(QStringLiteral("quinzena"));
    addDays(Q_Relatorio, sums,
            [&](int row) { return Q_Relatorio.valueAt(row, fortnightColumn).toInt() == quinzena; });
    addDays(Q_Saldo, sums, [](int) { return true; });
    const int last = std::clamp(days, 1, Days);
    QVariantList values{quinzena};
    for (int k = 1; k <= Days; ++k)
        values << (k <= last ? QVariant(amount(sums[size_t(k - 1)])) : QVariant());
    values << amount(sums[size_t(last - 1)]);
    return values;
}

} // namespace talus::reports
