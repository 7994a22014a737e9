/*
 * Loads the report's layout from a compiled-in resource and sets, by element name, what a run will
 * show. A single table pairs each name prefix with the line it prints. applyOptions walks the
 * table to switch the day columns, and dayColumnElement reads it backwards to turn an element's
 * name into a role and a day. The two therefore agree as long as prefixes are changed in the table
 * alone. An element or band that the code asks for and the layout lacks raises ReportError.
 */
#include "reports/cash_flow_realized/layout/CashFlowLayout.h"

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
    // The static local makes the registration run once, on the first call; the comma expression
    // gives it a value to hold, since the registration returns none.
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

const std::vector<CashFlowLayout::Family>& CashFlowLayout::dayColumnFamilies()
{
    // No prefix here starts with another, so the order of the entries does not affect the lookup.
    static const std::vector<Family> families{
        {QLatin1String("Data"), Role::Item},
        {QLatin1String("GrupoData"), Role::Origin},
        {QLatin1String("OrigemData"), Role::Kind},
        {QLatin1String("SaldoData"), Role::BankTotal},
        {QLatin1String("SaldoMovimentoData"), Role::NetMovement},
        {QLatin1String("DetailData"), Role::ItemGroup},
        {QLatin1String("SaldoFinalData"), Role::FinalBalance},
        {QLatin1String("lbData"), Role::Caption},
        {QLatin1String("BancoData"), Role::Account},
    };
    return families;
}

std::optional<CashFlowLayout::Column> CashFlowLayout::dayColumnElement(QStringView name)
{
    // The item line's total keeps the name of its field.
    if (name.compare(QLatin1String("TOTAL"), Qt::CaseInsensitive) == 0)
        return Column{Role::Item, 0};
    for (const Family& family : dayColumnFamilies()) {
        if (!name.startsWith(family.prefix, Qt::CaseInsensitive))
            continue;
        // "SaldoData3" fails the prefix "Data", matches "SaldoData" and leaves "3", which gives
        // BankTotal, day 3. A caption has no total, so "lbDataTotal" goes on to the number test
        // and fails there.
        const QStringView rest = name.mid(family.prefix.size());
        if (rest.compare(QLatin1String("Total"), Qt::CaseInsensitive) == 0 &&
            family.role != Role::Caption)
            return Column{family.role, 0};
        bool number = false;
        const int day = rest.toInt(&number);
        // number is tested first because rest may be empty, and front() needs a character. The
        // other tests refuse spellings toInt accepts, such as "03" and "+3", so a day has one
        // name.
        if (number && rest.size() <= 2 && rest.front() != u'0' && rest.front() != u'+' &&
            CashFlowCalendar::isDay(day))
            return Column{family.role, day};
    }
    return std::nullopt;
}

void CashFlowLayout::applyOptions(report::Report& report, bool dayColumns, bool analytic)
{
    for (int n = 1; n <= ColumnShapes; ++n)
        element(report, QStringLiteral("Shape%1").arg(n)).setVisible(dayColumns);
    // Only the numbered elements are switched; the totals stay as they are. Every family must have
    // all its numbered elements in the layout, or element() throws halfway with part of the
    // options applied.
    for (const Family& family : dayColumnFamilies()) {
        for (int n = 1; n <= DayColumns; ++n)
            element(report, family.prefix + QString::number(n)).setVisible(dayColumns);
    }
    // Without day columns the page still says which days its totals cover.
    element(report, u"lbPeriodoQuinzena").setVisible(!dayColumns);
    report::Band* itemGroupHeader = report.findBand(kItemGroupHeader);
    if (!itemGroupHeader)
        throw report::ReportError(
            QStringLiteral("Report band '%1' not found").arg(kItemGroupHeader));
    // The group's description moves to its footer when the header that carries it is hidden, so a
    // synthetic line still names its group.
    itemGroupHeader->setVisible(analytic);
    report.detail().setVisible(analytic);
    element(report, kItemGroupFooterDescription).setVisible(!analytic);
    // Totals alone fit a portrait page; anything with day columns needs the width.
    report.setOrientation(!analytic && !dayColumns ? QPageLayout::Portrait
                                                   : QPageLayout::Landscape);
}

QString CashFlowLayout::title(const QString& formatCaption)
{
    return QStringLiteral("Fluxo de Caixa Realizado ") + formatCaption;
}

} // namespace talus::reports
