#pragma once

#include "reports/cash_flow_realized/data/ReportRows.h"

#include <QList>

namespace talus::db {
class Query;
}

namespace talus::reports {

// The bank block of one fortnight as the report prints it, from Q_Saldo's rows: day columns
// after the period's end stay empty (their balances would count movements after it), and an
// account's total is its opening balance on the fortnight's first day, so the block's total
// line is the accounts' opening balance too. Q_Saldo's statement keeps returning fifteen
// balances and their sum, for the query tool and the tests.
class BalanceLines
{
public:
    // days: the fortnight's day columns in the period (1 to 15).
    static QList<BalanceRow> read(const db::Query& Q_Saldo, int days);
};

} // namespace talus::reports
