/*
 * Shows a report's pages in one scrolling column, with zoom and page navigation, and runs the
 * report's generation while the pages made so far can be read. shownPages() picks either the
 * report's own pages or m_made, the copies gathered during a run; relayout() turns them into the
 * placements in m_pages, which painting, hit tests and scrolling rely on. So the pages or the zoom
 * change first, then relayout() runs, and just then can a page be scrolled to. m_scrolling marks
 * scroll bar moves made by the code, so they are not taken for the user's.
 */
#include "framework/PageViewer.h"

#include "framework/RunWaitCursor.h"
#include "platform/report/PagePainter.h"
#include "platform/report/Report.h"

#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace talus::framework {

namespace {
constexpr int shadowOffset = 4;
constexpr int layoutPasses = 3;
} // namespace

PageViewer::PageViewer(QWidget* parent) : QAbstractScrollArea(parent)
{
    setFrameShape(QFrame::NoFrame);
    // Always there, so page width does not flip the bar on and off as the width changes.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    viewport()->setBackgroundRole(QPalette::Dark);
    viewport()->setAutoFillBackground(false);
}

PageViewer::~PageViewer() = default;

void PageViewer::setReport(report::Report* report)
{
    m_report = report;
    m_made.clear();
    m_showMade = false;
    m_current = 0;
    relayout();
    scrollVerticallyTo(0);
    showPageStatus();
}

int PageViewer::pageCount() const
{
    return int(m_pages.size());
}

// Generates the report and returns once the run has ended. User events are handled in the middle
// of it, so m_busy turns away a second call made meanwhile.
bool PageViewer::printToDevices()
{
    if (!m_report || m_busy)
        return false;
    m_busy = true;
    m_stopped = false;
    m_made.clear();
    m_showMade = true;
    m_current = 0;
    relayout(); // the old pages go while the new ones are made
    emit busyChanged(true);
    RunWaitCursor::begin();
    m_report->setPageHandler([this](const report::Page& page) { pageMade(page); });
    // An invalid timer lets the first progress call through without waiting for the update
    // interval.
    m_sinceEvents.invalidate();
    m_report->setProgressHandler([this](int pageNumber) {
        if (m_sinceEvents.isValid() && m_sinceEvents.elapsed() < m_updateInterval)
            return;
        // The layout must catch up before events are processed: paintEvent() draws no pages while
        // m_pages and shownPages() differ in count.
        if (m_layoutPendingFrom >= 0)
            relayoutAppended(m_layoutPendingFrom);
        m_layoutPendingFrom = -1;
        setStatus(tr("Gerando página %1...").arg(pageNumber));
        // The pages made so far are read, scrolled, and the run stopped meanwhile.
        QCoreApplication::processEvents();
        // Started after the events, so the time spent on them does not use up the interval.
        m_sinceEvents.start();
    });
    bool generated = false;
    try {
        generated = m_report->generate();
    } catch (...) {
        // The handlers hold this object and the cursors are changed for the whole application, so
        // both are put back before the exception goes on.
        finishGeneration(false);
        throw;
    }
    finishGeneration(generated);
    return generated;
}

// Takes effect through the events processed during a run. If generate() then returns false, the
// pages made so far stay on display.
void PageViewer::cancelGeneration()
{
    if (m_busy && m_report)
        m_report->cancel();
}

const std::vector<report::Page>& PageViewer::shownPages() const
{
    // Gives the returned reference something to refer to when there is no report.
    static const std::vector<report::Page> none;
    if (m_showMade)
        return m_made;
    return m_report ? m_report->pages() : none;
}

void PageViewer::pageMade(const report::Page& page)
{
    m_made.push_back(page);
    // The wait cursor gives way to the busy one, as there is now a page to read while the run goes
    // on.
    if (m_made.size() == 1) {
        RunWaitCursor::end();
        QGuiApplication::setOverrideCursor(Qt::BusyCursor);
        m_busyCursor = true;
    }
    // The first page shows at once; later ones join the layout with the next update.
    if (m_made.size() == 1) {
        relayout();
        emit pageChanged();
        m_sinceEvents.invalidate(); // painted with the next page's start, not 50 ms later
    } else if (m_layoutPendingFrom < 0) {
        // Keeps the first page still to be laid out: if pages 5, 6 and 7 arrive between two
        // updates, this stays at index 4.
        m_layoutPendingFrom = int(m_made.size()) - 1;
    }
}

// Ends a run in one place, whether it finished, was cancelled or threw. m_busy is cleared before
// showPageStatus(), which does nothing during a run, and the choice of pages is made before
// relayout() reads them.
void PageViewer::finishGeneration(bool generated)
{
    m_layoutPendingFrom = -1;
    m_report->setProgressHandler({});
    m_report->setPageHandler({});
    if (m_busyCursor)
        QGuiApplication::restoreOverrideCursor();
    m_busyCursor = false;
    RunWaitCursor::end();
    m_busy = false;
    m_stopped = !generated;
    // A finished run shows the report's own pages, page counts filled in; a cancelled one
    // keeps what it made. The page being read stays.
    m_showMade = !generated;
    if (generated)
        m_made.clear();
    relayout();
    showPageStatus();
    emit pageChanged();
    emit busyChanged(false);
}

// The scroll comes after relayout(), which by itself would keep the old relative position within
// the page.
void PageViewer::showFirstPage()
{
    m_current = 0;
    relayout();
    scrollVerticallyTo(0);
    showPageStatus();
    emit pageChanged();
}

bool PageViewer::print()
{
    if (!m_report || m_busy)
        return false;
    const bool printed = m_report->printCachedPages();
    // Pages left from a stopped run, or a count unlike the one laid out, mean the display does not
    // match what the report now holds.
    if (m_report->pageCount() > 0 && (m_showMade || m_report->pageCount() != pageCount())) {
        m_showMade = false; // printing had to generate the pages first
        m_made.clear();
        showFirstPage();
    }
    return printed;
}

void PageViewer::firstPage()
{
    gotoPage(1);
}

void PageViewer::priorPage()
{
    gotoPage(absolutePageNo() - 1);
}

void PageViewer::nextPage()
{
    gotoPage(absolutePageNo() + 1);
}

void PageViewer::lastPage()
{
    gotoPage(pageCount());
}

// Takes a page number from 1 and limits it to the pages there are, so going back from page 1 stays
// there. pageChanged() is sent even when the page stays the same.
void PageViewer::gotoPage(int pageNo)
{
    if (m_pages.empty())
        return;
    const int index = std::clamp(pageNo, 1, pageCount()) - 1;
    if (index != m_current) {
        m_current = index;
        // The scroll bar may be unable to bring a short last page to the top. As this move is not
        // taken for the user's, the page asked for stays the current one all the same.
        scrollVerticallyTo(frameTop(index));
        showPageStatus();
    }
    emit pageChanged();
}

void PageViewer::setZoomSetting(ZoomSetting setting)
{
    m_zoom.setting = setting;
    relayout();
}

int PageViewer::zoomPercentage() const
{
    return framework::zoomPercentage(m_scale, logicalDpiY());
}

void PageViewer::setZoomPercentage(int percentage)
{
    m_zoom = ZoomChoice{ZoomSetting::Percentage, std::max(percentage, 1)};
    relayout();
}

void PageViewer::setDeadSpace(int pixels)
{
    m_deadSpace = std::max(pixels, 0);
    relayout();
}

// Gives the vertical position relative to the current page, not to the whole column. A page 1000
// pixels high with its margins, in a display 600 high, can move from 0 to 400.
PageScroll PageViewer::pageScroll() const
{
    PageScroll at;
    at.page = absolutePageNo();
    at.pageCount = pageCount();
    at.verticalStep = verticalScrollBar()->singleStep();
    at.horizontal = horizontalScrollBar()->value();
    at.horizontalMax = horizontalScrollBar()->maximum();
    at.horizontalStep = horizontalScrollBar()->singleStep();
    if (m_pages.empty())
        return at;
    at.verticalBottom = std::max(0, frameHeight(m_current) - viewport()->height());
    at.vertical =
        std::clamp(verticalScrollBar()->value() - frameTop(m_current), 0, at.verticalBottom);
    return at;
}

// Takes a position within the current page, the counterpart of what pageScroll() reports, and
// keeps it within that page.
void PageViewer::setPageVerticalPosition(int position)
{
    if (m_pages.empty())
        return;
    const int bottom = std::max(0, frameHeight(m_current) - viewport()->height());
    scrollVerticallyTo(frameTop(m_current) + std::clamp(position, 0, bottom));
}

void PageViewer::setHorizontalPosition(int position)
{
    horizontalScrollBar()->setValue(std::clamp(position, 0, horizontalScrollBar()->maximum()));
}

// The result is in viewport coordinates, so it can lie partly or wholly outside the display; an
// index out of range gives an empty rectangle.
QRect PageViewer::pageRect(int index) const
{
    if (index < 0 || index >= pageCount())
        return {};
    const Placement& page = m_pages[size_t(index)];
    return QRect(QPoint(pageLeft(index) - horizontalScrollBar()->value(),
                        page.top - verticalScrollBar()->value()),
                 page.size);
}

// Returns a pointer into the pages shown, which holds just until those pages change, so it should
// not be kept. The page index is written only when a text is found.
const report::PageItem* PageViewer::textAt(const QPoint& point, int* pageIndex) const
{
    const std::vector<report::Page>& pages = shownPages();
    if (!m_report || int(pages.size()) != pageCount())
        return nullptr;
    for (int index = 0; index < pageCount(); ++index) {
        const QRect target = pageRect(index);
        if (!target.contains(point))
            continue;
        const report::Page& page = pages[size_t(index)];
        // Taken from the rectangle on screen, whose size is truncated to whole pixels: 420 pixels
        // for 210 mm make 2 per millimetre, so a point 100 pixels in lies at 50 mm.
        const double perMm = target.width() / page.size.width();
        const QPointF mm = QPointF(point - target.topLeft()) / perMm;
        // A little slack around the text's box: amounts are small.
        for (auto it = page.items.rbegin(); it != page.items.rend(); ++it) {
            if (it->kind == report::PageItem::Kind::Text && !it->text.isEmpty() &&
                it->rect.adjusted(-0.3, -0.3, 0.3, 0.3).contains(mm)) {
                if (pageIndex)
                    *pageIndex = index;
                return &*it;
            }
        }
        // The point is on this page and pages do not overlap, so the others need no look.
        return nullptr;
    }
    return nullptr;
}

void PageViewer::mouseDoubleClickEvent(QMouseEvent* event)
{
    int index = 0;
    if (const report::PageItem* item = textAt(event->position().toPoint(), &index)) {
        emit textDoubleClicked(index, *item);
        return;
    }
    QAbstractScrollArea::mouseDoubleClickEvent(event);
}

void PageViewer::wheelEvent(QWheelEvent* event)
{
    if (!(event->modifiers() & Qt::ControlModifier)) {
        // Scrolling without Ctrl drops a part of a notch gathered earlier, which would otherwise
        // count towards a later zoom.
        m_zoomWheel = 0;
        QAbstractScrollArea::wheelEvent(event);
        return;
    }
    event->accept();
    // One notch is 120; a touchpad sends smaller parts of it.
    constexpr int notch = 120;
    m_zoomWheel += event->angleDelta().y();
    // Two touchpad moves of 80 add up to 160: one step, with 40 kept for the next. Division
    // truncates towards zero, so it works alike in the other direction.
    const int steps = m_zoomWheel / notch;
    if (steps == 0)
        return;
    m_zoomWheel -= steps * notch;
    const int percentage = zoomStep(zoomPercentage(), steps);
    // A step that leaves a fixed percentage as it was changes nothing. From another zoom setting
    // it still goes on, as the setting itself becomes a fixed percentage.
    if (m_zoom.setting == ZoomSetting::Percentage && percentage == m_zoom.percentage)
        return;
    setZoomPercentage(percentage);
    emit zoomStepped();
}

void PageViewer::changeEvent(QEvent* event)
{
    // The status is stored as translated text, so it has to be built again in the new language.
    if (event->type() == QEvent::LanguageChange)
        showPageStatus();
    QAbstractScrollArea::changeEvent(event);
}

void PageViewer::paintEvent(QPaintEvent* event)
{
    QPainter painter(viewport());
    painter.fillRect(event->rect(), palette().color(QPalette::Dark));
    if (!m_report || m_pages.empty() || int(shownPages().size()) != pageCount())
        return;
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    report::PagePainter pagePainter(painter);
    const auto& pages = shownPages();
    // Starts at the page that owns the top of the area to repaint and stops at the first page
    // below it, so a long report costs no more to paint than a short one.
    for (int index = pageIndexAt(verticalScrollBar()->value() + event->rect().top());
         index < pageCount(); ++index) {
        const QRect target = pageRect(index);
        if (target.top() > event->rect().bottom())
            break;
        // The shadow reaches past the page, so it counts when deciding whether the page needs
        // painting.
        if (!target.adjusted(0, 0, shadowOffset, shadowOffset).intersects(event->rect()))
            continue;
        painter.fillRect(target.translated(shadowOffset, shadowOffset), QColor(0, 0, 0, 80));
        painter.fillRect(target, palette().color(QPalette::Base));
        painter.save();
        // Keeps the page's content inside its sheet; restore() lifts the clip before the border is
        // drawn.
        painter.setClipRect(target.intersected(event->rect()));
        pagePainter.paint(pages[size_t(index)], target);
        painter.restore();
        painter.setPen(QColor(0x40, 0x40, 0x40));
        painter.setBrush(Qt::NoBrush);
        // drawRect() with a thin pen covers one pixel more than the width and height, hence the
        // smaller rectangle.
        painter.drawRect(target.adjusted(0, 0, -1, -1));
    }
}

void PageViewer::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    relayout();
}

// Repaints the whole display rather than shifting its pixels. Moves made by the code end here, as
// their callers look after the current page themselves.
void PageViewer::scrollContentsBy(int, int)
{
    viewport()->update();
    if (m_scrolling || m_pages.empty())
        return;
    // The user scrolled: the page at the top of the display becomes the current one.
    const int index = pageIndexAt(verticalScrollBar()->value());
    if (index != m_current) {
        setCurrent(index);
        emit pageChanged();
    }
}

// Pages added below the display need no repaint, which spares the page being read from being
// painted again at each update of a run.
void PageViewer::relayoutAppended(int firstNew)
{
    relayout(false);
    if (firstNew < pageCount() &&
        frameTop(firstNew) < verticalScrollBar()->value() + viewport()->height())
        viewport()->update();
}

// Rebuilds the placements and scroll ranges, keeping the place on the current page as a share of
// its height: 300 pixels into a frame of 1000 is 0.3, so at a height of 2000 the display stands at
// 600.
void PageViewer::relayout(bool repaint)
{
    if (m_inLayout) {
        // Showing or hiding a scroll bar resized the display while laying out.
        m_layoutAgain = true;
        return;
    }
    m_inLayout = true;
    // Where the display stands on the current page, kept across the change.
    double vertical = 0;
    if (!m_pages.empty() && m_current < pageCount() && frameHeight(m_current) > 0)
        vertical =
            double(verticalScrollBar()->value() - frameTop(m_current)) / frameHeight(m_current);
    const int horizontalMax = horizontalScrollBar()->maximum();
    const double horizontal =
        horizontalMax > 0 ? double(horizontalScrollBar()->value()) / horizontalMax : 0;

    // Setting a range can show or hide the horizontal bar. That resizes the viewport and calls
    // relayout() again through resizeEvent(), which just asks for another pass. The limit ends the
    // loop if the bar keeps changing.
    for (int pass = 0; pass < layoutPasses; ++pass) {
        m_layoutAgain = false;
        layoutPages();
        // There may be fewer pages than before; with none at all the index becomes 0.
        m_current = std::clamp(m_current, 0, std::max(pageCount() - 1, 0));
        m_scrolling = true;
        const QSize view = viewport()->size();
        verticalScrollBar()->setRange(0, std::max(0, m_contentSize.height() - view.height()));
        verticalScrollBar()->setPageStep(std::max(view.height(), 1));
        verticalScrollBar()->setSingleStep(m_step);
        horizontalScrollBar()->setRange(0, std::max(0, m_contentSize.width() - view.width()));
        horizontalScrollBar()->setPageStep(std::max(view.width(), 1));
        horizontalScrollBar()->setSingleStep(m_step);
        if (!m_pages.empty())
            verticalScrollBar()->setValue(frameTop(m_current) +
                                          int(std::lround(vertical * frameHeight(m_current))));
        horizontalScrollBar()->setValue(
            int(std::lround(horizontal * horizontalScrollBar()->maximum())));
        m_scrolling = false;
        if (!m_layoutAgain)
            break;
    }
    m_inLayout = false;
    if (repaint)
        viewport()->update();
}

// Stacks the pages with the dead space above, between and below them. With a dead space of 10 and
// two pages 100 high, the tops are 10 and 120 and the content is 230 high.
void PageViewer::layoutPages()
{
    m_pages.clear();
    QSizeF paper;
    if (m_report) {
        // One scale serves the whole column, so it is worked out for the largest width and height
        // among the pages. Before there are pages, the paper of the page setup stands in.
        for (const auto& page : shownPages())
            paper = paper.expandedTo(page.size);
        if (paper.isEmpty())
            paper = m_report->pageSetup().paperSize();
    }
    m_scale = zoomScale(m_zoom, paper, viewport()->size(), m_deadSpace, logicalDpiY());
    if (!m_report) {
        m_contentSize = QSize();
        return;
    }
    int top = m_deadSpace;
    int widest = 0;
    m_pages.reserve(shownPages().size());
    for (const auto& page : shownPages()) {
        // Truncated, so a page at page width never needs the horizontal bar.
        const QSize size(int(page.size.width() * m_scale), int(page.size.height() * m_scale));
        m_pages.push_back(Placement{top, size});
        top += size.height() + m_deadSpace;
        widest = std::max(widest, size.width());
    }
    m_contentSize = m_pages.empty() ? QSize() : QSize(widest + 2 * m_deadSpace, top);
}

// Neither scrolls nor sends pageChanged(); it serves scrolling by the user, where the display has
// already moved.
void PageViewer::setCurrent(int index)
{
    m_current = index;
    showPageStatus();
}

void PageViewer::setStatus(const QString& text)
{
    // Without a change there is no signal, so callers may set the same text again freely.
    if (text == m_status)
        return;
    m_status = text;
    emit statusChanged();
}

void PageViewer::showPageStatus()
{
    if (m_busy)
        return; // the status line follows the page being made

    if (m_pages.empty())
        setStatus(QString());
    else if (m_stopped)
        // The pages made are all there is: the report's own count was never reached.
        setStatus(tr("Página %1 de %2 - geração interrompida após %2 página(s)")
                      .arg(absolutePageNo())
                      .arg(pageCount()));
    else
        setStatus(tr("Página %1 de %2").arg(absolutePageNo()).arg(pageCount()));
}

// The frame is the page with the dead space around it, so a page at 120 with a dead space of 10
// has its frame at 110. The index must be that of a page laid out.
int PageViewer::frameTop(int index) const
{
    return m_pages[size_t(index)].top - m_deadSpace;
}

// Counts the space on both sides of the page, so neighbouring frames share the gap between them.
int PageViewer::frameHeight(int index) const
{
    return m_pages[size_t(index)].size.height() + 2 * m_deadSpace;
}

// Centres the page in the wider of content and display: a page 400 wide in 1000 starts at 300.
int PageViewer::pageLeft(int index) const
{
    const int width = std::max(m_contentSize.width(), viewport()->width());
    return (width - m_pages[size_t(index)].size.width()) / 2;
}

int PageViewer::pageIndexAt(int contentY) const
{
    // Page i owns the display from the space above it down to the end of the page.
    const auto after = std::upper_bound(
        m_pages.begin(), m_pages.end(), contentY,
        [this](int y, const Placement& page) { return y < page.top - m_deadSpace; });
    // The search finds the first page that starts below contentY, and the one before it is the
    // answer. With frames starting at 0 and 110, 109 gives page 0 and 110 gives page 1. An empty
    // layout also gives 0, so callers check for pages first.
    return std::max(0, int(after - m_pages.begin()) - 1);
}

void PageViewer::scrollVerticallyTo(int contentY)
{
    m_scrolling = true;
    verticalScrollBar()->setValue(contentY);
    m_scrolling = false;
    // Needed when the bar already stood at that value, as it then reports no scroll and nothing
    // else would repaint.
    viewport()->update();
}

} // namespace talus::framework
