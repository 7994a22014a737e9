#pragma once

#include "reports/cash_flow_realized/data/CashFlowQueries.h"

#include <QCommandLineOption>
#include <QList>

#include <optional>

class QCommandLineParser;

namespace talus::host {

// The options of talus_report_query that pick one amount of the report and list the
// movements behind it (--detalhe) instead of printing the statements' rows.
class ReportDetailOptions
{
public:
    ReportDetailOptions();
    QList<QCommandLineOption> options() const;
    // The cell asked for (nothing without --detalhe); false with error set for a bad option.
    // The fortnight comes from --quinzena, which --detalhe needs. With --banco, banco is the
    // account number of the balance block's line (empty: the block's total line) and the cell
    // gives only the fortnight and the day column.
    bool read(const QCommandLineParser& parser, const std::optional<int>& quinzena,
              std::optional<reports::CashFlowCell>& cell, std::optional<QString>& banco,
              QString& error) const;

private:
    QCommandLineOption m_detalhe;
    QCommandLineOption m_dia;
    QCommandLineOption m_tipo;
    QCommandLineOption m_origem;
    QCommandLineOption m_grupo;
    QCommandLineOption m_item;
    QCommandLineOption m_saldoFinal;
    QCommandLineOption m_banco;
    QCommandLineOption m_conta;
};

} // namespace talus::host
