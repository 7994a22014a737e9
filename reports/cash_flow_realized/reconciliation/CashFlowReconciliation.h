#pragma once

#include "platform/db/RowCache.h"
#include "reports/cash_flow_realized/reconciliation/ReconciliationCause.h"

#include <QDate>
#include <QList>
#include <QString>

#include <array>
#include <functional>
#include <vector>

namespace talus::reports {

class CashFlowRun;

// One day of the reconciliation: the report's final balance, the bank block's opening balance
// of the next day (the same accounts, converted as the block converts them) and the
// difference split into its causes.
struct ReconciliationDay
{
    QDate data; // invalid on the period's total line
    double saldoFinal = 0;
    double saldoAberturaSeguinte = 0;
    std::array<double, ReconciliationCauseCount> causas{};

    double diferenca() const { return saldoAberturaSeguinte - saldoFinal; }
    double cause(ReconciliationCause c) const { return causas[size_t(ReconciliationCauses::index(c))]; }
    double explicado() const;
    // What the causes leave of the difference; zero (to the cent) when they account for it.
    double naoExplicado() const { return diferenca() - explicado(); }
    // The unexplained rest is at least a cent.
    bool hasUnexplained() const;
};

// One row a cause adds up: a movement or a settlement row, a line of the report, or an
// account's balance between two days; why it is there in motivo.
struct ReconciliationItem
{
    ReconciliationCause causa = ReconciliationCause::AposDataBase;
    QDate data;
    QString conta;     // number and name as the bank block prints them
    QString documento; // the movement's or the title's
    QString historico;
    double valor = 0; // what it adds to the cause
    QString motivo;
};

// Why the report's "Saldo Final" of a day is not the next day's opening balance, cause by
// cause, each computed from its own rows: the bank movements of the period and what settled
// them, classified by the report's own tests (base date, companies, local company, species,
// items, the bank block's accounts), and the block's accounts' stored balances and index values.
// What the causes do not account for is left as "Não explicado", so a cause missed shows.
class CashFlowReconciliation
{
public:
    // Told after each fortnight of the movements read: done of count.
    using Progress = std::function<void(int done, int count)>;

    // One line per day of the run's period (every fortnight of the run read first). Database
    // errors propagate.
    static QList<ReconciliationDay> days(CashFlowRun& run, const Progress& progress = {});
    // The period's total line of days.
    static ReconciliationDay total(const QList<ReconciliationDay>& days);

    // The rows cause adds up on day (invalid: every day of the period), by date; their sum is
    // the cause's amount of that day (or of the period).
    static QList<ReconciliationItem> items(CashFlowRun& run, ReconciliationCause cause,
                                           const QDate& day);
    // The rows as the movement list shows them: data, conta, documento, historico, valor,
    // motivo.
    static QList<db::Column> itemColumns();
    static std::vector<QVariantList> itemRows(const QList<ReconciliationItem>& items);
};

} // namespace talus::reports
