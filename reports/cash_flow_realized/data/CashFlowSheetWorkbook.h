#pragma once

#include <QString>

namespace talus::reports {

class CashFlowSheet;

// "Relatório como impresso": the sheet written to an XLSX file, one worksheet: the captions
// in the first column, each day of the period as a dated heading, the figures as numbers in
// the report's format, kinds, origins and groups as outline levels, the headings frozen.
// Raises xlsx::Error; the file is replaced only once complete.
class CashFlowSheetWorkbook
{
public:
    static void write(const CashFlowSheet& sheet, const QString& fileName);
};

} // namespace talus::reports
