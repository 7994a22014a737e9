#include "reports/cash_flow_realized/data/CashFlowFortnights.h"

#include "platform/db/Database.h"
#include "reports/cash_flow_realized/CashFlowCalendar.h"
#include "reports/cash_flow_realized/data/CashFlowMovements.h"

namespace talus::reports {

void CashFlowFortnights::open(db::Query& Q_Relatorio, const CashFlowParameters& parameters)
{
    m_target = &Q_Relatorio;
    m_parameters = parameters;
    m_movements.close();
    m_movements.setDatabaseName(Q_Relatorio.databaseName());
    m_movements.setSessionName(Q_Relatorio.sessionName());
    m_next = 0;
    m_count = CashFlowCalendar(parameters.dataInicial, parameters.dataFinal).count();

    const db::Dialect dialect = Q_Relatorio.database().dialect();
    m_lines =
        std::make_unique<CashFlowLines>(dialect, parameters.dataInicial, parameters.dataFinal);
    db::Query Q_Catalogo(Q_Relatorio.databaseName(), Q_Relatorio.sessionName());
    CashFlowQueries::openCatalogo(Q_Catalogo);
    m_lines->setCatalogue(Q_Catalogo);

    // The rows are made here, not by a statement of Q_Relatorio's own.
    Q_Relatorio.sql().clear();
    Q_Relatorio.openRows(CashFlowLines::columns(dialect), {});
    while (Q_Relatorio.isEmpty() && fetchMore()) {
    }
}

bool CashFlowFortnights::fetchMore()
{
    if (!m_target || !m_target->active())
        return false;
    const int before = m_target->recordCount();
    while (m_target->recordCount() == before) {
        if (!readNext())
            return false;
    }
    return true;
}

void CashFlowFortnights::fetchAll()
{
    while (fetchMore()) {
    }
}

bool CashFlowFortnights::readNext()
{
    if (complete())
        return false;
    const int quinzena = m_next++;
    const auto [inicio, fim] = CashFlowCalendar(m_parameters.dataInicial, m_parameters.dataFinal)
                                   .window(quinzena, m_parameters.dataBase);
    const QList<CashFlowNetAmount> amounts =
        CashFlowMovements::read(m_movements, m_parameters, inicio, fim);
    m_target->appendRows(m_lines->build(quinzena, amounts));
    if (m_progress)
        m_progress(quinzena, m_count);
    return true;
}

} // namespace talus::reports
