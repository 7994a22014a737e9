#pragma once

#include "host/ReconciliationOptions.h"
#include "reports/cash_flow_realized/data/CashFlowQueries.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace talus::host {

// What the person running talus_report_query asked for.
struct ReportQueryOptions
{
    QString database;      // SQLite file, or a connection string for a server
    int language = 1;      // of the messages: 1 Portuguese, 2 Spanish, 3 English
    QStringList companies; // company lines, recorded under key 1 as the form does
    reports::CashFlowParameters parameters;
    std::optional<int> quinzena; // also print Q_Saldo and Q_SaldoFinal for this fortnight
    QString only;                // print just this statement's rows (one plain CSV)
    // Print the movements behind this amount (Q_Detalhe) instead.
    std::optional<reports::CashFlowCell> detalhe;
    // With detalhe: what the bank block's line of this account number adds (Q_DetalheConta;
    // empty: the block's total line), for detalhe's fortnight and day column.
    std::optional<QString> banco;
    // --conciliacao: the reconciliation's lines (or a cause's rows) instead of all the above.
    std::optional<ReconciliationRequest> conciliacao;

    // Parses and checks the command line; on a bad option sets error (or the help text) and
    // returns false.
    static bool parse(const QStringList& arguments, ReportQueryOptions& options, QString& error);
};

// A date as ISO "yyyy-MM-dd" or as the system's short format "dd/MM/yyyy"; invalid otherwise.
QDate parseDateArgument(const QString& text);

} // namespace talus::host
