#pragma once

#include "platform/numbers/NumberText.h"

#include <QString>

#include <memory>
#include <utility>
#include <vector>

struct lxw_workbook;
struct lxw_worksheet;
struct lxw_format;

namespace talus::xlsx {

class ReplacementFile;

// One XLSX file being built with libxlsxwriter into a replacement file beside the target;
// every call checks the library's result and throws Error with its reason.
class LxwWriter
{
public:
    // constantMemory: each sheet's rows go to a temporary file as they are written, so they
    // must come in ascending order per sheet.
    LxwWriter(const QString& target, bool constantMemory);
    ~LxwWriter(); // an unclosed file is thrown away
    LxwWriter(const LxwWriter&) = delete;
    LxwWriter& operator=(const LxwWriter&) = delete;

    QString target() const;
    int sheetCount() const { return int(m_sheets.size()); }
    void addSheet(const QString& name);

    void writeNumber(int sheet, int row, int column, double value, const QString& numberFormat);
    void writeText(int sheet, int row, int column, const QString& text);
    void setColumnWidth(int sheet, int column, double width);
    void freezePanes(int sheet, int row, int column);
    void setRowLevel(int sheet, int row, int level);

    // Finishes the file and moves it over the target.
    void close();

private:
    lxw_worksheet* sheet(int index) const;
    lxw_format* format(const QString& numberFormat);
    void check(int result, const char* what) const;

    // libxlsxwriter writes numbers with printf: every call runs in the C numeric locale.
    numbers::CNumericLocale m_numbers;
    std::unique_ptr<ReplacementFile> m_file;
    lxw_workbook* m_workbook = nullptr;
    std::vector<lxw_worksheet*> m_sheets;
    // A workbook uses a handful of formats: a short list beats hashing each cell's.
    std::vector<std::pair<QString, lxw_format*>> m_formats;
};

} // namespace talus::xlsx
