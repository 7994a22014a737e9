/*
 * Takes a report from its definition to pages and on to a printer or a PDF file. A generation
 * joins three short-lived objects: the Traversal works through the report and hands laid bands to
 * the Paginator, which builds the pages, while the RunState carries the handlers and the cancel
 * flag. The finished pages move into the cache m_pages, and both printing and PDF output read from
 * there. So writePdf() needs a filled cache, while printCachedPages() fills an empty one itself.
 */
#include "platform/report/Report.h"

#include "platform/dialogs/DialogService.h"
#include "platform/report/LaidBand_p.h"
#include "platform/report/PagePainter.h"
#include "platform/report/Paginator_p.h"
#include "platform/report/ReportError.h"
#include "platform/report/RunState_p.h"
#include "platform/report/Traversal_p.h"

#include <QFont>
#include <QPrinter>

#include <mutex>

namespace talus::report {

// Swaps the sides for landscape: A4 gives 210 x 297 mm in portrait and 297 x 210 mm in landscape.
QSizeF PageSetup::paperSize() const
{
    const QSizeF size = pageSize.size(QPageSize::Millimeter);
    return orientation == QPageLayout::Landscape ? size.transposed() : size;
}

// A4 portrait with the default margins gives 210 - 6.35 - 6.35 = 197.3 mm, landscape 284.3 mm.
double PageSetup::printableWidth() const
{
    return paperSize().width() - margins.left() - margins.right();
}

Report::Report(const QString& name)
    : m_name(name), m_title(Band::Kind::Title, QStringLiteral("Title")),
      m_pageHeader(Band::Kind::PageHeader, QStringLiteral("PageHeader")),
      m_detail(Band::Kind::Detail, QStringLiteral("Detail")),
      m_pageFooter(Band::Kind::PageFooter, QStringLiteral("PageFooter")),
      m_summary(Band::Kind::Summary, QStringLiteral("Summary"))
{
    installFontSubstitutions();
}

Report::~Report() = default;

void Report::installFontSubstitutions()
{
    // Qt's substitution table is shared by the whole application, so one run per process is
    // enough, however many reports are constructed.
    static std::once_flag once;
    std::call_once(once, [] {
        // Layouts name the Windows core fonts; these have the same metrics.
        QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
        QFont::insertSubstitution(QStringLiteral("Times New Roman"),
                                  QStringLiteral("Liberation Serif"));
        QFont::insertSubstitution(QStringLiteral("Courier New"), QStringLiteral("Liberation Mono"));
    });
}

Group& Report::addGroup(const QString& name, const QString& field)
{
    // Each group is a heap object of its own, so references handed out here stay valid when the
    // vector grows.
    m_groups.push_back(std::make_unique<Group>(name, field));
    return *m_groups.back();
}

Group* Report::findGroup(QStringView name) const
{
    for (const auto& group : m_groups) {
        if (group->name().compare(name, Qt::CaseInsensitive) == 0)
            return group.get();
    }
    return nullptr;
}

Band* Report::findBand(QStringView name) const
{
    // The lookup hands out a modifiable band from a const report, hence the cast. The first match
    // wins, and the report's own bands come before those of its groups.
    auto* self = const_cast<Report*>(this);
    for (Band* band : {&self->m_title, &self->m_pageHeader, &self->m_detail, &self->m_pageFooter,
                       &self->m_summary}) {
        if (band->name().compare(name, Qt::CaseInsensitive) == 0)
            return band;
    }
    for (const auto& group : m_groups) {
        for (Band* band : {&group->header(), &group->footer()}) {
            if (band->name().compare(name, Qt::CaseInsensitive) == 0)
                return band;
        }
    }
    return nullptr;
}

Element* Report::findElement(QStringView name) const
{
    std::vector<const Band*> bands = {&m_title, &m_pageHeader, &m_detail, &m_pageFooter,
                                      &m_summary};
    for (const auto& group : m_groups) {
        bands.push_back(&group->header());
        bands.push_back(&group->footer());
    }
    for (const Band* band : bands) {
        if (Element* element = band->findElement(name))
            return element;
    }
    // Child reports are searched only after all bands of this report, so a name used in both finds
    // the outer element.
    for (const Band* band : bands) {
        for (const auto& element : band->elements()) {
            if (element->childReport()) {
                if (Element* found = element->childReport()->findElement(name))
                    return found;
            }
        }
    }
    return nullptr;
}

QString Report::deviceType() const
{
    switch (m_device) {
    case Device::Screen:
        return QStringLiteral("Screen");
    case Device::Printer:
        return QStringLiteral("Printer");
    case Device::PdfFile:
        return QStringLiteral("PDFFile");
    }
    return {};
}

// An unknown name throws and leaves the device as it was.
void Report::setDeviceType(const QString& name)
{
    if (name.compare(u"Screen", Qt::CaseInsensitive) == 0)
        m_device = Device::Screen;
    else if (name.compare(u"Printer", Qt::CaseInsensitive) == 0)
        m_device = Device::Printer;
    else if (name.compare(u"PDFFile", Qt::CaseInsensitive) == 0)
        m_device = Device::PdfFile;
    else
        throw ReportError(QStringLiteral("Unknown report device '%1'").arg(name));
}

bool Report::generate()
{
    // Handlers run inside a generation and could call back here. This throws before Done exists,
    // so the flag of the running generation stays set.
    if (m_generating)
        throw ReportError(QStringLiteral("Report '%1' is already generating").arg(m_name));
    installFontSubstitutions();
    m_generating = true;
    // A cancel() made before this point has no effect on the new generation.
    m_cancelled = false;
    m_pages.clear();
    // Resets m_generating however the function is left, also when an exception passes through.
    struct Done
    {
        bool& flag;
        ~Done() { flag = false; }
    } done{m_generating};

    RunState run;
    run.progress = m_progress;
    run.pageFinished = m_pageFinished;
    run.cancelled = &m_cancelled;
    try {
        // The traversal writes into the paginator, so the paginator comes first; its context
        // belongs to the traversal, so it is set afterwards, but before run(). finish() must come
        // before takePages(), since it closes the last page and fills in the page counts.
        Paginator paginator(*this, run);
        Traversal traversal(*this, run, paginator, m_page.printableWidth());
        paginator.setContext(&traversal.context());
        traversal.run();
        paginator.finish();
        m_pages = paginator.takePages();
    } catch (const GenerationCancelled&) {
        m_pages.clear();
        return false;
    }
    return true;
}

bool Report::runPrintDialog(QPrinter& printer)
{
    if (!m_showPrintDialog)
        return true;
    if (m_printDialog)
        return m_printDialog(printer);
    return dialogs::service().printDialog(printer, nullptr);
}

bool Report::print()
{
    switch (m_device) {
    case Device::Screen:
        return generate();
    case Device::PdfFile:
        if (m_outputFileName.isEmpty())
            throw ReportError(QStringLiteral("Report '%1' has no output file name").arg(m_name));
        if (!generate())
            return false;
        writePdf(m_outputFileName);
        return true;
    case Device::Printer:
        // With the cache empty, printCachedPages() generates afresh once the dialog is accepted; a
        // dismissed dialog leaves no pages behind.
        m_pages.clear();
        return printCachedPages();
    }
    return false;
}

bool Report::printCachedPages()
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(m_documentName.isEmpty() ? m_name : m_documentName);
    // Full page and zero margins make the printer's coordinates start at the corner of the paper.
    printer.setFullPage(true);
    printer.setPageLayout(QPageLayout(m_page.pageSize, m_page.orientation, QMarginsF()));
    if (!runPrintDialog(printer))
        return false;
    if (m_pages.empty() && !generate())
        return false;
    int first = 0;
    int last = pageCount() - 1;
    // The dialog counts pages from 1, the cache from 0. Of 12 pages, 3 to 5 gives indices 2 to 4,
    // and an end below the start prints the start page alone. A start of 15 gives 14 > 11: nothing
    // is printed, which still counts as success.
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        first = std::max(first, printer.fromPage() - 1);
        last = std::min(last, std::max(printer.toPage(), printer.fromPage()) - 1);
    }
    if (first > last)
        return true;
    paintPages(printer, m_pages, first, last);
    return true;
}

void Report::writePdf(const QString& fileName) const
{
    if (m_pages.empty())
        throw ReportError(QStringLiteral("Report '%1' has no pages to write").arg(m_name));
    writePagesToPdf(fileName, m_pages, m_documentName.isEmpty() ? m_name : m_documentName);
}

} // namespace talus::report
