#pragma once

#include "reports/cash_flow_realized/CashFlowCalendar.h"

#include <QString>

#include <array>
#include <optional>

namespace talus::reports {

// The fifteen day columns of a line; an empty one prints blank.
using DayAmounts = std::array<std::optional<double>, CashFlowCalendar::Days>;

// One line of the report's rows: an item of a group of an origin of a kind, in a fortnight.
struct ReportRow
{
    int quinzena = 0;
    std::optional<qint64> ordem; // the kind's order; none for a kind outside the catalogue's
    QString descricaoTipo;       // the kind; a null text when the group's kind is unknown
    QString origem;
    qint64 codigoGrupo = 0;
    QString descricaoGrupo;
    qint64 codigoEmpenho = 0;
    QString descricao;
    DayAmounts dias;
    double total = 0;
};

// One account line of a fortnight's bank block: its balance on each day.
struct BalanceRow
{
    int quinzena = 0;
    QString numeroConta;
    QString descricao;
    DayAmounts dias;
    double total = 0; // the opening balance of the fortnight's first day
};

// The fortnight's final balance line: report rows plus balances, day by day.
struct FinalBalanceRow
{
    int quinzena = 0;
    DayAmounts dias;
    double total = 0; // the final balance of the last day in the period
};

} // namespace talus::reports
