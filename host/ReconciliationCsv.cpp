/*
 * Runs the cash flow report for the given options and writes its reconciliation as CSV, with each
 * line going out through ReportQueryRunner. The options become a CashFlowRequest, the run is
 * started, and its result goes either to the writer of day lines or to the writer of one cause's
 * rows. Both writers work on finished lists and need no run of their own.
 */
#include "host/ReconciliationCsv.h"

#include "host/ReportQueryRunner.h"
#include "platform/app/Error.h"
#include "platform/numbers/NumberText.h"
#include "reports/cash_flow_realized/CashFlowRun.h"
#include "reports/cash_flow_realized/reconciliation/ReconciliationColumns.h"

#include <QStringList>

namespace talus::host {

namespace {
reports::CashFlowRequest requestOf(const ReportQueryOptions& options)
{
    const reports::CashFlowParameters& p = options.parameters;
    reports::CashFlowRequest request;
    request.localCompany = p.empresaLocal;
    request.companies = options.companies;
    request.species = p.especie;
    request.start = p.dataInicial;
    request.end = p.dataFinal;
    request.base = p.dataBase;
    return request;
}

// Always two decimals, so 1234.5 becomes "1234.50". The item rows use exactAmount instead, because
// rounded rows might not add up to the day's figure.
QString cents(double value)
{
    return QString::fromStdString(numbers::fixed(value, 2));
}
} // namespace

void ReconciliationCsv::write(const ReportQueryOptions& options,
                              const ReconciliationRequest& request, QTextStream& out)
{
    reports::CashFlowRun run(requestOf(options));
    // A refusal comes back as a value and is turned into an exception here, so the reconciliation
    // is computed only for a run that was accepted.
    if (const std::optional<reports::CashFlowRefusal> refused = run.start())
        throw app::Error(refused->message);
    if (request.causa)
        writeItems(reports::CashFlowReconciliation::items(run, *request.causa, request.dia), out);
    else
        writeDays(reports::CashFlowReconciliation::days(run), out);
}

void ReconciliationCsv::writeDays(const QList<reports::ReconciliationDay>& days, QTextStream& out)
{
    using Columns = reports::ReconciliationColumns;
    // Header and lines walk the same column indexes, from 0 to Count - 1, so a key always stands
    // above its own values. The date is not one of these columns and is put in front by hand in
    // both places.
    QStringList header{QStringLiteral("data")};
    for (int c = 0; c < Columns::Count; ++c)
        header << Columns::key(c);
    ReportQueryRunner::writeLine(header, out);
    for (const reports::ReconciliationDay& day : days) {
        QStringList fields{day.data.toString(Qt::ISODate)};
        for (int c = 0; c < Columns::Count; ++c)
            fields << cents(Columns::value(day, c));
        ReportQueryRunner::writeLine(fields, out);
    }
}

void ReconciliationCsv::writeItems(const QList<reports::ReconciliationItem>& items,
                                   QTextStream& out)
{
    // These names must stay in the order of the fields below. An empty list still gives this
    // header line.
    ReportQueryRunner::writeLine({QStringLiteral("data"), QStringLiteral("conta"),
                                  QStringLiteral("documento"), QStringLiteral("historico"),
                                  QStringLiteral("valor"), QStringLiteral("motivo")},
                                 out);
    for (const reports::ReconciliationItem& item : items)
        ReportQueryRunner::writeLine(
            {item.data.toString(Qt::ISODate), ReportQueryRunner::csvText(item.conta),
             ReportQueryRunner::csvText(item.documento), ReportQueryRunner::csvText(item.historico),
             ReportQueryRunner::exactAmount(item.valor), ReportQueryRunner::csvText(item.motivo)},
            out);
}

} // namespace talus::host
