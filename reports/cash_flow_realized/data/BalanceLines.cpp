/*
 * Copies the rows of an open balance query into one bank row per account, leaving empty the cells
 * of null balances and of day columns beyond the given count.
 */
#include "reports/cash_flow_realized/data/BalanceLines.h"

#include "platform/db/Query.h"

namespace talus::reports {

QList<BalanceRow> BalanceLines::read(const db::Query& Q_Saldo, int days)
{
    // Field positions are looked up by name once, so the row loop can read by index.
    const int quinzena = Q_Saldo.fieldIndex(QStringLiteral("quinzena"));
    const int numeroConta = Q_Saldo.fieldIndex(QStringLiteral("numero_conta"));
    const int descricao = Q_Saldo.fieldIndex(QStringLiteral("descricao"));
    std::array<int, CashFlowCalendar::Days> dias{};
    for (int k = 1; k <= CashFlowCalendar::Days; ++k)
        dias[size_t(k - 1)] = Q_Saldo.fieldIndex(QStringLiteral("data_%1").arg(k));
    QList<BalanceRow> rows;
    // A query that is not active gives an empty list.
    const int count = Q_Saldo.active() ? Q_Saldo.recordCount() : 0;
    rows.reserve(count);
    for (int row = 0; row < count; ++row) {
        BalanceRow r;
        r.quinzena = Q_Saldo.valueAt(row, quinzena).toInt();
        r.numeroConta = Q_Saldo.valueAt(row, numeroConta).toString();
        r.descricao = Q_Saldo.valueAt(row, descricao).toString();
        for (int k = 1; k <= days && k <= CashFlowCalendar::Days; ++k) {
            const QVariant value = Q_Saldo.valueAt(row, dias[size_t(k - 1)]);
            if (!value.isNull())
                r.dias[size_t(k - 1)] = value.toDouble();
        }
        // Set after the day loop because it takes the first column's balance, not a sum; an empty
        // first column gives 0.
        r.total = r.dias[0].value_or(0);
        rows.append(r);
    }
    return rows;
}

} // namespace talus::reports
