/*
 * Links a printed cell of the cash flow report to the movements or balances behind it. While the
 * report prints, tagBands() has the bands attach a tag taken from the current query row: eight
 * values for report rows, three for account lines. Later target() combines such a tag with the
 * element's name, which gives the line family and the day column, into a filter and a caption. The
 * order of values in a tag is the contract between the two halves, so a change in one needs the
 * same change in the other.
 */
#include "reports/cash_flow_realized/CashFlowDrillDown.h"

#include "platform/app/FormatSettings.h"
#include "platform/db/Query.h"
#include "platform/report/Group.h"
#include "platform/report/Report.h"
#include "platform/report/ReportError.h"

#include <QRegularExpression>

#include <algorithm>

namespace talus::reports {

namespace {
// Levels of a row tag, outermost first: [quinzena, tipo, origem, grupo, item, group
// description, item description, last group code].
enum Level
{
    // The numbers must rise from outer to inner, because rowTag() compares levels with >= to
    // decide which values to fill.
    Fortnight = 1,
    Kind = 2,
    Origin = 3,
    Group = 4,
    Item = 5
};

QString text(db::Query& query, int row, const char* name)
{
    return query.valueAt(row, query.fieldIndex(QString::fromLatin1(name))).toString();
}

// The report breaks item groups on their description, so consecutive groups of one description
// (rows are in group code order) print as one: the codes of that run around the current row.
std::pair<qint64, qint64> groupRun(db::Query& Q_Relatorio)
{
    // recNo() counts from 1, while valueAt() counts rows from 0.
    const int current = Q_Relatorio.recNo() - 1;
    const auto sameGroup = [&](int row) {
        // The outer levels are compared too: the same group description under another origin or
        // fortnight is printed as a separate group.
        for (const char* name : {"quinzena", "descricao_tipo", "origem", "descricao_grupo"}) {
            if (text(Q_Relatorio, row, name) != text(Q_Relatorio, current, name))
                return false;
        }
        return true;
    };
    // Widens from the current row both ways. With codes 10, 11, 12 described A, A, B and the
    // current row on 11, first stops at 10 and last at 11, giving {10, 11}.
    int first = current;
    while (first > 0 && sameGroup(first - 1))
        --first;
    int last = current;
    while (last + 1 < Q_Relatorio.recordCount() && sameGroup(last + 1))
        ++last;
    const int code = Q_Relatorio.fieldIndex(QStringLiteral("codigo_grupo_empenho"));
    return {Q_Relatorio.valueAt(first, code).toLongLong(),
            Q_Relatorio.valueAt(last, code).toLongLong()};
}

QVariant rowTag(db::Query& Q_Relatorio, int level)
{
    // Without a current row the tag is an invalid value, which target() reads as an empty list and
    // answers with no target.
    if (!Q_Relatorio.active() || Q_Relatorio.recNo() < 1)
        return {};
    const auto field = [&](const char* name) {
        return Q_Relatorio.fieldByName(QString::fromLatin1(name));
    };
    // All eight places exist at every level, and those deeper than the level stay empty or 0.
    // target() relies on the size to tell this tag from an account's.
    QVariantList tag{field("quinzena").asInteger(),
                     QString(),
                     QString(),
                     qint64(0),
                     qint64(0),
                     QString(),
                     QString(),
                     qint64(0)};
    if (level >= Kind)
        tag[1] = field("descricao_tipo").asString();
    if (level >= Origin)
        tag[2] = field("origem").asString();
    if (level >= Group)
        tag[5] = field("descricao_grupo").asString();
    // Just the group level gets a range of codes, since its printed line may cover several groups.
    // An item belongs to one group, so below it sets its own code and leaves the last code at 0.
    if (level == Group) {
        const auto [first, last] = groupRun(Q_Relatorio);
        tag[3] = first;
        tag[7] = last;
    }
    if (level >= Item) {
        tag[3] = field("codigo_grupo_empenho").asInteger();
        tag[4] = field("codigo_empenho").asInteger();
        tag[6] = field("descricao").asString();
    }
    return tag;
}

report::Group& groupOf(report::Report& report, QStringView name)
{
    report::Group* found = report.findGroup(name);
    // A layout without the group stops here with its name, rather than printing cells that lead
    // nowhere.
    if (!found)
        throw report::ReportError(QStringLiteral("Report group '%1' not found").arg(name));
    return *found;
}

void tagGroup(report::Report& report, QStringView group, db::Query& Q_Relatorio, int level,
              bool header)
{
    // The callback reads the row that is current when it is called, not now. It holds the query by
    // reference, so the query must outlive the report's use of the callback.
    report::Group& found = groupOf(report, group);
    (header ? found.header() : found.footer()).setCellTag([&Q_Relatorio, level] {
        return rowTag(Q_Relatorio, level);
    });
}

// "Data3" -> day 3, "DataTotal" or "TOTAL" -> 0; the family is what precedes. A line's
// description stands for its total.
struct Column
{
    QString family;
    int day = 0;
};

std::optional<Column> descriptionColumn(const QString& element)
{
    // The families are in lower case because columnOf() lowers the ones it finds and target()
    // compares them exactly.
    static const std::pair<QLatin1String, QLatin1String> lines[] = {
        {QLatin1String("DESCRICAO"), QLatin1String("data")},
        {QLatin1String("DESCRICAO_GRUPO"), QLatin1String("detaildata")},
        {QLatin1String("DESCRICAO_GRUPO_Rodape"), QLatin1String("detaildata")},
        {QLatin1String("ORIGEM"), QLatin1String("grupodata")},
        {QLatin1String("DESCRICAO_TIPO"), QLatin1String("origemdata")},
        {QLatin1String("ppLabelSaldoMovimento"), QLatin1String("saldomovimentodata")},
        {QLatin1String("ppLabelSaldoFinal"), QLatin1String("saldofinaldata")},
        {QLatin1String("ppLabelBanco"), QLatin1String("saldodata")},
        {QLatin1String("NUMERO_CONTA"), QLatin1String("bancodata")},
        {QLatin1String("DESCRICAO_CONTA"), QLatin1String("bancodata")},
    };
    for (const auto& [name, family] : lines) {
        if (element.compare(name, Qt::CaseInsensitive) == 0)
            return Column{family, 0};
    }
    return std::nullopt;
}

std::optional<Column> columnOf(const QString& element)
{
    // Anchored at both ends, so "DetailData3" gives family detaildata and day 3 and is not taken
    // for a Data column.
    static const QRegularExpression name(
        QStringLiteral("^(Data|DetailData|GrupoData|OrigemData|SaldoMovimentoData|SaldoFinalData|"
                       "BancoData|SaldoData)(\\d{1,2}|Total)$"),
        QRegularExpression::CaseInsensitiveOption);
    if (element.compare(QLatin1String("TOTAL"), Qt::CaseInsensitive) == 0)
        return Column{QStringLiteral("data"), 0};
    const QRegularExpressionMatch match = name.match(element);
    if (!match.hasMatch())
        return descriptionColumn(element);
    const QString day = match.captured(2);
    const int k = day.compare(QLatin1String("Total"), Qt::CaseInsensitive) == 0 ? 0 : day.toInt();
    // The pattern lets two digits through, but a fortnight has no column past 15.
    if (k > 15)
        return std::nullopt;
    return Column{match.captured(1).toLower(), k};
}

bool balanceFamily(const QString& family)
{
    // These lines hold a balance as it stands on one day, so adding up days has no meaning for
    // them. saldomovimentodata is left out: its total covers the fortnight.
    return family == QLatin1String("bancodata") || family == QLatin1String("saldodata") ||
           family == QLatin1String("saldofinaldata");
}

// An amount of the balance block: one account's line, or the block's total line.
DrillTarget accountTarget(const QString& family, const QVariantList& tag, int dia,
                          const QString& when)
{
    DrillTarget target;
    target.kind = DrillTarget::Kind::Account;
    target.cell.quinzena = tag.at(0).toInt();
    target.cell.dia = dia;
    QString where = QStringLiteral("Banco");
    // An account line names its account from the three-value tag; for saldodata the account fields
    // stay empty, which stands for the whole block.
    if (family == QLatin1String("bancodata")) {
        target.numeroConta = tag.at(1).toString();
        target.descricaoConta = tag.at(2).toString();
        where += QStringLiteral(" / %1 %2").arg(target.numeroConta, target.descricaoConta);
    }
    target.caption = where + QStringLiteral(" - ") + when;
    return target;
}
} // namespace

void CashFlowDrillDown::tagBands(report::Report& report, db::Query& Q_Relatorio, db::Query& Q_Saldo)
{
    report.detail().setCellTag([&Q_Relatorio] { return rowTag(Q_Relatorio, Item); });
    // Header and footer get the same tag, so a group's description and its totals lead to the same
    // rows whichever band prints them.
    for (const bool header : {true, false}) {
        tagGroup(report, u"ppGroupDESCRICAO_GRUPO", Q_Relatorio, Group, header);
        tagGroup(report, u"ppGroupORIGEM", Q_Relatorio, Origin, header);
        tagGroup(report, u"ppGroupDESCRICAO_TIPO", Q_Relatorio, Kind, header);
    }
    // The fortnight's close; the balance blocks inside take its tag, the accounts their own.
    tagGroup(report, u"ppGroupQUEBRA", Q_Relatorio, Fortnight, false);
    report::Element* bank = report.findElement(u"SR_SaldoBanco");
    if (!bank || !bank->childReport())
        throw report::ReportError(QStringLiteral("Report element 'SR_SaldoBanco' not found"));
    // Three values instead of eight: this size is what marks an account line in target().
    bank->childReport()->detail().setCellTag([&Q_Saldo]() -> QVariant {
        if (!Q_Saldo.active())
            return {};
        return QVariantList{Q_Saldo.fieldByName(QStringLiteral("quinzena")).asInteger(),
                            Q_Saldo.fieldByName(QStringLiteral("numero_conta")).asString(),
                            Q_Saldo.fieldByName(QStringLiteral("descricao")).asString()};
    });
}

std::optional<DrillTarget> CashFlowDrillDown::target(const QString& element, const QVariant& cell,
                                                     const QDate& firstDay, const QDate& lastDay)
{
    std::optional<Column> column = columnOf(element);
    const QVariantList tag = cell.toList();
    if (!column || tag.isEmpty())
        return std::nullopt;
    const int quinzena = tag.at(0).toInt();
    const QDate fortnight = firstDay.addDays(qint64(quinzena) * 15);
    // For 1 to 20 January, fortnight 1 starts on the 16th and has 5 days: column 6 leads nowhere,
    // the final balance's total becomes day 5 and the opening balance's total day 1.
    const int days =
        lastDay.isValid() ? int(std::clamp<qint64>(fortnight.daysTo(lastDay) + 1, 1, 15)) : 15;
    if (column->day > days)
        return std::nullopt; // after the period's end: an empty cell
    // A balance line's total is one day's balance: the opening one of the fortnight's first
    // day, or the final one of its last day in the period.
    if (column->day == 0 && balanceFamily(column->family))
        column->day = column->family == QLatin1String("saldofinaldata") ? days : 1;
    const app::FormatSettings& format = app::FormatSettings::current();
    const QString when =
        column->day == 0 ? QStringLiteral("%1 a %2").arg(format.dateToText(fortnight),
                                                         format.dateToText(fortnight.addDays(14)))
                         : format.dateToText(fortnight.addDays(column->day - 1));
    const QString& family = column->family;
    // The size is tested along with the family, as accountTarget() reads the account's number and
    // description from places 1 and 2, which hold other things in a row tag.
    if (family == QLatin1String("bancodata") && tag.size() == 3)
        return accountTarget(family, tag, column->day, when);
    if (tag.size() < 8)
        return std::nullopt;
    // The block's total line carries the fortnight's eight-value tag, from which just the
    // fortnight is used.
    if (family == QLatin1String("saldodata"))
        return accountTarget(family, tag, column->day, when);
    // An account column under a row tag has no account to name.
    if (family == QLatin1String("bancodata"))
        return std::nullopt;
    DrillTarget target;
    CashFlowCell& c = target.cell;
    c.quinzena = quinzena;
    c.dia = column->day;
    c.saldos = family == QLatin1String("saldofinaldata");
    // Both balance lines span all kinds and origins, so their filter keeps the fortnight and day
    // and leaves the other fields at their defaults.
    const bool whole = c.saldos || family == QLatin1String("saldomovimentodata");
    if (!whole) {
        c.descricaoTipo = tag.at(1).toString();
        c.origem = tag.at(2).toString();
        c.codigoGrupo = tag.at(3).toLongLong();
        c.codigoEmpenho = tag.at(4).toLongLong();
        c.codigoGrupoAte = tag.at(7).toLongLong();
    }
    QStringList where;
    where << (c.saldos ? QStringLiteral("Saldo Final")
              : whole  ? QStringLiteral("Saldo Movimento")
                       : c.descricaoTipo);
    // Origin, group description and item description, outermost first. A group or origin line has
    // empty places below its own level, and skipping them avoids stray separators in the caption.
    for (const QVariant& part : {tag.at(2), tag.at(5), tag.at(6)}) {
        if (!whole && !part.toString().isEmpty())
            where << part.toString();
    }
    target.caption = where.join(QStringLiteral(" / ")) + QStringLiteral(" - ") + when;
    return target;
}

} // namespace talus::reports
