#pragma once

#include "reports/cash_flow_realized/reconciliation/CashFlowReconciliation.h"

#include <QList>
#include <QString>

namespace talus::reports {

// The reconciliation as a spreadsheet: one sheet, a heading row, one row per day with its
// date as a date and its figures as numbers in the report's format, and the period's total
// line; the headings and the dates stay in view.
class ReconciliationWorkbook
{
public:
    // Writes fileName, replaced only once complete; raises xlsx::Error.
    static void write(const QList<ReconciliationDay>& days, const QString& fileName);
};

} // namespace talus::reports
