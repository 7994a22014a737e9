#pragma once

#include "reports/cash_flow_realized/CashFlowCalendar.h"

#include "platform/db/Dialect.h"
#include "platform/db/Query.h"
#include "reports/cash_flow_realized/data/CashFlowMovements.h"
#include "reports/cash_flow_realized/data/ReportRows.h"

#include <QDate>
#include <QList>
#include <QMultiHash>

#include <optional>

namespace talus::reports {

// The report's rows of a fortnight (those Q_RelatorioQuinzena returns, in its order) made
// from the fortnight's net amounts: each amount classified by item and group and spread
// over the fortnight's fifteen day columns. An amount without item takes code 1000000 and,
// as its value, the running sum of the earlier ones of the period, which carries over from
// one fortnight to the next: fortnights must be built in order, each once.
class CashFlowLines
{
public:
    CashFlowLines(db::Dialect dialect, const QDate& dataInicial);

    // Takes the items and groups of the open Q_Catalogo.
    void setCatalogue(db::Query& Q_Catalogo);
    QList<ReportRow> build(int quinzena, const QList<CashFlowNetAmount>& amounts);

private:
    struct Item
    {
        QString descricao;
        qint64 codigoGrupo = 0;
        QString descricaoGrupo;
        std::optional<qint64> ordem;
        QString descricaoTipo; // null text when the group's kind is none of the known
    };
    struct Line
    {
        qint64 codigoEmpenho = 0;
        Item item;
        QString origem;
        DayAmounts dias;
    };

    QList<CashFlowNetAmount> withRunningSums(const QList<CashFlowNetAmount>& amounts);
    void addToLines(QList<Line>& lines, int quinzena, const CashFlowNetAmount& amount) const;
    void sortLines(QList<Line>& lines) const;
    static ReportRow row(int quinzena, const Line& line);

    db::Dialect m_dialect;
    QDate m_dataInicial;
    QMultiHash<qint64, Item> m_catalogue;
    double m_semEmpenho = 0; // the amounts without item of the fortnights built so far
};

} // namespace talus::reports
