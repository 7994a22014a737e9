/*
 * Links printed amounts back to the data behind them. As the report prints, callbacks set by
 * tagBands() build a DrillCell from the pipeline's current row or account; target() later joins
 * such a tag with the column told by the element's name and returns what to list, with a caption.
 * The tag says how narrow the selection is, the element which day or kind of line it is, and the
 * two must fit together for a target to come out. The callbacks hold both pipelines by reference,
 * so the pipelines must outlive them.
 */
#include "reports/cash_flow_realized/drilldown/CashFlowDrillDown.h"

#include "platform/app/FormatSettings.h"
#include "platform/report/Group.h"
#include "platform/report/Report.h"
#include "platform/report/ReportError.h"
#include "reports/cash_flow_realized/CashFlowCalendar.h"
#include "reports/cash_flow_realized/data/CashFlowPipelines.h"
#include "reports/cash_flow_realized/data/CashFlowTable.h"
#include "reports/cash_flow_realized/layout/CashFlowLayout.h"

#include <tuple>

namespace talus::reports {

namespace {
// Levels of a line's tag, outermost first.
enum Level
{
    // The numeric order matters: rowTag() compares levels with >=, so a deeper level also carries
    // the texts of those above it.
    Fortnight = 1,
    Kind = 2,
    Origin = 3,
    Group = 4,
    Item = 5
};

// The report breaks item groups on their description, so consecutive groups of one description
// (rows are in group code order) print as one: the codes of that run around the current row.
std::pair<qint64, qint64> groupRun(const CashFlowTable& rows, int current)
{
    const ReportRow& here = rows.at(current);
    // Compares the printed texts, not the codes, and stops at a change of fortnight, kind or
    // origin. With codes 10, 10 and 12 under one description, the run from any of the three rows
    // is 10 to 12.
    const auto sameGroup = [&](int row) {
        const ReportRow& other = rows.at(row);
        return other.quinzena == here.quinzena && other.descricaoTipo == here.descricaoTipo &&
               other.origem == here.origem && other.descricaoGrupo == here.descricaoGrupo;
    };
    int first = current;
    while (first > 0 && sameGroup(first - 1))
        --first;
    int last = current;
    while (last + 1 < rows.count() && sameGroup(last + 1))
        ++last;
    return {rows.at(first).codigoGrupo, rows.at(last).codigoGrupo};
}

QVariant rowTag(const ReportRowsPipeline& pipeline, int level)
{
    const int current = pipeline.current();
    // Without a current row the tag is an invalid variant, which target() turns away.
    if (current < 0)
        return {};
    const CashFlowTable& rows = pipeline.table();
    const ReportRow& row = rows.at(current);
    DrillCell tag;
    tag.quinzena = row.quinzena;
    if (level >= Kind)
        tag.descricaoTipo = row.descricaoTipo;
    if (level >= Origin)
        tag.origem = row.origem;
    if (level >= Group)
        tag.descricaoGrupo = row.descricaoGrupo;
    // Only the group level needs a range of codes, as its header or footer may stand for several
    // groups printed as one.
    if (level == Group)
        std::tie(tag.codigoGrupo, tag.codigoGrupoAte) = groupRun(rows, current);
    if (level >= Item) {
        // An item belongs to one group, so its own code is enough and codigoGrupoAte stays 0.
        tag.codigoGrupo = row.codigoGrupo;
        tag.codigoEmpenho = row.codigoEmpenho;
        tag.descricao = row.descricao;
    }
    return QVariant::fromValue(tag);
}

report::Group& groupOf(report::Report& report, QStringView name)
{
    // A group missing from the layout stops the tagging with an error that names it; otherwise its
    // amounts would silently have no listing.
    report::Group* found = report.findGroup(name);
    if (!found)
        throw report::ReportError(QStringLiteral("Report group '%1' not found").arg(name));
    return *found;
}

void tagGroup(report::Report& report, QStringView group, const ReportRowsPipeline& rows,
              int level, bool header)
{
    // The tag is worked out each time the callback runs, not now, so it follows the pipeline's
    // current row. level is copied because it is a local of this call.
    report::Group& found = groupOf(report, group);
    (header ? found.header() : found.footer()).setCellTag([&rows, level] {
        return rowTag(rows, level);
    });
}

using Role = CashFlowLayout::Role;
using Column = CashFlowLayout::Column;

// An amount element of the layout's day columns, or a line's description, which stands for
// the line's total.
std::optional<Column> columnOf(const QString& element)
{
    // Names are compared whole, so DESCRICAO does not catch DESCRICAO_GRUPO and the order of the
    // entries is free. Each of them gives day 0, which means the total.
    static const std::pair<QLatin1String, Role> descriptions[] = {
        {QLatin1String("DESCRICAO"), Role::Item},
        {QLatin1String("DESCRICAO_GRUPO"), Role::ItemGroup},
        {QLatin1String("DESCRICAO_GRUPO_Rodape"), Role::ItemGroup},
        {QLatin1String("ORIGEM"), Role::Origin},
        {QLatin1String("DESCRICAO_TIPO"), Role::Kind},
        {QLatin1String("ppLabelSaldoMovimento"), Role::NetMovement},
        {QLatin1String("ppLabelSaldoFinal"), Role::FinalBalance},
        {QLatin1String("ppLabelBanco"), Role::BankTotal},
        {QLatin1String("NUMERO_CONTA"), Role::Account},
        {QLatin1String("DESCRICAO_CONTA"), Role::Account},
    };
    for (const auto& [name, role] : descriptions) {
        if (element.compare(name, Qt::CaseInsensitive) == 0)
            return Column{role, 0};
    }
    // Other names are left to the layout; its caption elements are day headings, not amounts, and
    // are dropped.
    std::optional<Column> column = CashFlowLayout::dayColumnElement(element);
    if (column && column->role == Role::Caption)
        return std::nullopt;
    return column;
}

bool isBalance(Role role)
{
    // These roles show a balance at a point in time, so target() gives their total a single day
    // instead of the whole fortnight.
    return role == Role::Account || role == Role::BankTotal || role == Role::FinalBalance;
}

// An amount of the balance block: one account's line, or the block's total line.
DrillTarget accountTarget(Role role, const DrillCell& tag, int dia, const QString& when)
{
    DrillTarget target;
    target.kind = DrillTarget::Kind::Account;
    target.cell.quinzena = tag.quinzena;
    target.cell.dia = dia;
    QString where = QStringLiteral("Banco");
    // The total line leaves number and description empty, which is how the target tells it from
    // one account's line.
    if (role == Role::Account) {
        target.numeroConta = tag.numeroConta;
        target.descricaoConta = tag.descricaoConta;
        where += QStringLiteral(" / %1 %2").arg(target.numeroConta, target.descricaoConta);
    }
    target.caption = where + QStringLiteral(" - ") + when;
    return target;
}
} // namespace

void CashFlowDrillDown::tagBands(report::Report& report, const ReportRowsPipeline& rows,
                                 const BalanceRowsPipeline& accounts)
{
    // The detail band prints single items, so it gets the deepest tag.
    report.detail().setCellTag([&rows] { return rowTag(rows, Item); });
    // Headers and footers take the same tag: a description above and a sum below stand for the
    // same rows.
    for (const bool header : {true, false}) {
        tagGroup(report, u"ppGroupDESCRICAO_GRUPO", rows, Group, header);
        tagGroup(report, u"ppGroupORIGEM", rows, Origin, header);
        tagGroup(report, u"ppGroupDESCRICAO_TIPO", rows, Kind, header);
    }
    // The fortnight's close; the balance blocks inside take its tag, the accounts their own.
    tagGroup(report, u"ppGroupQUEBRA", rows, Fortnight, false);
    // The bank block is a report inside an element, so both the element and its child report must
    // exist before its detail band can be tagged.
    report::Element* bank = report.findElement(u"SR_SaldoBanco");
    if (!bank || !bank->childReport())
        throw report::ReportError(QStringLiteral("Report element 'SR_SaldoBanco' not found"));
    bank->childReport()->detail().setCellTag([&accounts]() -> QVariant {
        const BalanceRow* account = accounts.currentRow();
        if (!account)
            return {};
        DrillCell tag;
        tag.quinzena = account->quinzena;
        // Marks the tag as an account's; target() relies on it to keep account lines apart from
        // the block's total, which has a fortnight's tag.
        tag.conta = true;
        tag.numeroConta = account->numeroConta;
        tag.descricaoConta = account->descricao;
        return QVariant::fromValue(tag);
    });
}

std::optional<DrillTarget> CashFlowDrillDown::target(const QString& element, const QVariant& cell,
                                                     const QDate& firstDay, const QDate& lastDay)
{
    std::optional<Column> column = columnOf(element);
    // Both halves are needed: a known element without a DrillCell tag gives nothing, and neither
    // does a tagged text that is no amount.
    if (!column || !cell.canConvert<DrillCell>())
        return std::nullopt;
    const DrillCell tag = cell.value<DrillCell>();
    const int quinzena = tag.quinzena;
    const CashFlowCalendar calendar(firstDay, lastDay);
    // If the period ends on the fortnight's 10th day, day 12 gives no target, the final balance's
    // total becomes day 10, and an account's total becomes day 1.
    const int days = calendar.daysInPeriod(quinzena);
    if (column->day > days)
        return std::nullopt; // after the period's end: an empty cell
    // A balance line's total is one day's balance: the opening one of the fortnight's first
    // day, or the final one of its last day in the period.
    if (column->day == 0 && isBalance(column->role))
        column->day = column->role == Role::FinalBalance ? days : 1;
    const app::FormatSettings& format = app::FormatSettings::current();
    // Day 0 is still possible here for movement totals only, so their caption shows a range of
    // dates and the others one date.
    const QString when =
        column->day == 0 ? QStringLiteral("%1 a %2").arg(
                               format.dateToText(calendar.date(quinzena, 1)),
                               format.dateToText(calendar.date(quinzena, CashFlowCalendar::Days)))
                         : format.dateToText(calendar.date(quinzena, column->day));
    const Role role = column->role;
    // The order of these four checks sorts out the bank block: an account element with an account
    // tag is one account's line, an account tag on another element is nothing, a bank total needs
    // a tag that is not an account's, and an account element without an account tag is nothing.
    if (role == Role::Account && tag.conta)
        return accountTarget(role, tag, column->day, when);
    if (tag.conta)
        return std::nullopt;
    if (role == Role::BankTotal)
        return accountTarget(role, tag, column->day, when);
    if (role == Role::Account)
        return std::nullopt;
    DrillTarget target;
    CashFlowCell& c = target.cell;
    c.quinzena = quinzena;
    c.dia = column->day;
    c.saldos = role == Role::FinalBalance;
    // Net movement and final balance cover the whole fortnight, so the filters below stay empty,
    // which stands for any.
    const bool whole = c.saldos || role == Role::NetMovement;
    if (!whole) {
        c.descricaoTipo = tag.descricaoTipo;
        c.origem = tag.origem;
        c.codigoGrupo = tag.codigoGrupo;
        c.codigoEmpenho = tag.codigoEmpenho;
        c.codigoGrupoAte = tag.codigoGrupoAte;
    }
    // Builds captions such as kind / origin / group - date. Levels the tag does not carry are
    // empty and skipped, so a kind's line shows the kind alone.
    QStringList where;
    where << (c.saldos ? QStringLiteral("Saldo Final")
              : whole  ? QStringLiteral("Saldo Movimento")
                       : c.descricaoTipo);
    for (const QString& part : {tag.origem, tag.descricaoGrupo, tag.descricao}) {
        if (!whole && !part.isEmpty())
            where << part;
    }
    target.caption = where.join(QStringLiteral(" / ")) + QStringLiteral(" - ") + when;
    return target;
}

} // namespace talus::reports
