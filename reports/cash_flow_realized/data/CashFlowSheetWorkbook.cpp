/*
 * Writes a laid-out sheet to a workbook, with day headings in row 0, captions in column 0 and one
 * row per line below, and saves it at the end.
 */
#include "reports/cash_flow_realized/data/CashFlowSheetWorkbook.h"

#include "platform/xlsx/DateSerial.h"
#include "platform/xlsx/Workbook.h"
#include "reports/cash_flow_realized/data/CashFlowSheet.h"

#include <QCoreApplication>

namespace talus::reports {

namespace {
// Literals, not QString objects: the plug-in holds nothing that needs initialising at load.
constexpr QLatin1String kAmount{"#,##0.00;(#,##0.00)"};
constexpr QLatin1String kDate{"dd/mm/yyyy"};
} // namespace

void CashFlowSheetWorkbook::write(const CashFlowSheet& sheet, const QString& fileName)
{
    xlsx::Workbook book;
    book.setFileName(fileName);
    book.setSheetName(0, QCoreApplication::translate("CashFlowSheet", "Fluxo de Caixa"));
    book.freezePanes(0, 1, 1);
    book.setColumnWidth(0, 0, 45);
    for (int d = 0; d < sheet.days().size(); ++d)
        book.setColumnWidth(0, d + 1, 13);
    book.writeText(0, 0, 0, QCoreApplication::translate("CashFlowSheet", "Descrição"));
    // Dates are stored as serial numbers with a date format, so the spreadsheet treats them as
    // dates and not as text.
    for (int d = 0; d < sheet.days().size(); ++d)
        book.writeNumber(0, 0, d + 1, xlsx::toSerial(sheet.days().at(d)), kDate);
    int row = 1;
    for (const CashFlowSheet::Line& line : sheet.lines()) {
        if (line.level > 0)
            book.setRowLevel(0, row, line.level);
        // The indent repeats the outline level within the text: an item at level 3 starts with six
        // spaces.
        book.writeText(0, row, 0, QString(line.level * 2, u' ') + line.caption);
        for (size_t d = 0; d < line.days.size(); ++d) {
            // A blank day gets no cell at all, rather than a zero.
            if (line.days[d])
                book.writeNumber(0, row, int(d) + 1, *line.days[d], kAmount);
        }
        ++row;
    }
    book.save();
}

} // namespace talus::reports
