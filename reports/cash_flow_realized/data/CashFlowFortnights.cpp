/*
 * Reads a period fortnight by fortnight and appends the resulting rows and bank blocks to a table
 * owned by the caller. open() prepares the queries, catalogue and line builder, reads the first
 * fortnight itself and then may start readers for the rest. From there fetchMore() drives
 * readNext(), which takes data read ahead when there is any and otherwise queries directly.
 * Fortnights are consumed strictly in ascending order, because the line builder carries a running
 * sum from one to the next. The table must outlive the fetching, as just a pointer to it is kept.
 */
#include "reports/cash_flow_realized/data/CashFlowFortnights.h"

#include "platform/db/Database.h"
#include "reports/cash_flow_realized/CashFlowCalendar.h"
#include "reports/cash_flow_realized/data/BalanceLines.h"
#include "reports/cash_flow_realized/data/CashFlowMovements.h"
#include "session/SiblingSession.h"

namespace talus::reports {

CashFlowFortnights::~CashFlowFortnights()
{
    close();
}

void CashFlowFortnights::close()
{
    m_readAhead.reset();
}

void CashFlowFortnights::open(CashFlowTable& table, const CashFlowParameters& parameters,
                              Balances balances, const QString& databaseName)
{
    // Readers of an earlier run must stop before the parameters and the range change.
    close();
    m_table = &table;
    m_parameters = parameters;
    m_balances = balances;
    for (db::Query* query : {&m_movements, &m_saldo}) {
        query->close();
        query->setDatabaseName(databaseName);
    }
    m_next = 0;
    m_count = CashFlowCalendar(parameters.dataInicial, parameters.dataFinal).count();

    // Asked for after the database name is set, since the dialect comes from the query's own
    // database.
    const db::Dialect dialect = m_movements.database().dialect();
    table.open(dialect, parameters.dataInicial, parameters.dataFinal);
    // A new builder for each run, so its running sum starts at zero again.
    m_lines = std::make_unique<CashFlowLines>(dialect, parameters.dataInicial);
    db::Query Q_Catalogo(databaseName);
    CashFlowQueries::openCatalogo(Q_Catalogo);
    m_lines->setCatalogue(Q_Catalogo);
    // The first fortnight is read here at once, for the first page; the readers start after
    // it, so that they do not take the processor from it.
    readNext();
    startReadAhead(databaseName);
    while (table.isEmpty() && fetchMore()) {
    }
}

void CashFlowFortnights::startReadAhead(const QString& databaseName)
{
    // With no readers, readNext() runs its queries on this object's own connection.
    const int readers =
        CashFlowReadAhead::readersFor(m_movements.database().dialect() != db::Dialect::SQLite);
    if (readers == 0 || complete())
        return;
    // Captured here and copied into the function below, which stays usable after this method
    // returns.
    const session::SiblingSession rights = session::SiblingSession::capture(databaseName, {1});
    m_readAhead = std::make_unique<CashFlowReadAhead>(
        databaseName, m_parameters, m_balances == Balances::Read, m_next, m_count, readers,
        [rights](db::Database& sibling) { rights.apply(sibling); });
}

bool CashFlowFortnights::fetchMore()
{
    if (!m_table || !m_table->isOpen())
        return false;
    // Fortnights without rows leave the count unchanged, so the loop passes over them.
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
    const bool balances = m_balances == Balances::Read;
    std::optional<CashFlowFortnightData> data;
    if (m_readAhead)
        data = m_readAhead->take(quinzena);
    // Also the path for the first fortnight, which is read before any readers exist.
    if (!data)
        data = CashFlowFortnightData::read(m_movements, m_saldo, m_parameters, quinzena, balances);
    QList<ReportRow> rows = m_lines->build(quinzena, data->amounts);
    // Noted before the rows are moved into the table.
    const bool printed = !rows.isEmpty();
    m_table->appendRows(quinzena, std::move(rows));
    // Only a fortnight that has rows prints its bank block (rows carried from earlier
    // fortnights may print where none moved: its block is read here then).
    if (printed && balances) {
        if (!data->accounts)
            data->accounts = CashFlowFortnightData::readBalances(m_saldo, m_parameters, quinzena);
        m_table->setBalances(quinzena, std::move(*data->accounts));
    }
    if (complete())
        close();
    // Reported last, when the table already holds this fortnight.
    if (m_progress)
        m_progress(quinzena, m_count);
    return true;
}

} // namespace talus::reports
