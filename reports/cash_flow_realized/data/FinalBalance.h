#pragma once

#include <QStringList>
#include <QVariantList>

namespace talus::db {
class Query;
}

namespace talus::reports {

// The final balance line of one fortnight as the report prints it: day by day the sum of the
// fortnight's report rows (Q_Relatorio) plus the sum of its account balances (Q_Saldo), nulls
// as 0, as Q_SaldoFinal gives it. Days after the period's end stay empty, and the total is the
// final balance of the last day in the period: a sum of balances means nothing. Rounding is
// left to the printing. The report already holds both parts, so it adds them instead of
// running the movement work again.
class FinalBalance
{
public:
    // QUINZENA, DATA_1 ... DATA_15, TOTAL: the columns of Q_SaldoFinal.
    static QStringList fields();
    // Reads the rows of Q_Relatorio whose quinzena is the given one and every row of Q_Saldo;
    // days: the fortnight's day columns in the period (1 to 15).
    static QVariantList row(const db::Query& Q_Relatorio, int quinzena, const db::Query& Q_Saldo,
                            int days);
};

} // namespace talus::reports
