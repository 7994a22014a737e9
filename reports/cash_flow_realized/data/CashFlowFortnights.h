#pragma once

#include "platform/db/Query.h"
#include "reports/cash_flow_realized/data/CashFlowLines.h"
#include "reports/cash_flow_realized/data/CashFlowQueries.h"

#include <functional>
#include <memory>

namespace talus::reports {

// Q_Relatorio made fortnight by fortnight: each fortnight's rows come from the movements of
// that fortnight only (CashFlowMovements), laid out by CashFlowLines, and are appended to
// Q_Relatorio as the report reads on, so the first page waits for one fortnight's work.
// The rows are those Q_RelatorioQuinzena returns for each fortnight.
class CashFlowFortnights
{
public:
    // Called after each fortnight was read, with its number and the period's fortnight count.
    using Progress = std::function<void(int quinzena, int count)>;

    void setProgress(Progress progress) { m_progress = std::move(progress); }
    // Opens Q_Relatorio on the fortnights up to the first that has rows (all of them when
    // none has): Q_Relatorio is empty only when the whole period is.
    void open(db::Query& Q_Relatorio, const CashFlowParameters& parameters);
    // Appends the rows of the next fortnights up to one that has rows; false when every
    // fortnight had been read.
    bool fetchMore();
    void fetchAll();
    bool complete() const { return m_next >= m_count; }

private:
    bool readNext();

    db::Query* m_target = nullptr;
    db::Query m_movements;
    CashFlowParameters m_parameters;
    std::unique_ptr<CashFlowLines> m_lines;
    int m_next = 0;
    int m_count = 0;
    Progress m_progress;
};

} // namespace talus::reports
