#pragma once

#include "host/ReportQueryOptions.h"
#include "reports/cash_flow_realized/reconciliation/CashFlowReconciliation.h"

#include <QList>

class QTextStream;

namespace talus::host {

// talus_report_query --conciliacao: a run of the report for the options' period and companies
// (checked as the form checks them), then its reconciliation as CSV on "Data_Base".
class ReconciliationCsv
{
public:
    // Raises app::Error when the run refuses the request, DatabaseError for what the database
    // rejects.
    static void write(const ReportQueryOptions& options, const ReconciliationRequest& request,
                      QTextStream& out);

    // One line per day: data, saldo_final, saldo_abertura_seguinte, diferenca, the causes'
    // keys, nao_explicado; ISO dates, amounts with a point and two decimals.
    static void writeDays(const QList<reports::ReconciliationDay>& days, QTextStream& out);
    // A cause's rows: data, conta, documento, historico, valor (exact, so that the rows add up
    // to the day's figure), motivo.
    static void writeItems(const QList<reports::ReconciliationItem>& items, QTextStream& out);
};

} // namespace talus::host
