/*
 * Writes a movement list to an xlsx file in one pass: headings in row 0, the movements from row 1,
 * the total below them. Cell types follow the column kinds of MovementRows, while headings, widths
 * and the choice of amount columns come from the model. The progress callback is asked between
 * rows and can end the writing, in which case the book is discarded instead of saved.
 */
#include "reports/cash_flow_realized/drilldown/MovementListWorkbook.h"

#include "platform/xlsx/DateSerial.h"
#include "platform/xlsx/Workbook.h"
#include "reports/cash_flow_realized/drilldown/MovementListModel.h"

#include <QCoreApplication>

#include <algorithm>

namespace talus::reports {

namespace {
constexpr int kProgressEvery = 4096;
// Rows looked at to size the columns.
constexpr int kWidthSample = 200;
} // namespace

QString MovementListWorkbook::amountFormat()
{
    return QStringLiteral("#,##0.00;(#,##0.00)");
}

QString MovementListWorkbook::dateFormat()
{
    return QStringLiteral("dd/mm/yyyy");
}

bool MovementListWorkbook::write(const MovementListModel& list, const QString& fileName,
                                 const Progress& progress)
{
    const MovementRows& rows = list.rows();
    xlsx::Workbook book;
    book.setFileName(fileName);
    // Excel refuses sheet names longer than 31 characters, so a longer translation is cut.
    book.setSheetName(
        0, QCoreApplication::translate("TF_DetalheMovimentos", "Movimentos").left(31));
    const int columns = rows.columnCount();
    const QString factorFormat = QStringLiteral("#,##0.00######");
    for (int c = 0; c < columns; ++c) {
        const QString heading = MovementListModel::heading(rows.columns().at(c).name);
        int width = int(heading.size());
        for (int r = 0; r < std::min(rows.count(), kWidthSample); ++r)
            width = std::max(width, int(list.displayText(r, c).size()));
        // Widths count characters, capped at 60 plus 2 of margin: a longest text of 80 gives 62,
        // one of 10 gives 12.
        book.setColumnWidth(0, c, std::min(width, 60) + 2);
        book.writeText(0, 0, c, heading);
    }
    for (int r = 0; r < rows.count(); ++r) {
        const int row = r + 1;
        for (int c = 0; c < columns; ++c) {
            // A null leaves its cell blank; number() would have turned it into 0.
            if (rows.isNull(r, c))
                continue;
            switch (rows.kind(c)) {
            case MovementRows::Kind::Date:
                book.writeNumber(0, row, c, xlsx::toSerial(rows.date(r, c)), dateFormat());
                break;
            case MovementRows::Kind::Integer:
            case MovementRows::Kind::Number:
                // The factor shows two to eight decimals, so 1.234567 stays readable where the
                // amount format would show 1.23.
                if (list.isAmount(c))
                    book.writeNumber(0, row, c, rows.number(r, c),
                                     rows.columns().at(c).name.compare(
                                         QLatin1String("fator"), Qt::CaseInsensitive) == 0
                                         ? factorFormat
                                         : amountFormat());
                else
                    book.writeNumber(0, row, c, rows.number(r, c));
                break;
            case MovementRows::Kind::Text:
                book.writeText(0, row, c, rows.text(r, c));
                break;
            }
        }
        if (progress && (row % kProgressEvery) == 0 && !progress(row)) {
            book.discard();
            return false;
        }
    }
    // The total row, as the list's footer adds it up.
    const int amount = rows.indexOf(u"valor");
    // With three movements in rows 1 to 3 the total goes to row 4. A list without a valor column
    // gets no total row.
    if (amount >= 0) {
        const int row = rows.count() + 1;
        book.writeText(0, row, 0, QCoreApplication::translate("TF_DetalheMovimentos", "Total"));
        book.writeNumber(0, row, amount, rows.total(amount), amountFormat());
    }
    book.save();
    // The answer is ignored: the file is already saved, so stopping has no effect any more.
    if (progress)
        progress(rows.count());
    return true;
}

} // namespace talus::reports
