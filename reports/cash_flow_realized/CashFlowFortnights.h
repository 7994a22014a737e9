#pragma once

#include "platform/db/Query.h"
#include "reports/cash_flow_realized/CashFlowQueries.h"

#include <functional>

namespace talus::reports {

// Q_Relatorio read fortnight by fortnight: each fortnight's rows come from the movements of
// that fortnight only (Q_RelatorioQuinzena) and are appended to Q_Relatorio as the report
// reads on, so the first page waits for one fortnight's database work.
class CashFlowFortnights
{
public:
    // Called after each fortnight was read, with its number and the period's fortnight count.
    using Progress = std::function<void(int quinzena, int count)>;

    void setProgress(Progress progress) { m_progress = std::move(progress); }
    // Closes Q_Relatorio and opens it on the fortnights up to the first that has rows (all of
    // them when none has): Q_Relatorio is empty only when the whole period is.
    void open(db::Query& Q_Relatorio, const CashFlowParameters& parameters);
    // Appends the rows of the next fortnights up to one that has rows; false when every
    // fortnight had been read.
    bool fetchMore();
    void fetchAll();
    bool complete() const { return m_next >= m_count; }

private:
    bool readNext(db::Query& into);

    db::Query* m_target = nullptr;
    db::Query m_fortnight;
    CashFlowParameters m_parameters;
    int m_next = 0;
    int m_count = 0;
    Progress m_progress;
};

} // namespace talus::reports
