#pragma once

#include "reports/cash_flow_realized/reconciliation/CashFlowReconciliation.h"

#include <QString>

namespace talus::reports {

// The figures of a reconciliation line after its date, in the order every output prints
// them: the two balances, the difference, one column per cause, the unexplained rest. The
// table, the PDF and the CSV read the same columns, so a cause added shows in all of them.
class ReconciliationColumns
{
public:
    static constexpr int Count = 4 + ReconciliationCauseCount;

    // The column's name in files and in the layout: "saldo_final", a cause's key, ...
    static QString key(int column);
    // Its heading in the session's language.
    static QString heading(int column);
    // The date column's heading.
    static QString dateHeading();
    // The day's figure, in cents as printed (half away from zero).
    static double value(const ReconciliationDay& day, int column);
    // The balances: a sum of them over days means nothing, so a total line leaves them out.
    static bool isBalance(int column) { return column < 2; }
};

} // namespace talus::reports
