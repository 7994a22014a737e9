#pragma once

#include <QString>

#include <functional>

namespace talus::reports {

class MovementListModel;

// The movement list as a spreadsheet: the list's headings, one row per movement with dates as
// dates and amounts in the report's number format, and a total row equal to the list's
// footer. Cells stream into the file (a million rows cost little memory); the file is
// replaced only once complete.
class MovementListWorkbook
{
public:
    // Told the rows written so far every few thousand rows; false stops the writing (the file
    // is left as it was, and write() returns false). Errors raise xlsx::Error.
    using Progress = std::function<bool(int rows)>;

    static bool write(const MovementListModel& list, const QString& fileName,
                      const Progress& progress = {});
    // The spreadsheet's pattern for the report's amounts and for its dates.
    static QString amountFormat();
    static QString dateFormat();
};

} // namespace talus::reports
