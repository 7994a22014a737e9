#pragma once

#include "reports/cash_flow_realized/data/CashFlowQueries.h"
#include "reports/cash_flow_realized/reconciliation/ReconciliationCause.h"

#include <QCommandLineOption>
#include <QDate>
#include <QList>

#include <optional>

class QCommandLineParser;

namespace talus::host {

// What talus_report_query prints with --conciliacao: the reconciliation's lines, or with
// --detalhe the rows one cause adds up (on the day --dia names, or over the whole period).
struct ReconciliationRequest
{
    std::optional<reports::ReconciliationCause> causa; // set with --detalhe
    QDate dia;                                         // invalid: the whole period
};

// The options of talus_report_query that ask for the reconciliation instead of the
// statements' rows. They share --detalhe and --dia with the cell listing; --dia is a date here.
class ReconciliationOptions
{
public:
    ReconciliationOptions();
    QList<QCommandLineOption> options() const;
    // Whether --conciliacao was given.
    bool isSet(const QCommandLineParser& parser) const;
    // The request (nothing without --conciliacao); false with error set for an option that does
    // not go with it, an unknown cause or a day outside the period.
    bool read(const QCommandLineParser& parser, const reports::CashFlowParameters& period,
              std::optional<ReconciliationRequest>& request, QString& error) const;

private:
    QCommandLineOption m_conciliacao;
    QCommandLineOption m_causa;
};

} // namespace talus::host
