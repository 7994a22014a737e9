/*
 * Moves a cursor over numbered rows and answers the report engine's requests for field values. The
 * base class keeps the position and the lookup of names to columns, while the subclasses supply
 * row counts, columns and cells from a table or from a borrowed list of balances. Moving on,
 * reading a value and testing for the end go through eof(), which may bring in more rows before it
 * answers.
 */
#include "reports/cash_flow_realized/data/CashFlowPipelines.h"

#include "framework/QueryPipeline.h"
#include "platform/report/ReportError.h"
#include "reports/cash_flow_realized/CashFlowCalendar.h"
#include "reports/cash_flow_realized/data/CashFlowTable.h"

#include <algorithm>

namespace talus::reports {

void RowsPipeline::next()
{
    // Stops one past the last row, so repeated calls at the end do not run the position up.
    if (!eof())
        ++m_position;
}

bool RowsPipeline::prior()
{
    if (m_position == 0 || rowCount() == 0)
        return false;
    // Past the end the position equals the row count: with 5 rows, 5 goes back to 4, the last row,
    // and 3 goes to 2.
    m_position = std::min(m_position, rowCount()) - 1;
    return true;
}

bool RowsPipeline::eof() const
{
    // The count is asked again after each fetch, until it passes the position or nothing more
    // comes.
    while (m_position >= rowCount()) {
        if (!fetchMore())
            return true;
    }
    return false;
}

int RowsPipeline::current() const
{
    const int count = rowCount();
    return count == 0 ? -1 : std::min(m_position, count - 1);
}

int RowsPipeline::columnOf(const QString& field) const
{
    const auto found = m_columns.constFind(field);
    if (found != m_columns.constEnd())
        return *found;
    const QList<db::Column> all = columns();
    const auto named = std::find_if(all.begin(), all.end(), [&](const db::Column& column) {
        return column.name.compare(field, Qt::CaseInsensitive) == 0;
    });
    if (named == all.end())
        throw report::ReportError(
            QStringLiteral("Pipeline '%1' has no field '%2'").arg(m_name, field));
    const int column = int(named - all.begin());
    // Kept under the spelling asked for, so a column's place must not change while the pipeline
    // lives.
    m_columns.insert(field, column);
    return column;
}

QVariant RowsPipeline::value(const QString& field) const
{
    const int column = columnOf(field);
    if (eof())
        return {};
    return valueAt(m_position, column);
}

ReportRowsPipeline::ReportRowsPipeline(const QString& name, const CashFlowTable& table)
    : RowsPipeline(name), m_table(table)
{
}

int ReportRowsPipeline::rowCount() const
{
    return m_table.isOpen() ? m_table.count() : 0;
}

QList<db::Column> ReportRowsPipeline::columns() const
{
    return CashFlowTable::columns(db::Dialect::SQLite);
}

QVariant ReportRowsPipeline::valueAt(int row, int column) const
{
    // The period's dates print as dates, whatever type the dialect keeps them in.
    const QVariant value = m_table.value(row, column);
    return CashFlowTable::isPeriodColumn(column) ? framework::asDateValue(value) : value;
}

const ReportRow* ReportRowsPipeline::currentRow() const
{
    const int row = current();
    return row < 0 ? nullptr : &m_table.at(row);
}

void BalanceRowsPipeline::setRows(const QList<BalanceRow>* rows)
{
    m_rows = rows;
    // The old position belongs to the previous list.
    first();
}

const BalanceRow* BalanceRowsPipeline::currentRow() const
{
    const int row = current();
    return row < 0 ? nullptr : &m_rows->at(row);
}

QList<db::Column> BalanceRowsPipeline::columns() const
{
    QList<db::Column> columns{{QStringLiteral("numero_conta"), QMetaType::QString},
                              {QStringLiteral("descricao"), QMetaType::QString},
                              {QStringLiteral("quinzena"), QMetaType::LongLong}};
    for (int k = 1; k <= CashFlowCalendar::Days; ++k)
        columns.append({QStringLiteral("data_%1").arg(k), QMetaType::Double});
    columns.append({QStringLiteral("total"), QMetaType::Double});
    return columns;
}

QVariant BalanceRowsPipeline::valueAt(int row, int column) const
{
    const BalanceRow& r = m_rows->at(row);
    switch (column) {
    case 0:
        return r.numeroConta;
    case 1:
        return r.descricao;
    case 2:
        return qint64(r.quinzena);
    case 3 + CashFlowCalendar::Days:
        return r.total;
    default:
        break;
    }
    // Column 3 is data_1 and reads dias[0]; a day without an amount gives a null double, not 0.
    const std::optional<double>& cell = r.dias[size_t(column - 3)];
    return cell ? QVariant(*cell) : QVariant(QMetaType(QMetaType::Double));
}

} // namespace talus::reports
