#pragma once

#include <QDate>
#include <QStringList>
#include <QStringView>

#include <memory>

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

    // The fifteen dates of fortnight quinzena of a period starting on firstDay, as the
    // library's short date texts; all fifteen, also past the end of the period.
    static QStringList fortnightCaptions(const QDate& firstDay, int quinzena);
    // "de dd/mm/aaaa a dd/mm/aaaa": the fortnight's first day and its days-th, the last in the
    // period; what the totals cover.
    static QString fortnightPeriod(const QDate& firstDay, int quinzena, int days);

    // The report title for the caption of the chosen format.
    static QString title(const QString& formatCaption);

    // Element families that carry one element per day column ("Data1" .. "Data15", ...).
    static QStringList dayColumnFamilies();
    static constexpr int DayColumns = 15;
    static constexpr int ColumnShapes = 30; // "Shape1" .. "Shape30"
};

} // namespace talus::reports
