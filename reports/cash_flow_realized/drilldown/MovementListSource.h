#pragma once

#include "platform/db/Query.h"
#include "reports/cash_flow_realized/drilldown/CashFlowDrillDown.h"

namespace talus::reports {

// Reads the list behind a drill target, row by row as the statements give them. The block's
// total line lists every account: it is read account after account (in the listing's order),
// so the first rows come before the last account's movements were sorted.
class MovementListSource
{
public:
    static void read(db::Query& query, const DrillTarget& target,
                     const CashFlowParameters& parameters,
                     const db::Query::ColumnsHandler& onColumns,
                     const db::Query::ValuesHandler& onRow);
};

} // namespace talus::reports
