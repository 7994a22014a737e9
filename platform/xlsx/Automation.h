#pragma once

#include <QString>
#include <QVariant>

#include <map>
#include <memory>
#include <vector>

namespace talus::xlsx::automation {

// Template of Workbooks.Add for a workbook of one worksheet.
constexpr int xlWBATWorksheet = -4167;
// Width of a column nobody has widened, in characters.
constexpr double standardColumnWidth = 8.43;

class Worksheet;

// Cells(row, column) of a worksheet; rows and columns count from 1.
class Range
{
public:
    QVariant value() const;
    // A number (double or integer), a date or date-time, or text (anything else as its text).
    void setValue(const QVariant& value);

private:
    friend class Worksheet;
    Range(Worksheet& sheet, int row, int column) : m_sheet(sheet), m_row(row), m_column(column) {}
    Worksheet& m_sheet;
    int m_row;
    int m_column;
};

// Columns[i] of a worksheet.
class Column
{
public:
    double columnWidth() const;
    void setColumnWidth(double width);

private:
    friend class Worksheet;
    Column(Worksheet& sheet, int index) : m_sheet(sheet), m_index(index) {}
    Worksheet& m_sheet;
    int m_index;
};

class Worksheet
{
public:
    explicit Worksheet(const QString& name) : m_name(name) {}
    QString name() const { return m_name; }
    Range cells(int row, int column); // throws Error below 1 or past the format's range
    Column columns(int index);

private:
    friend class Range;
    friend class Column;
    friend class Workbook;
    QString m_name;
    std::map<int, std::map<int, QVariant>> m_cells; // row, column: kept sorted for the save
    std::map<int, double> m_widths;
};

class Worksheets
{
public:
    int count() const { return int(m_items.size()); }
    Worksheet& item(int index); // from 1; throws Error out of range

private:
    friend class Workbook;
    friend class Workbooks;
    std::vector<std::unique_ptr<Worksheet>> m_items;
};

class Workbook
{
public:
    Worksheets& worksheets() { return m_sheets; }
    // Writes the workbook as an XLSX file, replacing a file there only once complete; throws
    // Error.
    void saveAs(const QString& fileName);

private:
    friend class Workbooks;
    Worksheets m_sheets;
};

class Workbooks
{
public:
    int count() const { return int(m_items.size()); }
    // Adds a workbook from a template; only xlWBATWorksheet is known. Throws Error otherwise.
    Workbook& add(int templateKind);
    Workbook& item(int index); // from 1; throws Error out of range

private:
    friend class Application;
    std::vector<std::unique_ptr<Workbook>> m_items;
};

// The spreadsheet application as an automation server, in process: what the export drives
// through it is kept in memory and written through libxlsxwriter on SaveAs.
class Application
{
public:
    // A new, invisible instance every time, with no workbook open.
    static std::unique_ptr<Application> create();

    Workbooks& workbooks() { return m_workbooks; }
    // Closes every workbook without saving; the instance is done.
    void quit();

private:
    Application() = default;
    Workbooks m_workbooks;
};

} // namespace talus::xlsx::automation
