#pragma once

#include "reports/cash_flow_realized/reconciliation/CashFlowReconciliation.h"
#include "reports/cash_flow_realized/reconciliation/ReconciliationColumns.h"

#include <QAbstractTableModel>

#include <optional>

namespace talus::reports {

// The reconciliation's lines as a table: the date, the report's final balance, the next day's
// opening balance, the difference, one column per cause and the unexplained rest; the
// period's total line last. Amounts as the report prints them, blank when zero; the lines
// whose rest is not zero stand out.
class ReconciliationModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    // The date, then ReconciliationColumns' figures in their order.
    enum Column
    {
        Data,
        SaldoFinal,
        AberturaSeguinte,
        Diferenca,
        FirstCause,
        NaoExplicado = FirstCause + ReconciliationCauseCount,
        ColumnCount
    };
    static_assert(ColumnCount == 1 + ReconciliationColumns::Count);

    explicit ReconciliationModel(QObject* parent = nullptr);

    void setDays(QList<ReconciliationDay> days);
    const QList<ReconciliationDay>& days() const { return m_days; }
    const ReconciliationDay& total() const { return m_total; }

    // The cause a column shows, if any.
    static std::optional<ReconciliationCause> causeOf(int column);
    // The day of a row; invalid on the total line.
    QDate dayOf(int row) const;
    bool isTotal(int row) const { return row == m_days.size(); }
    // The amount a cell shows (0 for the date column and the total line's balances).
    double amount(int row, int column) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // The headings in the session's language (after a language change, the view asks again).
    static QString heading(int column);

private:
    const ReconciliationDay& line(int row) const;

    QList<ReconciliationDay> m_days;
    ReconciliationDay m_total;
};

} // namespace talus::reports
