#pragma once

#include "reports/cash_flow_realized/data/ReportRows.h"

#include <QList>
#include <QStringList>
#include <QVariantList>

#include <span>

namespace talus::reports {

// The final balance line of one fortnight as the report prints it: day by day the sum of the
// fortnight's report rows plus the sum of its account balances, empty cells as 0, as
// Q_SaldoFinal gives it. Days after the period's end stay empty, and the total is the final
// balance of the last day in the period: a sum of balances means nothing. Rounding is left to
// the printing. The report already holds both parts, so it adds them instead of running the
// movement work again.
class FinalBalance
{
public:
    // QUINZENA, DATA_1 ... DATA_15, TOTAL: the columns of Q_SaldoFinal.
    static QStringList fields();
    // rows: the fortnight's report rows; days: its day columns in the period (1 to 15).
    static FinalBalanceRow row(std::span<const ReportRow> rows, const QList<BalanceRow>& accounts,
                               int days);
    // The line in fields()' order.
    static QVariantList values(const FinalBalanceRow& row);
};

} // namespace talus::reports
