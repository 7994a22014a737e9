/*
 * Writes the reconciliation days to a single sheet, with column 0 for the date and column c + 1
 * for figure c. Totals build up while the day rows are written and go into the row after the last
 * day, before the book is saved.
 */
#include "reports/cash_flow_realized/reconciliation/ReconciliationWorkbook.h"

#include "platform/report/NumberFormat.h"
#include "platform/xlsx/DateSerial.h"
#include "platform/xlsx/Workbook.h"
#include "reports/cash_flow_realized/reconciliation/ReconciliationColumns.h"

#include <QCoreApplication>

#include <algorithm>
#include <array>

namespace talus::reports {

namespace {
// Literals, not QString objects: the plug-in holds nothing that needs initialising at load.
constexpr QLatin1String kAmount{"#,##0.00;(#,##0.00)"};
constexpr QLatin1String kDate{"dd/mm/yyyy"};
} // namespace

void ReconciliationWorkbook::write(const QList<ReconciliationDay>& days, const QString& fileName)
{
    using Columns = ReconciliationColumns;
    xlsx::Workbook book;
    book.setFileName(fileName);
    // Excel accepts at most 31 characters in a sheet name, and a translation could be longer.
    book.setSheetName(0, QCoreApplication::translate("TF_Conciliacao", "Conciliação").left(31));
    book.freezePanes(0, 1, 1);
    book.setColumnWidth(0, 0, 12);
    book.writeText(0, 0, 0, Columns::dateHeading());
    for (int c = 0; c < Columns::Count; ++c) {
        const QString heading = Columns::heading(c);
        // Width follows the heading within limits: 5 characters give 14, 20 give 22 and 50 give
        // 36.
        book.setColumnWidth(0, c + 1, std::clamp(int(heading.size()) + 2, 14, 36));
        book.writeText(0, 0, c + 1, heading);
    }
    // The total adds the figures as the rows show them, so it equals a sum of the column.
    std::array<double, Columns::Count> totals{};
    int row = 1;
    for (const ReconciliationDay& day : days) {
        book.writeNumber(0, row, 0, xlsx::toSerial(day.data), kDate);
        for (int c = 0; c < Columns::Count; ++c) {
            const double value = Columns::value(day, c);
            totals[size_t(c)] += value;
            book.writeNumber(0, row, c + 1, value, kAmount);
        }
        ++row;
    }
    book.writeText(0, row, 0, QCoreApplication::translate("TF_Conciliacao", "Total"));
    for (int c = 0; c < Columns::Count; ++c) {
        // Adding doubles can leave tiny binary remainders, so the sum is rounded to cents. Without
        // days this line lands on row 1 with zeros.
        if (!Columns::isBalance(c))
            book.writeNumber(0, row, c + 1, report::roundHalfAway(totals[size_t(c)], 2), kAmount);
    }
    book.save();
}

} // namespace talus::reports
