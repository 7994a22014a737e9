#pragma once

#include "reports/cash_flow_realized/data/CashFlowQueries.h"

#include <QDate>
#include <QString>
#include <QVariant>

#include <optional>

namespace talus::report {
class Report;
}

namespace talus::reports {

class ReportRowsPipeline;
class BalanceRowsPipeline;

// What a double-click on an amount of the report lists: the movements behind a cell, or what a
// balance of the bank block is made of.
struct DrillTarget
{
    enum class Kind
    {
        Movements, // Q_Detalhe of cell
        Account    // Q_DetalheConta of cell.quinzena and cell.dia
    };
    Kind kind = Kind::Movements;
    CashFlowCell cell;
    // Account: the account's line as printed; both empty for the block's total line.
    QString numeroConta;
    QString descricaoConta;
    QString caption; // where the amount is, for the window's title
};

// What a band of the report tags its texts with (PageItem::cell): the line, group or account
// it prints. Empty texts and zero codes stand for any.
struct DrillCell
{
    int quinzena = 0;
    QString descricaoTipo;     // the kind
    QString origem;            // the origin
    qint64 codigoGrupo = 0;    // the item group, or the first of a run of groups of one name
    qint64 codigoGrupoAte = 0; // the last group of that run
    qint64 codigoEmpenho = 0;  // the item
    QString descricaoGrupo;
    QString descricao; // the item's
    // A bank account's line of the bank block: its number and name as printed.
    bool conta = false;
    QString numeroConta;
    QString descricaoConta;
};

// Which amount of the report a printed text is: the report's bands tag their texts with the
// row, group or account they print (PageItem::cell), and an amount's element name tells its
// column. Apart from any window.
class CashFlowDrillDown
{
public:
    // Tags the bands of the report: item lines, the headers and footers of item group, origin
    // and kind, and the fortnight's close from the report's row being printed, bank lines from
    // the account being printed.
    static void tagBands(report::Report& report, const ReportRowsPipeline& rows,
                         const BalanceRowsPipeline& accounts);

    // The target of the amount printed by element with that tag, in a period from firstDay to
    // lastDay (invalid: no end) (a line's or a header's description: its fortnight total;
    // a balance line's total: the day it shows); nothing for texts that are no amount the
    // listing explains, nor for the empty days after the period's end.
    static std::optional<DrillTarget> target(const QString& element, const QVariant& cell,
                                             const QDate& firstDay, const QDate& lastDay = {});
};

} // namespace talus::reports

Q_DECLARE_METATYPE(talus::reports::DrillCell)
