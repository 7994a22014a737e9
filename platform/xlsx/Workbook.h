#pragma once

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace talus::xlsx {

class LxwWriter;

// The spreadsheet component of a report form: a workbook that keeps its worksheets (names and
// count) between saves, written as an Office Open XML file.
//
// Cells stream into the file being built rather than into memory, so a million cells cost
// little: within a sheet they come row by row (any column order inside a row), and the sheet
// names in force at a sheet's first cell are final for that fill. save() or discard() ends the
// fill; afterwards every sheet is empty again, names and count kept.
class Workbook
{
public:
    Workbook(); // one empty worksheet, "Sheet1"
    ~Workbook();
    Workbook(const Workbook&) = delete;
    Workbook& operator=(const Workbook&) = delete;

    int sheetCount() const { return int(m_names.size()); }
    QString sheetName(int index) const;
    QStringList sheetNames() const { return m_names; }
    // Throws Error for a name the format refuses (empty, over 31 characters, one of []:*?/\,
    // apostrophe first or last) or one another sheet has (letter case ignored), and for a
    // sheet whose cells are already being written.
    void setSheetName(int index, const QString& name);
    // Appends an empty worksheet named "Sheet<n>" with the first free n; returns its index.
    int addSheet();
    // Empties the sheet. Cells stream into one file, so when the sheet has been started in the
    // unsaved fill (cells or widths), the whole fill is dropped.
    void clearSheet(int index);

    QString fileName() const { return m_fileName; }
    // Throws Error for another name while cells are unsaved (they go to a file beside it).
    void setFileName(const QString& fileName);

    // Rows and columns count from 0. Throws Error out of the format's range, for a row before
    // one already written in the sheet, or when the file cannot be started.
    void writeNumber(int sheet, int row, int column, double value,
                     const QString& numberFormat = {});
    void writeInteger(int sheet, int row, int column, qint64 value);
    void writeText(int sheet, int row, int column, const QString& text); // "" leaves it empty
    void setColumnWidth(int sheet, int column, double width);
    // The rows above row and the columns left of column stay in view (before the sheet's
    // first cell).
    void freezePanes(int sheet, int row, int column);
    // The row's outline level (0 to 7), before the row's cells.
    void setRowLevel(int sheet, int row, int level);

    // Writes the workbook to fileName(), replacing a file there only once complete. Throws
    // Error; the fill is over either way.
    void save();
    // Drops the unsaved fill.
    void discard();
    bool hasUnsavedCells() const { return m_writer != nullptr; }

private:
    void checkIndex(int index) const;
    void checkName(int index, const QString& name) const;
    // The fill's writer, started as needed, with every sheet up to this one begun.
    LxwWriter& writerFor(int sheet);
    // The same, for a cell in that row.
    LxwWriter& writerFor(int sheet, int row);

    QStringList m_names;
    QString m_fileName;
    std::unique_ptr<LxwWriter> m_writer;
    std::vector<int> m_lastRow; // per sheet of the fill, -1 before its first cell
};

} // namespace talus::xlsx
