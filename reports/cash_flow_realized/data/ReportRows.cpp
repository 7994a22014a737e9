/*
 * Turns the records of a query into ReportRow values. The constructor looks up each column's index
 * by name once, and at() then reads by index, taking the fortnight and the days through
 * quinzenaAt() and dayAt(). A negative index marks a column the query lacks; it reads as a null
 * text, 0 or an empty day instead of failing.
 */
#include "reports/cash_flow_realized/data/ReportRows.h"

#include "platform/db/Query.h"

namespace talus::reports {

ReportRows::ReportRows(const db::Query& query)
    : m_query(query), m_quinzena(query.fieldIndex(QStringLiteral("quinzena"))),
      m_descricaoTipo(query.fieldIndex(QStringLiteral("descricao_tipo"))),
      m_origem(query.fieldIndex(QStringLiteral("origem"))),
      m_codigoGrupo(query.fieldIndex(QStringLiteral("codigo_grupo_empenho"))),
      m_descricaoGrupo(query.fieldIndex(QStringLiteral("descricao_grupo"))),
      m_codigoEmpenho(query.fieldIndex(QStringLiteral("codigo_empenho"))),
      m_descricao(query.fieldIndex(QStringLiteral("descricao"))),
      m_total(query.fieldIndex(QStringLiteral("total")))
{
    for (int k = 1; k <= CashFlowCalendar::Days; ++k)
        m_dias[size_t(k - 1)] = query.fieldIndex(QStringLiteral("data_%1").arg(k));
}

int ReportRows::count() const
{
    // A query that is not active counts as having no rows.
    return m_query.active() ? m_query.recordCount() : 0;
}

int ReportRows::quinzenaAt(int row) const
{
    return m_quinzena < 0 ? 0 : m_query.valueAt(row, m_quinzena).toInt();
}

std::optional<double> ReportRows::dayAt(int row, int day) const
{
    // Days count from 1 and the array from 0, so day must be 1 to 15; a day of 0 would wrap to a
    // huge index.
    const int column = m_dias[size_t(day - 1)];
    if (column < 0)
        return std::nullopt;
    const QVariant value = m_query.valueAt(row, column);
    if (value.isNull())
        return std::nullopt;
    return value.toDouble();
}

ReportRow ReportRows::at(int row) const
{
    const auto text = [&](int column) {
        return column < 0 ? QString() : m_query.valueAt(row, column).toString();
    };
    const auto code = [&](int column) {
        return column < 0 ? qint64(0) : m_query.valueAt(row, column).toLongLong();
    };
    ReportRow r;
    r.quinzena = quinzenaAt(row);
    r.descricaoTipo = text(m_descricaoTipo);
    r.origem = text(m_origem);
    r.codigoGrupo = code(m_codigoGrupo);
    r.descricaoGrupo = text(m_descricaoGrupo);
    r.codigoEmpenho = code(m_codigoEmpenho);
    r.descricao = text(m_descricao);
    for (int k = 1; k <= CashFlowCalendar::Days; ++k)
        r.dias[size_t(k - 1)] = dayAt(row, k);
    r.total = m_total < 0 ? 0 : m_query.valueAt(row, m_total).toDouble();
    return r;
}

} // namespace talus::reports
