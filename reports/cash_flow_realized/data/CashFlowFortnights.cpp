#include "reports/cash_flow_realized/data/CashFlowFortnights.h"

#include "platform/db/Database.h"
#include "reports/cash_flow_realized/CashFlowCalendar.h"
#include "reports/cash_flow_realized/data/BalanceLines.h"
#include "reports/cash_flow_realized/data/CashFlowMovements.h"

namespace talus::reports {

void CashFlowFortnights::open(CashFlowTable& table, const CashFlowParameters& parameters,
                              Balances balances, const QString& databaseName)
{
    m_table = &table;
    m_parameters = parameters;
    m_balances = balances;
    for (db::Query* query : {&m_movements, &m_saldo}) {
        query->close();
        query->setDatabaseName(databaseName);
    }
    m_next = 0;
    m_count = CashFlowCalendar(parameters.dataInicial, parameters.dataFinal).count();

    const db::Dialect dialect = m_movements.database().dialect();
    table.open(dialect, parameters.dataInicial, parameters.dataFinal);
    m_lines = std::make_unique<CashFlowLines>(dialect, parameters.dataInicial);
    db::Query Q_Catalogo(databaseName);
    CashFlowQueries::openCatalogo(Q_Catalogo);
    m_lines->setCatalogue(Q_Catalogo);
    while (table.isEmpty() && fetchMore()) {
    }
}

bool CashFlowFortnights::fetchMore()
{
    if (!m_table || !m_table->isOpen())
        return false;
    const int before = m_table->count();
    while (m_table->count() == before) {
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
    const CashFlowCalendar calendar(m_parameters.dataInicial, m_parameters.dataFinal);
    const auto [inicio, fim] = calendar.window(quinzena, m_parameters.dataBase);
    const QList<CashFlowNetAmount> amounts =
        CashFlowMovements::read(m_movements, m_parameters, inicio, fim);
    QList<ReportRow> rows = m_lines->build(quinzena, amounts);
    const bool printed = !rows.isEmpty();
    m_table->appendRows(quinzena, std::move(rows));
    // Only a fortnight that has rows prints its bank block.
    if (printed && m_balances == Balances::Read) {
        CashFlowQueries::openSaldo(m_saldo, m_parameters, quinzena);
        m_table->setBalances(quinzena,
                             BalanceLines::read(m_saldo, calendar.daysInPeriod(quinzena)));
        m_saldo.close();
    }
    if (m_progress)
        m_progress(quinzena, m_count);
    return true;
}

} // namespace talus::reports
