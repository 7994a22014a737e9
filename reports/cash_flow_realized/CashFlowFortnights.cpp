/*
 * Loads the report's rows one fortnight at a time. The first is opened straight into the caller's
 * query, and later ones go through m_fortnight and are appended to it, so that query must outlive
 * this object's use.
 */
#include "reports/cash_flow_realized/CashFlowFortnights.h"

namespace talus::reports {

void CashFlowFortnights::open(db::Query& Q_Relatorio, const CashFlowParameters& parameters)
{
    m_target = &Q_Relatorio;
    m_parameters = parameters;
    m_fortnight.close();
    m_fortnight.setDatabaseName(Q_Relatorio.databaseName());
    m_fortnight.setSessionName(Q_Relatorio.sessionName());
    m_next = 0;
    m_count = CashFlowQueries::fortnightCount(parameters);
    readNext(Q_Relatorio);
    // Leading fortnights without rows are passed over, so the report starts on a row if the period
    // has one.
    while (Q_Relatorio.isEmpty() && fetchMore()) {
    }
}

bool CashFlowFortnights::fetchMore()
{
    if (!m_target || !m_target->active())
        return false;
    const int before = m_target->recordCount();
    // An empty fortnight leaves the count unchanged, so the loop reads on; true means that rows
    // were added.
    while (m_target->recordCount() == before) {
        if (!readNext(m_fortnight))
            return false;
        m_target->appendRowsOf(m_fortnight);
        m_fortnight.close();
    }
    return true;
}

void CashFlowFortnights::fetchAll()
{
    while (fetchMore()) {
    }
}

bool CashFlowFortnights::readNext(db::Query& into)
{
    if (complete())
        return false;
    const int quinzena = m_next++;
    CashFlowQueries::openRelatorioQuinzena(into, m_parameters, quinzena);
    if (m_progress)
        m_progress(quinzena, m_count);
    return true;
}

} // namespace talus::reports
