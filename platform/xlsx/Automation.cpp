/*
 * Models a spreadsheet application in memory, from workbooks through worksheets to cells, and
 * turns it into a file only in saveAs. Range and Column are light handles that refer back to their
 * worksheet and read or write its maps, so they must not outlive it. Indexes count from 1 up to
 * the point of saving, where they are shifted to the writer's count from 0.
 */
#include "platform/xlsx/Automation.h"

#include "platform/xlsx/DateSerial.h"
#include "platform/xlsx/LxwWriter_p.h"
#include "platform/xlsx/XlsxError.h"

#include <QDateTime>

namespace talus::xlsx::automation {

namespace {
// The format's limits: 1,048,576 rows and 16,384 columns.
constexpr int maxRow = 1048576;
constexpr int maxColumn = 16384;

void checkCell(int row, int column)
{
    if (row < 1 || row > maxRow || column < 1 || column > maxColumn)
        throw Error(QStringLiteral("Cells(%1, %2) is outside the worksheet").arg(row).arg(column));
}

// Midnight is shown as a date alone: 5 March 2024 00:00 appears as 05/03/2024, while 00:01 brings
// in the time.
QString dateFormat(const QDateTime& value)
{
    return value.time() == QTime(0, 0) ? QStringLiteral("dd/mm/yyyy")
                                       : QStringLiteral("dd/mm/yyyy hh:mm:ss");
}

void writeCell(LxwWriter& writer, int sheet, int row, int column, const QVariant& value)
{
    // Dates become serial numbers with a display format. Types without a case, booleans among
    // them, are written as text.
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        writer.writeNumber(sheet, row, column, value.toDouble(), {});
        return;
    case QMetaType::QDate:
        writer.writeNumber(sheet, row, column, toSerial(value.toDate()),
                           QStringLiteral("dd/mm/yyyy"));
        return;
    case QMetaType::QDateTime: {
        const QDateTime dateTime = value.toDateTime();
        writer.writeNumber(sheet, row, column, toSerial(dateTime), dateFormat(dateTime));
        return;
    }
    default:
        writer.writeText(sheet, row, column, value.toString());
    }
}
} // namespace

// Uses find instead of operator[], so reading an empty cell adds nothing to the maps.
QVariant Range::value() const
{
    const auto row = m_sheet.m_cells.find(m_row);
    if (row == m_sheet.m_cells.end())
        return {};
    const auto cell = row->second.find(m_column);
    return cell == row->second.end() ? QVariant() : cell->second;
}

void Range::setValue(const QVariant& value)
{
    // Null or empty text removes the cell, so saveAs writes nothing for it.
    if (value.isNull() || (value.typeId() == QMetaType::QString && value.toString().isEmpty())) {
        const auto row = m_sheet.m_cells.find(m_row);
        if (row != m_sheet.m_cells.end())
            row->second.erase(m_column);
        return;
    }
    m_sheet.m_cells[m_row][m_column] = value;
}

double Column::columnWidth() const
{
    const auto found = m_sheet.m_widths.find(m_index);
    return found == m_sheet.m_widths.end() ? standardColumnWidth : found->second;
}

void Column::setColumnWidth(double width)
{
    m_sheet.m_widths[m_index] = width;
}

Range Worksheet::cells(int row, int column)
{
    checkCell(row, column);
    return Range(*this, row, column);
}

Column Worksheet::columns(int index)
{
    // Row 1 is always valid, so only the column is tested here.
    checkCell(1, index);
    return Column(*this, index);
}

Worksheet& Worksheets::item(int index)
{
    if (index < 1 || index > count())
        throw Error(QStringLiteral("WorkSheets[%1]: the workbook has %2").arg(index).arg(count()));
    // The items are held by pointer, so this reference survives growth of the list.
    return *m_items[index - 1];
}

void Workbook::saveAs(const QString& fileName)
{
    LxwWriter writer(fileName, false);
    for (int s = 0; s < m_sheets.count(); ++s) {
        const Worksheet& sheet = *m_sheets.m_items[s];
        writer.addSheet(sheet.m_name);
        // Only columns given a width are in the map; the rest are left to the writer.
        for (const auto& [column, width] : sheet.m_widths)
            writer.setColumnWidth(s, column - 1, width);
        // The maps iterate in ascending order, so cells reach the writer row by row, left to
        // right.
        for (const auto& [row, cells] : sheet.m_cells) {
            for (const auto& [column, value] : cells)
                writeCell(writer, s, row - 1, column - 1, value);
        }
    }
    // Reached only when every sheet was written; an exception before it skips the close.
    writer.close();
}

Workbook& Workbooks::add(int templateKind)
{
    if (templateKind != xlWBATWorksheet)
        throw Error(QStringLiteral("Workbooks.Add: unknown template %1").arg(templateKind));
    auto workbook = std::make_unique<Workbook>();
    workbook->m_sheets.m_items.push_back(std::make_unique<Worksheet>(QStringLiteral("Sheet1")));
    m_items.push_back(std::move(workbook));
    return *m_items.back();
}

Workbook& Workbooks::item(int index)
{
    if (index < 1 || index > count())
        throw Error(QStringLiteral("Workbooks[%1]: %2 open").arg(index).arg(count()));
    return *m_items[index - 1];
}

std::unique_ptr<Application> Application::create()
{
    // The constructor is private, so std::make_unique could not call it.
    return std::unique_ptr<Application>(new Application());
}

void Application::quit()
{
    // Destroys the workbooks with their sheets; references, ranges and columns taken from them are
    // invalid afterwards.
    m_workbooks.m_items.clear();
}

} // namespace talus::xlsx::automation
