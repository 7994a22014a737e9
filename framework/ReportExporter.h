#pragma once

#include "framework/SpreadsheetLauncher.h"
#include "platform/xlsx/Workbook.h"

#include <QString>
#include <QVariant>

#include <functional>
#include <memory>

class QWidget;

namespace talus::db {
class Query;
}
namespace talus::report {
class Report;
}
namespace talus::xlsx::automation {
class Application;
}

namespace talus::framework {

// The export services of the report forms, apart from any window: a dataset to a spreadsheet
// (through the spreadsheet application's automation, or with the form's own spreadsheet
// component), a report to a PDF file, and opening an exported spreadsheet. Questions and
// messages go through the dialog service. Files are replaced only once written completely.
class ReportExporter
{
public:
    using AutomationFactory = std::function<std::unique_ptr<xlsx::automation::Application>()>;

    ReportExporter();
    ~ReportExporter();

    // The spreadsheet component: its workbook lives as long as the exporter.
    xlsx::Workbook& XLS() { return m_xls; }
    SpreadsheetLauncher& launcher() { return m_launcher; }
    // Runs nobody watches (the batch tool): no question is asked (an existing file is
    // replaced, the spreadsheet is not offered for viewing) and a file not written is an
    // error that names it, raised to the caller instead of the export's message box.
    void setUnattended(bool unattended) { m_unattended = unattended; }
    // Where exportar_excel gets a new instance of the spreadsheet application.
    void setAutomationFactory(AutomationFactory factory) { m_automation = std::move(factory); }

    // Asks before replacing a file; writes the first NumeroTotalColunas fields (all for 0) of
    // every row, numbers and dates as such, and widens the columns to their texts.
    // cursorHolder shows the wait cursor while the rows are written. Errors propagate.
    void exportarExcel(db::Query& Q_Registro, const QString& caminho, int NumeroTotalColunas,
                       QWidget* cursorHolder = nullptr);
    // Writes every field of every row with the spreadsheet component, typed by the field's
    // type, then offers to open the file. Any error ends in the export's error box.
    void exportarExcel2(db::Query& Q_Registro, const QString& caminho);
    // Asks before replacing a file; prints the report to the "PDFFile" device, which the
    // report keeps. Errors propagate; a cancelled generation writes nothing and says nothing.
    void exportarPdf(report::Report& ppRelatorio, const QString& caminho);
    // Opens the file in the spreadsheet program, else in the desktop's default application,
    // else warns.
    void abrirPlanilha(const QString& fileName);

    // Text of a value as a field shows it: numbers and dates in the library's formats.
    static QString displayText(const QVariant& value);
    // What exportar_excel puts into a cell for a field's text: a number when the text reads as
    // one with the library's settings, else a date-time when it reads as a date, else the text.
    static QVariant automationValue(const QString& text);

private:
    bool confirmOverwrite(const QString& caminho) const;
    void writePdf(report::Report& ppRelatorio, const QString& caminho);

    xlsx::Workbook m_xls;
    SpreadsheetLauncher m_launcher;
    AutomationFactory m_automation;
    bool m_unattended = false;
};

} // namespace talus::framework
