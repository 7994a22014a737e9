#include "reports/cash_flow_realized/data/BalanceLines.h"

#include "platform/db/Query.h"
#include "reports/cash_flow_realized/layout/CashFlowLayout.h"

namespace talus::reports {

void BalanceLines::keepPeriod(db::Query& Q_Saldo, int days)
{
    constexpr int Days = CashFlowLayout::DayColumns;
    const int total = Q_Saldo.fieldIndex(QStringLiteral("total"));
    const int first = Q_Saldo.fieldIndex(QStringLiteral("data_1"));
    QList<int> after;
    for (int k = days + 1; k <= Days; ++k)
        after << Q_Saldo.fieldIndex(QStringLiteral("data_%1").arg(k));
    for (int row = 0; row < Q_Saldo.recordCount(); ++row) {
        for (const int column : after)
            Q_Saldo.setValueAt(row, column, QVariant());
        const QVariant opening = Q_Saldo.valueAt(row, first);
        Q_Saldo.setValueAt(row, total, opening.isNull() ? QVariant(0.0) : opening);
    }
}

} // namespace talus::reports
