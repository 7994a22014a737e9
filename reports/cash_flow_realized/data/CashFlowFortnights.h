#pragma once

#include "platform/db/Query.h"
#include "reports/cash_flow_realized/data/CashFlowLines.h"
#include "reports/cash_flow_realized/data/CashFlowQueries.h"
#include "reports/cash_flow_realized/data/CashFlowReadAhead.h"
#include "reports/cash_flow_realized/data/CashFlowTable.h"

#include <functional>
#include <memory>

namespace talus::reports {

// The report's rows made fortnight by fortnight: each fortnight's rows come from the movements
// of that fortnight only (CashFlowMovements), laid out by CashFlowLines, and are added to the
// table as the report reads on, so the first page waits for one fortnight's work. The rows
// are those Q_RelatorioQuinzena returns for each fortnight. With balances, a fortnight that
// has rows also gets its bank block (Q_Saldo) and final balance line. The fortnights after
// the first are read ahead on second connections (CashFlowReadAhead) that read as the
// session does: its user, role and chosen companies (key 1 of CLAUSULA_IN, recorded before
// open()).
class CashFlowFortnights
{
public:
    CashFlowFortnights() = default;
    ~CashFlowFortnights();
    CashFlowFortnights(const CashFlowFortnights&) = delete;
    CashFlowFortnights& operator=(const CashFlowFortnights&) = delete;

    enum class Balances
    {
        Skip,
        Read
    };
    // Called after each fortnight was read, with its number and the period's fortnight count.
    using Progress = std::function<void(int quinzena, int count)>;

    void setProgress(Progress progress) { m_progress = std::move(progress); }
    // Opens the table on the fortnights up to the first that has rows (all of them when none
    // has): the table is empty only when the whole period is.
    void open(CashFlowTable& table, const CashFlowParameters& parameters,
              Balances balances = Balances::Skip,
              const QString& databaseName = QStringLiteral("Data_Base"));
    // Adds the rows of the next fortnights up to one that has rows; false when every
    // fortnight had been read.
    bool fetchMore();
    void fetchAll();
    bool complete() const { return m_next >= m_count; }
    // Stops reading ahead (the readers' statements interrupted); the table keeps its rows.
    void close();

private:
    bool readNext();
    void startReadAhead(const QString& databaseName);

    CashFlowTable* m_table = nullptr;
    db::Query m_movements;
    db::Query m_saldo;
    CashFlowParameters m_parameters;
    Balances m_balances = Balances::Skip;
    std::unique_ptr<CashFlowLines> m_lines;
    std::unique_ptr<CashFlowReadAhead> m_readAhead;
    int m_next = 0;
    int m_count = 0;
    Progress m_progress;
};

} // namespace talus::reports
