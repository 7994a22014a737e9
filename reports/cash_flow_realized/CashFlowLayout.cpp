#include "reports/cash_flow_realized/CashFlowLayout.h"

#include "platform/app/FormatSettings.h"
#include "platform/report/Group.h"
#include "platform/report/Report.h"
#include "platform/report/ReportError.h"

// Resources of a static library need an explicit initialisation, outside any namespace.
static void initCashFlowFormResources()
{
    Q_INIT_RESOURCE(cash_flow_realized_form);
}

namespace talus::reports {

namespace {
constexpr QLatin1String kLayout(":/cash_flow_realized_form/U_RFluxoCaixaDiarioRealizado.json");
constexpr QStringView kItemGroupHeader = u"ppGroupHeaderBandDESCRICAO_GRUPO";
constexpr QStringView kItemGroupFooterDescription = u"DESCRICAO_GRUPO_Rodape";
} // namespace

void CashFlowLayout::initResources()
{
    static const bool initialised = (initCashFlowFormResources(), true);
    Q_UNUSED(initialised);
}

std::unique_ptr<report::Report> CashFlowLayout::load()
{
    initResources();
    return report::Report::load(kLayout);
}

report::Element& CashFlowLayout::element(const report::Report& report, QStringView name)
{
    report::Element* found = report.findElement(name);
    if (!found)
        throw report::ReportError(QStringLiteral("Report element '%1' not found").arg(name));
    return *found;
}

QStringList CashFlowLayout::dayColumnFamilies()
{
    return {QStringLiteral("Data"),
            QStringLiteral("GrupoData"),
            QStringLiteral("OrigemData"),
            QStringLiteral("SaldoData"),
            QStringLiteral("SaldoMovimentoData"),
            QStringLiteral("DetailData"),
            QStringLiteral("SaldoFinalData"),
            QStringLiteral("lbData"),
            QStringLiteral("BancoData")};
}

void CashFlowLayout::applyOptions(report::Report& report, bool dayColumns, bool analytic)
{
    for (int n = 1; n <= ColumnShapes; ++n)
        element(report, QStringLiteral("Shape%1").arg(n)).setVisible(dayColumns);
    for (const QString& family : dayColumnFamilies()) {
        for (int n = 1; n <= DayColumns; ++n)
            element(report, family + QString::number(n)).setVisible(dayColumns);
    }
    // Without day columns the page still says which days its totals cover.
    element(report, u"lbPeriodoQuinzena").setVisible(!dayColumns);
    report::Band* itemGroupHeader = report.findBand(kItemGroupHeader);
    if (!itemGroupHeader)
        throw report::ReportError(
            QStringLiteral("Report band '%1' not found").arg(kItemGroupHeader));
    itemGroupHeader->setVisible(analytic);
    report.detail().setVisible(analytic);
    element(report, kItemGroupFooterDescription).setVisible(!analytic);
    // Totals alone fit a portrait page; anything with day columns needs the width.
    report.setOrientation(!analytic && !dayColumns ? QPageLayout::Portrait
                                                   : QPageLayout::Landscape);
}

QStringList CashFlowLayout::fortnightCaptions(const QDate& firstDay, int quinzena)
{
    const app::FormatSettings& format = app::FormatSettings::current();
    QStringList captions;
    captions.reserve(DayColumns);
    const QDate first = firstDay.addDays(qint64(quinzena) * DayColumns);
    for (int k = 0; k < DayColumns; ++k)
        captions.append(format.dateToText(first.addDays(k)));
    return captions;
}

QString CashFlowLayout::fortnightPeriod(const QDate& firstDay, int quinzena, int days)
{
    const app::FormatSettings& format = app::FormatSettings::current();
    const QDate first = firstDay.addDays(qint64(quinzena) * DayColumns);
    return QStringLiteral("de %1 a %2")
        .arg(format.dateToText(first), format.dateToText(first.addDays(days - 1)));
}

QString CashFlowLayout::title(const QString& formatCaption)
{
    return QStringLiteral("Fluxo de Caixa Realizado ") + formatCaption;
}

} // namespace talus::reports
