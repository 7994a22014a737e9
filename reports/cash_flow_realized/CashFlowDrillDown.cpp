#include "reports/cash_flow_realized/CashFlowDrillDown.h"

#include "platform/app/FormatSettings.h"
#include "platform/db/Query.h"
#include "platform/report/Group.h"
#include "platform/report/Report.h"
#include "platform/report/ReportError.h"

#include <QRegularExpression>

namespace talus::reports {

namespace {
// Levels of a row tag, outermost first: [quinzena, tipo, origem, grupo, item, group
// description, item description].
enum Level
{
    Fortnight = 1,
    Kind = 2,
    Origin = 3,
    Group = 4,
    Item = 5
};

QVariant rowTag(db::Query& Q_Relatorio, int level)
{
    if (!Q_Relatorio.active())
        return {};
    const auto field = [&](const char* name) {
        return Q_Relatorio.fieldByName(QString::fromLatin1(name));
    };
    QVariantList tag{field("quinzena").asInteger(),
                     QString(),
                     QString(),
                     qint64(0),
                     qint64(0),
                     QString(),
                     QString()};
    if (level >= Kind)
        tag[1] = field("descricao_tipo").asString();
    if (level >= Origin)
        tag[2] = field("origem").asString();
    if (level >= Group) {
        tag[3] = field("codigo_grupo_empenho").asInteger();
        tag[5] = field("descricao_grupo").asString();
    }
    if (level >= Item) {
        tag[4] = field("codigo_empenho").asInteger();
        tag[6] = field("descricao").asString();
    }
    return tag;
}

void tagFooter(report::Report& report, QStringView group, db::Query& Q_Relatorio, int level)
{
    report::Group* found = report.findGroup(group);
    if (!found)
        throw report::ReportError(QStringLiteral("Report group '%1' not found").arg(group));
    found->footer().setCellTag([&Q_Relatorio, level] { return rowTag(Q_Relatorio, level); });
}

// "Data3" -> day 3, "DataTotal" or "TOTAL" -> 0; the family is what precedes.
struct Column
{
    QString family;
    int day = 0;
};

std::optional<Column> columnOf(const QString& element)
{
    static const QRegularExpression name(
        QStringLiteral("^(Data|DetailData|GrupoData|OrigemData|SaldoMovimentoData|SaldoFinalData|"
                       "BancoData)(\\d{1,2}|Total)$"),
        QRegularExpression::CaseInsensitiveOption);
    if (element.compare(QLatin1String("TOTAL"), Qt::CaseInsensitive) == 0)
        return Column{QStringLiteral("Data"), 0};
    const QRegularExpressionMatch match = name.match(element);
    if (!match.hasMatch())
        return std::nullopt;
    const QString day = match.captured(2);
    const int k = day.compare(QLatin1String("Total"), Qt::CaseInsensitive) == 0 ? 0 : day.toInt();
    if (k > 15)
        return std::nullopt;
    return Column{match.captured(1).toLower(), k};
}
} // namespace

void CashFlowDrillDown::tagBands(report::Report& report, db::Query& Q_Relatorio, db::Query& Q_Saldo)
{
    report.detail().setCellTag([&Q_Relatorio] { return rowTag(Q_Relatorio, Item); });
    tagFooter(report, u"ppGroupDESCRICAO_GRUPO", Q_Relatorio, Group);
    tagFooter(report, u"ppGroupORIGEM", Q_Relatorio, Origin);
    tagFooter(report, u"ppGroupDESCRICAO_TIPO", Q_Relatorio, Kind);
    tagFooter(report, u"ppGroupQUEBRA", Q_Relatorio, Fortnight);
    report::Element* bank = report.findElement(u"SR_SaldoBanco");
    if (!bank || !bank->childReport())
        throw report::ReportError(QStringLiteral("Report element 'SR_SaldoBanco' not found"));
    bank->childReport()->detail().setCellTag([&Q_Saldo]() -> QVariant {
        if (!Q_Saldo.active())
            return {};
        return QVariantList{Q_Saldo.fieldByName(QStringLiteral("quinzena")).asInteger(),
                            Q_Saldo.fieldByName(QStringLiteral("numero_conta")).asString(),
                            Q_Saldo.fieldByName(QStringLiteral("descricao")).asString()};
    });
}

std::optional<DrillTarget> CashFlowDrillDown::target(const QString& element, const QVariant& cell,
                                                     const QDate& firstDay)
{
    const std::optional<Column> column = columnOf(element);
    const QVariantList tag = cell.toList();
    if (!column || tag.isEmpty())
        return std::nullopt;
    DrillTarget target;
    const int quinzena = tag.at(0).toInt();
    const QDate fortnight = firstDay.addDays(qint64(quinzena) * 15);
    const app::FormatSettings& format = app::FormatSettings::current();
    const QString when =
        column->day == 0 ? QStringLiteral("%1 a %2").arg(format.dateToText(fortnight),
                                                         format.dateToText(fortnight.addDays(14)))
                         : format.dateToText(fortnight.addDays(column->day - 1));
    if (column->family == QLatin1String("bancodata")) {
        if (tag.size() < 3)
            return std::nullopt;
        target.kind = DrillTarget::Kind::Account;
        target.numeroConta = tag.at(1).toString();
        target.descricaoConta = tag.at(2).toString();
        target.day = fortnight.addDays(column->day == 0 ? 14 : column->day - 1);
        target.caption =
            QStringLiteral("%1 %2 - até %3")
                .arg(target.numeroConta, target.descricaoConta, format.dateToText(target.day));
        return target;
    }
    if (tag.size() < 7)
        return std::nullopt;
    CashFlowCell& c = target.cell;
    c.quinzena = quinzena;
    c.dia = column->day;
    const QString& family = column->family;
    c.saldos = family == QLatin1String("saldofinaldata");
    const bool whole = c.saldos || family == QLatin1String("saldomovimentodata");
    if (!whole) {
        c.descricaoTipo = tag.at(1).toString();
        c.origem = tag.at(2).toString();
        c.codigoGrupo = tag.at(3).toLongLong();
        c.codigoEmpenho = tag.at(4).toLongLong();
    }
    QStringList where;
    where << (c.saldos ? QStringLiteral("Saldo Final")
              : whole  ? QStringLiteral("Saldo Movimento")
                       : c.descricaoTipo);
    for (const QVariant& part : {tag.at(2), tag.at(5), tag.at(6)}) {
        if (!whole && !part.toString().isEmpty())
            where << part.toString();
    }
    target.caption = where.join(QStringLiteral(" / ")) + QStringLiteral(" - ") + when;
    return target;
}

} // namespace talus::reports
