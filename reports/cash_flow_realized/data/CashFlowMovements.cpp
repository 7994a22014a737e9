#include "reports/cash_flow_realized/data/CashFlowMovements.h"

#include "platform/db/DatabaseError.h"
#include "reports/cash_flow_realized/data/MovementPositions.h"

namespace talus::reports {

namespace {

// Kinds of row of Q_MovimentosQuinzena (its column tipo_linha).
enum RowKind : qint64
{
    SettledNumber = 0,
    BankMovementRow = 1,
    NetSourceAmount = 2,
    SpeciesSign = 3,
    HistoryCounts = 4,
    SettlementAmount = 5,
    ChosenCompany = 6,
};

// Columns of Q_MovimentosQuinzena.
enum Column : int
{
    TipoLinha,
    Sequencial,
    Origem,
    CodigoEmpenho,
    Data,
    Valor,
    Especie,
    Historico,
    Marca,
    Empresa,
    EspecieEscolhida,
    ColumnCount
};

} // namespace

int CashFlowMovements::Texts::id(QByteArrayView utf8)
{
    const std::string_view text(utf8.data(), size_t(utf8.size()));
    if (m_lastId >= 0 && text == m_last)
        return m_lastId;
    auto found = m_ids.find(text);
    if (found == m_ids.end()) {
        found = m_ids.emplace(std::string(text), int(m_texts.size())).first;
        m_texts.push_back(QString::fromUtf8(utf8));
    }
    m_last = text;
    m_lastId = found->second;
    return m_lastId;
}

QList<CashFlowNetAmount> CashFlowMovements::read(db::Query& query,
                                                 const CashFlowParameters& parameters,
                                                 const QDate& inicio, const QDate& fim)
{
    CashFlowMovements movements;
    const auto take = [&movements](const db::StreamRow& row) { movements.take(row); };
    CashFlowQueries::streamMovimentos(query, parameters, inicio, fim, take);
    const MovementPositions positions(movements.bankNumbers());
    // Bank movements come only from SQLite's version: what settled them is read along their
    // range of numbers, as Movimentos reads it.
    if (!positions.isEmpty()) {
        // About one settlement per movement: room made once instead of growing the lists
        // (each growth copies tens of thousands of rows).
        movements.m_settlements.reserve(positions.count());
        movements.m_settledNumbers.reserve(positions.count());
        const bool estreita =
            positions.highest() - positions.lowest() < 2 * qint64(positions.count());
        CashFlowQueries::streamLiquidacoes(query, parameters, inicio, fim, positions.lowest(),
                                           positions.highest(), estreita, take);
    }
    return movements.amounts(positions);
}

QList<qint64> CashFlowMovements::bankNumbers() const
{
    QList<qint64> numbers;
    numbers.reserve(m_bankMovements.size());
    for (const BankMovement& movement : m_bankMovements)
        numbers.append(movement.sequencial);
    return numbers;
}

void CashFlowMovements::take(const db::StreamRow& row)
{
    if (row.columnCount() != ColumnCount)
        throw db::DatabaseError(QStringLiteral("Q_MovimentosQuinzena returned %1 columns, not %2")
                                    .arg(row.columnCount())
                                    .arg(int(ColumnCount)));
    switch (row.asInteger(TipoLinha)) {
    case SettledNumber:
        m_settledNumbers.append(row.asInteger(Sequencial));
        break;
    case BankMovementRow:
        m_bankMovements.append(
            {row.asInteger(Sequencial), keyOf(row), row.asFloat(Valor), row.asInteger(Especie),
             !row.isNull(Historico), row.asInteger(Historico), row.asInteger(Marca) == 1,
             !row.isNull(Empresa), row.asInteger(Empresa), row.asInteger(EspecieEscolhida) == 1});
        break;
    case ChosenCompany:
        m_chosenCompanies.insert(row.asInteger(Sequencial));
        break;
    case SettlementAmount:
        // The date is its movement's, taken when the movements are all known.
        m_settlements.append({row.asInteger(Sequencial), keyOf(row, -1), row.asFloat(Valor)});
        break;
    case NetSourceAmount:
        add(keyOf(row), row.asFloat(Valor));
        break;
    case SpeciesSign:
        m_speciesSign.insert(row.asInteger(Sequencial), int(row.asInteger(Valor)));
        break;
    case HistoryCounts:
        // Empty (a flag unknown) does not count, as the condition it stands for is not true.
        m_historyCounts.insert(row.asInteger(Sequencial),
                               !row.isNull(Marca) && row.asInteger(Marca) == 1);
        break;
    default:
        throw db::DatabaseError(QStringLiteral("Q_MovimentosQuinzena returned a row of kind %1")
                                    .arg(row.asInteger(TipoLinha)));
    }
}

CashFlowMovements::Key CashFlowMovements::keyOf(const db::StreamRow& row)
{
    return keyOf(row, m_datas.id(row.asUtf8(Data)));
}

CashFlowMovements::Key CashFlowMovements::keyOf(const db::StreamRow& row, int data)
{
    return {m_origens.id(row.asUtf8(Origem)), !row.isNull(CodigoEmpenho),
            row.asInteger(CodigoEmpenho), data};
}

void CashFlowMovements::add(const Key& key, double valor)
{
    auto found = m_sums.find(key);
    if (found == m_sums.end()) {
        m_sums.insert(key, valor);
        m_order.append(key);
    } else {
        *found += valor;
    }
}

// Of a positive amount, of the companies and species chosen, joined to its history and
// species, and a counter-entry or a history that lets a movement without one count (whether
// something settled it is asked apart).
bool CashFlowMovements::isStatementLine(const BankMovement& movement) const
{
    if (!(movement.valor > 0) || !movement.comEmpresa ||
        !m_chosenCompanies.contains(movement.empresa) || !movement.especieEscolhida ||
        !movement.comHistorico)
        return false;
    const auto history = m_historyCounts.constFind(movement.historico);
    if (history == m_historyCounts.cend() || !m_speciesSign.contains(movement.especie))
        return false;
    return !movement.semContrapartida || *history;
}

// The window's bank movements that something settled, by their place among those read.
std::vector<bool> CashFlowMovements::settledMovements(const MovementPositions& positions) const
{
    std::vector<bool> settled(size_t(m_bankMovements.size()), false);
    for (const qint64 number : std::as_const(m_settledNumbers)) {
        if (const int at = positions.find(number); at >= 0)
            settled[size_t(at)] = true;
    }
    return settled;
}

void CashFlowMovements::addStatementLines(const std::vector<bool>& settled)
{
    for (int i = 0; i < m_bankMovements.size(); ++i) {
        const BankMovement& movement = m_bankMovements.at(i);
        if (!settled[size_t(i)] && isStatementLine(movement))
            add(movement.key, m_speciesSign.value(movement.especie) * movement.valor);
    }
}

// A settlement counts on the date and in the kind of its movement, when that is of the
// window, of a known species and of the species chosen.
void CashFlowMovements::addSettlements(const MovementPositions& positions)
{
    for (const Settlement& settlement : std::as_const(m_settlements)) {
        const int at = positions.find(settlement.sequencial);
        if (at < 0 || !m_bankMovements.at(at).especieEscolhida)
            continue;
        const BankMovement& movement = m_bankMovements.at(at);
        const auto sign = m_speciesSign.constFind(movement.especie);
        if (sign == m_speciesSign.cend())
            continue;
        Key key = settlement.key;
        key.data = movement.key.data;
        add(key, *sign * settlement.valor);
    }
}

QList<CashFlowNetAmount> CashFlowMovements::amounts(const MovementPositions& positions)
{
    addStatementLines(settledMovements(positions));
    addSettlements(positions);
    QList<CashFlowNetAmount> amounts;
    amounts.reserve(m_order.size());
    for (const Key& key : std::as_const(m_order))
        amounts.append({m_origens.text(key.origem), key.comEmpenho, key.codigoEmpenho,
                        m_datas.text(key.data), m_sums.value(key)});
    return amounts;
}

} // namespace talus::reports
