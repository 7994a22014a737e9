/*
 * Keeps the report's rows in one list, with a record per fortnight of where its rows lie and what
 * its balances are, and presents them as a query result. open() sets the period, appendRows() adds
 * a fortnight's rows, and setBalances() must follow it, since it needs those rows to work out the
 * final balance. toQuery() then copies the rows out through values() and value(), whose column
 * numbers must match the order in columns().
 */
#include "reports/cash_flow_realized/data/CashFlowTable.h"

#include "reports/cash_flow_realized/CashFlowCalendar.h"
#include "reports/cash_flow_realized/data/FinalBalance.h"

namespace talus::reports {

namespace {
// SQLite hands the bound dates back as the text they were bound as.
QMetaType::Type dateType(db::Dialect dialect)
{
    return dialect == db::Dialect::SQLite ? QMetaType::QString : QMetaType::QDate;
}
} // namespace

void CashFlowTable::open(db::Dialect dialect, const QDate& dataInicial, const QDate& dataFinal)
{
    // Emptied first, so rows of an earlier period do not mix with the new dates.
    close();
    m_dialect = dialect;
    m_dataInicial = dataInicial;
    m_dataFinal = dataFinal;
    m_open = true;
}

void CashFlowTable::close()
{
    m_open = false;
    m_rows.clear();
    m_fortnights.clear();
}

void CashFlowTable::appendRows(int quinzena, QList<ReportRow> rows)
{
    // A fortnight without rows gets no entry, so fortnights() leaves it out and setBalances()
    // ignores it.
    if (rows.isEmpty())
        return;
    Fortnight& fortnight = m_fortnights[quinzena];
    // Must be read before the insert below: with 10 rows held and 4 arriving, firstRow is 10 and
    // rowCount 4. A fortnight's rows have to come in one call, as a second would overwrite this
    // range.
    fortnight.firstRow = count();
    fortnight.rowCount = int(rows.size());
    fortnight.finalBalance.quinzena = quinzena;
    m_rows.insert(m_rows.end(), std::make_move_iterator(rows.begin()),
                  std::make_move_iterator(rows.end()));
}

void CashFlowTable::setBalances(int quinzena, QList<BalanceRow> accounts)
{
    auto found = m_fortnights.find(quinzena);
    if (found == m_fortnights.end())
        return;
    Fortnight& fortnight = found->second;
    fortnight.accounts = std::move(accounts);
    // Uses fortnight.accounts because the parameter has already been moved from.
    fortnight.finalBalance =
        FinalBalance::row(rowsOf(quinzena), fortnight.accounts,
                          CashFlowCalendar(m_dataInicial, m_dataFinal).daysInPeriod(quinzena));
    // Tells balances that were read and hold no account from balances never read; CashFlowSheet
    // leaves out the bank figures of the latter.
    fortnight.balancesRead = true;
}

// The span points into m_rows, so do not keep it across appendRows() or close().
std::span<const ReportRow> CashFlowTable::rowsOf(int quinzena) const
{
    const Fortnight* found = fortnight(quinzena);
    if (!found)
        return {};
    return std::span<const ReportRow>(m_rows).subspan(size_t(found->firstRow),
                                                      size_t(found->rowCount));
}

QList<int> CashFlowTable::fortnights() const
{
    QList<int> result;
    for (const auto& entry : m_fortnights)
        result.append(entry.first);
    return result;
}

// Null means the fortnight has no rows. The pointer is into m_fortnights and does not outlive
// close().
const CashFlowTable::Fortnight* CashFlowTable::fortnight(int quinzena) const
{
    const auto found = m_fortnights.find(quinzena);
    return found == m_fortnights.end() ? nullptr : &found->second;
}

// The order here must be that of the Column enum, because value() finds its field by position
// alone. A column added in one place has to be added in the other.
QList<db::Column> CashFlowTable::columns(db::Dialect dialect)
{
    QList<db::Column> columns{{QStringLiteral("quebra"), QMetaType::QString},
                              {QStringLiteral("ordem"), QMetaType::LongLong},
                              {QStringLiteral("descricao_tipo"), QMetaType::QString},
                              {QStringLiteral("origem"), QMetaType::QString},
                              {QStringLiteral("codigo_grupo_empenho"), QMetaType::LongLong},
                              {QStringLiteral("descricao_grupo"), QMetaType::QString},
                              {QStringLiteral("codigo_empenho"), QMetaType::LongLong},
                              {QStringLiteral("descricao"), QMetaType::QString},
                              {QStringLiteral("quinzena"), QMetaType::LongLong}};
    for (int k = 1; k <= CashFlowCalendar::Days; ++k)
        columns.append({QStringLiteral("data_%1").arg(k), QMetaType::Double});
    columns.append({QStringLiteral("total"), QMetaType::Double});
    columns.append({QStringLiteral("p_data_inicial"), dateType(dialect)});
    columns.append({QStringLiteral("p_data_final"), dateType(dialect)});
    return columns;
}

namespace {
// FirstDay is 9, so Total falls at 9 + Days and the names after it follow on. The remaining day
// columns have no names of their own.
enum Column
{
    Quebra,
    Ordem,
    DescricaoTipo,
    Origem,
    CodigoGrupo,
    DescricaoGrupo,
    CodigoEmpenho,
    Descricao,
    Quinzena,
    FirstDay,
    Total = FirstDay + CashFlowCalendar::Days,
    DataInicial,
    DataFinal,
    ColumnCount
};
} // namespace

QVariantList CashFlowTable::values(int row) const
{
    QVariantList values;
    values.reserve(ColumnCount);
    for (int column = 0; column < ColumnCount; ++column)
        values.append(value(row, column));
    return values;
}

QVariant CashFlowTable::value(int row, int column) const
{
    const ReportRow& r = at(row);
    switch (column) {
    case Quebra:
        return QStringLiteral("1 - Relatório");
    case Ordem:
        // A missing value becomes a null that still carries the column's type, unlike a plain
        // empty QVariant.
        return r.ordem ? QVariant(*r.ordem) : QVariant(QMetaType(QMetaType::LongLong));
    case DescricaoTipo:
        return r.descricaoTipo;
    case Origem:
        return r.origem;
    case CodigoGrupo:
        return r.codigoGrupo;
    case DescricaoGrupo:
        return r.descricaoGrupo;
    case CodigoEmpenho:
        return r.codigoEmpenho;
    case Descricao:
        return r.descricao;
    case Quinzena:
        return qint64(r.quinzena);
    case Total:
        return r.total;
    case DataInicial:
        return dateValue(m_dataInicial);
    case DataFinal:
        return dateValue(m_dataFinal);
    default:
        break;
    }
    // Column FirstDay reads dias[0] and column Total - 1 reads dias[Days - 1]; a day without an
    // amount gives a typed null.
    if (column > Quinzena && column < Total) {
        const std::optional<double>& cell = r.dias[size_t(column - FirstDay)];
        return cell ? QVariant(*cell) : QVariant(QMetaType(QMetaType::Double));
    }
    return {};
}

bool CashFlowTable::isPeriodColumn(int column)
{
    return column == DataInicial || column == DataFinal;
}

// Uses the same type choice as columns(), so the value matches its declared column: ISO text on
// SQLite, a date elsewhere, and a null of that type for an invalid date.
QVariant CashFlowTable::dateValue(const QDate& date) const
{
    const QMetaType::Type type = dateType(m_dialect);
    if (!date.isValid())
        return QVariant(QMetaType(type));
    return type == QMetaType::QString ? QVariant(date.toString(Qt::ISODate)) : QVariant(date);
}

void CashFlowTable::toQuery(db::Query& target) const
{
    QList<QVariantList> rows;
    rows.reserve(count());
    for (int row = 0; row < count(); ++row)
        rows.append(values(row));
    // The target's earlier result and SQL text are dropped before it is filled from memory.
    target.close();
    target.sql().clear();
    target.openRows(columns(m_dialect), std::move(rows));
}

} // namespace talus::reports
