/*
 * Turns net amounts into the printed rows of a fortnight, doing in memory the grouping, ordering
 * and rounding of a statement. The catalogue has to be loaded first, since an amount whose code it
 * lacks produces no row. build() replaces the values of amounts without item by running sums,
 * gathers the amounts into lines with a cell per day, sorts the lines and rounds them into rows.
 * The running sum is the one thing that outlasts a call, so the result depends on the fortnights
 * built before.
 */
#include "reports/cash_flow_realized/data/CashFlowLines.h"

#include "reports/cash_flow_realized/CashFlowCalendar.h"

#include "platform/report/NumberFormat.h"

#include <QTime>

#include <algorithm>
#include <cmath>

namespace talus::reports {

namespace {

constexpr qint64 semEmpenho = 1000000; // the item code of amounts without item
constexpr int dayColumns = CashFlowCalendar::Days;

// Days from the start of the period to a date given as the database gives it (ISO text,
// perhaps with a time of day, which makes a fraction); NaN when it is no date.
double daysFrom(const QDate& start, const QString& data)
{
    // The first ten characters are the date and the eleventh a separator. From a start of
    // 2024-03-01, "2024-03-05" gives 4 and "2024-03-05 12:00:00" gives 4.5.
    const QDate date = QDate::fromString(data.left(10), Qt::ISODate);
    if (!date.isValid() || !start.isValid())
        return std::nan("");
    double days = double(start.daysTo(date));
    if (data.size() > 10) {
        const QString clock = data.mid(11);
        QTime time = QTime::fromString(clock, Qt::ISODateWithMs);
        if (!time.isValid())
            time = QTime::fromString(clock, Qt::ISODate);
        // A time that cannot be read makes the whole date invalid, and addToLines() then drops the
        // amount.
        if (!time.isValid())
            return std::nan("");
        days += time.msecsSinceStartOfDay() / 86400000.0;
    }
    return days;
}

// Amounts keep two decimals, half away from zero, as the statements round them.
double rounded(double value)
{
    return talus::report::roundHalfAway(value, 2) + 0.0; // + 0.0: no negative zero
}

} // namespace

CashFlowLines::CashFlowLines(db::Dialect dialect, const QDate& dataInicial)
    : m_dialect(dialect), m_dataInicial(dataInicial)
{
}

void CashFlowLines::setCatalogue(db::Query& Q_Catalogo)
{
    // A second call replaces the catalogue instead of adding to it.
    m_catalogue.clear();
    for (Q_Catalogo.first(); !Q_Catalogo.eof(); Q_Catalogo.next()) {
        Item item;
        item.descricao = Q_Catalogo.fieldByName(QStringLiteral("descricao")).asString();
        item.codigoGrupo =
            Q_Catalogo.fieldByName(QStringLiteral("codigo_grupo_empenho")).asInteger();
        item.descricaoGrupo = Q_Catalogo.fieldByName(QStringLiteral("descricao_grupo")).asString();
        const db::Field ordem = Q_Catalogo.fieldByName(QStringLiteral("ordem"));
        // A null order stays empty rather than becoming 0, because sortLines() places the two
        // differently.
        if (!ordem.isNull())
            item.ordem = ordem.asInteger();
        // Null text is kept apart from empty text, a difference addToLines() tests for.
        const db::Field tipo = Q_Catalogo.fieldByName(QStringLiteral("descricao_tipo"));
        if (!tipo.isNull())
            item.descricaoTipo = tipo.asString();
        // The hash may hold several items under one code; none replaces another.
        m_catalogue.insert(Q_Catalogo.fieldByName(QStringLiteral("codigo_empenho")).asInteger(),
                           item);
    }
}

QList<ReportRow> CashFlowLines::build(int quinzena, const QList<CashFlowNetAmount>& amounts)
{
    // Running sums come first, since they need all amounts of the fortnight, including those that
    // addToLines() drops.
    QList<Line> lines;
    for (const CashFlowNetAmount& amount : withRunningSums(amounts))
        addToLines(lines, quinzena, amount);
    sortLines(lines);
    QList<ReportRow> rows;
    rows.reserve(lines.size());
    for (const Line& line : std::as_const(lines))
        rows.append(row(quinzena, line));
    return rows;
}

// An amount without item counts, in place of its own value, the sum of those before it in
// the period, by date and origin.
QList<CashFlowNetAmount> CashFlowLines::withRunningSums(const QList<CashFlowNetAmount>& amounts)
{
    // The caller's list keeps its values, as the copy detaches when the loop below starts. The
    // pointers into it stay valid because nothing is added to or removed from it afterwards.
    QList<CashFlowNetAmount> result = amounts;
    QList<CashFlowNetAmount*> withoutItem;
    for (CashFlowNetAmount& amount : result) {
        if (!amount.comEmpenho)
            withoutItem.append(&amount);
    }
    // Sorts the pointers, not the amounts, so the result keeps its incoming order. ISO dates sort
    // by time when compared as text.
    std::sort(withoutItem.begin(), withoutItem.end(), [](const auto* a, const auto* b) {
        return a->data != b->data ? a->data < b->data : a->origem < b->origem;
    });
    for (CashFlowNetAmount* amount : std::as_const(withoutItem)) {
        // The own value must be saved before it is overwritten. From a sum of 0, amounts of 100,
        // 50 and 30 become 0, 100 and 150, and 180 carries over to the next fortnight.
        const double own = amount->valor;
        amount->valor = m_semEmpenho;
        m_semEmpenho += own;
    }
    return result;
}

void CashFlowLines::addToLines(QList<Line>& lines, int quinzena,
                               const CashFlowNetAmount& amount) const
{
    const double days = daysFrom(m_dataInicial, amount.data);
    // Fortnights count from 0: day 17 after the start gives trunc(17 / 15) = 1.
    if (std::isnan(days) || std::trunc(days / dayColumns) != quinzena)
        return;
    const qint64 code = amount.comEmpenho ? amount.codigoEmpenho : semEmpenho;
    // Day 17 in fortnight 1 gives column 2, the third cell. The column can be negative: for a date
    // three days before the start, trunc(-3 / 15) equals 0 and passes the test above, so the lower
    // bound below protects the cell index.
    const double column = days - double(quinzena) * dayColumns;
    // Equal keys lie next to each other in the hash, so the loop ends at the first other key. An
    // amount counts once under each item of its code.
    for (auto item = m_catalogue.constFind(code); item != m_catalogue.cend() && item.key() == code;
         ++item) {
        // Amounts share a line when all these fields agree, like a GROUP BY. The isNull()
        // comparison is needed because QString treats null and empty text as equal.
        auto line = std::find_if(lines.begin(), lines.end(), [&](const Line& l) {
            return l.codigoEmpenho == code && l.origem == amount.origem &&
                   l.item.descricao == item->descricao && l.item.codigoGrupo == item->codigoGrupo &&
                   l.item.descricaoGrupo == item->descricaoGrupo && l.item.ordem == item->ordem &&
                   l.item.descricaoTipo.isNull() == item->descricaoTipo.isNull() &&
                   l.item.descricaoTipo == item->descricaoTipo;
        });
        if (line == lines.end()) {
            // Appending may move the list's storage, so the iterator is taken again.
            lines.append(Line{code, *item, amount.origem, {}});
            line = lines.end() - 1;
        }
        // A date with a time of day matches no column.
        if (column == std::trunc(column) && column >= 0 && column < dayColumns) {
            // A cell stays empty until an amount reaches it; an amount of 0 turns it into a
            // printed zero, not a blank.
            std::optional<double>& cell = line->dias[size_t(column)];
            cell = cell.value_or(0) + amount.valor;
        }
    }
}

// ORDER BY ordem, origem, codigo_grupo_empenho, codigo_empenho; an empty order comes first
// on SQLite and last on PostgreSQL, as each sorts it.
void CashFlowLines::sortLines(QList<Line>& lines) const
{
    const bool emptyFirst = m_dialect == db::Dialect::SQLite;
    // The sort is stable because items sharing a code can tie on all keys; they then keep the
    // order in which they were added.
    std::stable_sort(lines.begin(), lines.end(), [emptyFirst](const Line& a, const Line& b) {
        // Reached when just one order is empty. With emptyFirst, a filled a returns false and goes
        // after b; otherwise it returns true and goes before.
        if (a.item.ordem.has_value() != b.item.ordem.has_value())
            return a.item.ordem.has_value() != emptyFirst;
        // Two empty orders compare equal, so both hold a value when they are dereferenced.
        if (a.item.ordem != b.item.ordem)
            return *a.item.ordem < *b.item.ordem;
        if (a.origem != b.origem)
            return a.origem < b.origem;
        if (a.item.codigoGrupo != b.item.codigoGrupo)
            return a.item.codigoGrupo < b.item.codigoGrupo;
        return a.codigoEmpenho < b.codigoEmpenho;
    });
}

ReportRow CashFlowLines::row(int quinzena, const Line& line)
{
    ReportRow row;
    row.quinzena = quinzena;
    row.ordem = line.item.ordem;
    row.descricaoTipo = line.item.descricaoTipo;
    row.origem = line.origem;
    row.codigoGrupo = line.item.codigoGrupo;
    row.descricaoGrupo = line.item.descricaoGrupo;
    row.codigoEmpenho = line.codigoEmpenho;
    row.descricao = line.item.descricao;
    double total = 0;
    // The total adds the unrounded cells and is rounded once at the end, so it can differ from the
    // sum of the printed ones: two cells of 0.004 each print 0.00, but their total prints 0.01.
    for (size_t k = 0; k < line.dias.size(); ++k) {
        if (const std::optional<double>& cell = line.dias[k])
            row.dias[k] = rounded(*cell);
        total += line.dias[k].value_or(0);
    }
    row.total = rounded(total);
    return row;
}

} // namespace talus::reports
