#pragma once

#include "reports/cash_flow_realized/CashFlowCalendar.h"

#include <QDate>
#include <QStringList>
#include <QStringView>

#include <memory>
#include <optional>
#include <vector>

namespace talus::report {
class Element;
class Report;
} // namespace talus::report

namespace talus::reports {

// The realized cash flow report's layout (forms/U_RFluxoCaixaDiarioRealizado.json) and the
// layout rules the form applies before each run, apart from any window.
class CashFlowLayout
{
public:
    // A fresh copy of the report ppReport from its layout resource; throws ReportError.
    static std::unique_ptr<report::Report> load();
    // Makes the form's resources (layout, search statements) available; idempotent.
    static void initResources();

    // The named element anywhere in the report, its child reports included (case ignored);
    // a missing one raises ReportError, since the layout and the code are out of step.
    static report::Element& element(const report::Report& report, QStringView name);

    // Day columns shown or hidden (with their shading), page orientation, and the bands of the
    // format: analytic prints the item lines, synthetic one line per item group.
    static void applyOptions(report::Report& report, bool dayColumns, bool analytic);

    // The report title for the caption of the chosen format.
    static QString title(const QString& formatCaption);

    // What a day column's element of the layout prints; the line it belongs to.
    enum class Role
    {
        Caption,      // the fortnight's dates ("lbData3")
        Item,         // an item line ("Data3", its total "TOTAL")
        ItemGroup,    // an item group's footer
        Origin,       // an origin's footer
        Kind,         // a kind's footer
        NetMovement,  // "Saldo Movimento"
        Account,      // a bank account's line
        BankTotal,    // the bank block's total line
        FinalBalance, // "Saldo Final"
    };
    // The element families that carry one element per day column ("Data1" .. "Data15") and a
    // total ("DataTotal"), with their roles: the one table of the layout's amounts, for the
    // layout options and the drill-down.
    struct Family
    {
        QLatin1String prefix;
        Role role;
    };
    static const std::vector<Family>& dayColumnFamilies();
    // An amount or caption element of the day columns by name ("SaldoData3" -> BankTotal, day
    // 3; "SaldoDataTotal" or, for item lines, "TOTAL" -> day 0); nothing for other elements.
    struct Column
    {
        Role role;
        int day = 0; // 1 to 15; 0 = the fortnight's total
    };
    static std::optional<Column> dayColumnElement(QStringView name);
    static constexpr int DayColumns = CashFlowCalendar::Days;
    static constexpr int ColumnShapes = 30; // "Shape1" .. "Shape30"
};

} // namespace talus::reports
