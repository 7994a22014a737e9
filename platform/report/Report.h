#pragma once

#include "platform/report/Band.h"
#include "platform/report/Group.h"
#include "platform/report/PageModel.h"

#include <QByteArray>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QString>
#include <QStringView>

#include <functional>
#include <memory>
#include <vector>

class QPrinter;

namespace talus::report {

class DataPipeline;

// Paper, orientation and margins (mm) of a report. Child reports use their parent's.
struct PageSetup
{
    QPageSize pageSize = QPageSize(QPageSize::A4);
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QMarginsF margins = QMarginsF(6.35, 6.35, 6.35, 6.35); // left, top, right, bottom

    QSizeF paperSize() const;      // mm, orientation applied
    double printableWidth() const; // paper width less left and right margins
};

// A banded report: its definition (page, bands, groups, data), the pages it generated last,
// and the device it prints to. Needs a QGuiApplication.
class Report
{
public:
    enum class Device
    {
        Screen,  // "Screen": generate only; the caller shows pages()
        Printer, // "Printer": QPrinter, with the print dialog when asked
        PdfFile  // "PDFFile": QPdfWriter into outputFileName()
    };
    using PrintDialogHandler = std::function<bool(QPrinter&)>; // false = cancelled
    using ProgressHandler = std::function<void(int pageNumber)>;
    using PageHandler = std::function<void(const Page& page)>;

    explicit Report(const QString& name = {});
    ~Report();
    Report(const Report&) = delete;
    Report& operator=(const Report&) = delete;

    // Loads a JSON layout (format: ReportLoader.cpp) from a file or ":/" resource; throws
    // ReportError.
    static std::unique_ptr<Report> load(const QString& path);
    // Builds a report from JSON layout text; origin names it in error messages.
    static std::unique_ptr<Report> fromJson(const QByteArray& json, const QString& origin = {});
    // Maps Arial and the other Windows core fonts to metric-compatible installed fonts.
    static void installFontSubstitutions();

    QString name() const { return m_name; }
    void setName(const QString& name) { m_name = name; }
    QString documentName() const { return m_documentName; } // print job and PDF title
    void setDocumentName(const QString& name) { m_documentName = name; }
    PageSetup& pageSetup() { return m_page; }
    const PageSetup& pageSetup() const { return m_page; }
    void setOrientation(QPageLayout::Orientation orientation) { m_page.orientation = orientation; }

    Band& title() { return m_title; }
    const Band& title() const { return m_title; }
    Band& pageHeader() { return m_pageHeader; }
    const Band& pageHeader() const { return m_pageHeader; }
    Band& detail() { return m_detail; }
    const Band& detail() const { return m_detail; }
    Band& pageFooter() { return m_pageFooter; }
    const Band& pageFooter() const { return m_pageFooter; }
    Band& summary() { return m_summary; }
    const Band& summary() const { return m_summary; }

    // Adds a group inside the groups added before it.
    Group& addGroup(const QString& name, const QString& field);
    const std::vector<std::unique_ptr<Group>>& groups() const { return m_groups; }
    Group* findGroup(QStringView name) const;     // case ignored
    Band* findBand(QStringView name) const;       // any band of this report, case ignored
    Element* findElement(QStringView name) const; // also inside child reports, case ignored

    DataPipeline* pipeline() const { return m_pipeline; }
    void setPipeline(DataPipeline* pipeline) { m_pipeline = pipeline; } // not owned
    // Runs once at the start of every generation (and of every printing of a child report).
    void setBeforePrint(std::function<void()> handler) { m_beforePrint = std::move(handler); }
    const std::function<void()>& beforePrint() const { return m_beforePrint; }

    Device device() const { return m_device; }
    void setDevice(Device device) { m_device = device; }
    QString deviceType() const;              // "Screen", "Printer" or "PDFFile"
    void setDeviceType(const QString& name); // throws ReportError for other names
    QString outputFileName() const { return m_outputFileName; }
    void setOutputFileName(const QString& fileName) { m_outputFileName = fileName; }
    bool showPrintDialog() const { return m_showPrintDialog; }
    void setShowPrintDialog(bool show) { m_showPrintDialog = show; }
    // Replaces the print dialog (by default the dialog service's one).
    void setPrintDialogHandler(PrintDialogHandler handler) { m_printDialog = std::move(handler); }
    // Called as each page starts generating; it may call cancel().
    void setProgressHandler(ProgressHandler handler) { m_progress = std::move(handler); }
    // Called with each page as soon as it is complete, while the generation goes on; its page
    // count is not known yet and reads "...". The cache holds the pages once generate() ends.
    void setPageHandler(PageHandler handler) { m_pageFinished = std::move(handler); }
    void cancel() { m_cancelled = true; } // stops the generation running now

    // Generates the pages afresh into the cache; false when cancelled (the cache is then empty).
    bool generate();
    // Generates and sends to the device; false when cancelled or the dialog was dismissed.
    bool print();
    // Prints the cached pages (generating if there are none), with the dialog when asked.
    bool printCachedPages();
    // Writes the cached pages to a PDF file with the fonts embedded; throws ReportError.
    void writePdf(const QString& fileName) const;

    const std::vector<Page>& pages() const { return m_pages; } // the cache
    int pageCount() const { return int(m_pages.size()); }
    bool isGenerating() const { return m_generating; }
    void clearPages() { m_pages.clear(); }

private:
    bool runPrintDialog(QPrinter& printer);

    QString m_name;
    QString m_documentName;
    PageSetup m_page;
    Band m_title;
    Band m_pageHeader;
    Band m_detail;
    Band m_pageFooter;
    Band m_summary;
    std::vector<std::unique_ptr<Group>> m_groups;
    DataPipeline* m_pipeline = nullptr;
    std::function<void()> m_beforePrint;
    Device m_device = Device::Screen;
    QString m_outputFileName;
    bool m_showPrintDialog = true;
    PrintDialogHandler m_printDialog;
    ProgressHandler m_progress;
    PageHandler m_pageFinished;
    bool m_cancelled = false;
    bool m_generating = false;
    std::vector<Page> m_pages;
};

} // namespace talus::report
