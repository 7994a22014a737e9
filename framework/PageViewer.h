#pragma once

#include "framework/PreviewKeys.h"
#include "framework/PreviewZoom.h"
#include "platform/report/PageModel.h"

#include <QAbstractScrollArea>
#include <QElapsedTimer>
#include <QString>

#include <vector>

namespace talus::report {
class Report;
struct Page;
} // namespace talus::report

namespace talus::framework {

// The report viewer of the preview: shows the pages a report generated one after another in
// one scrolling display, with a zoom, page navigation and a status text. The current page is
// the one at the top of the display.
class PageViewer : public QAbstractScrollArea
{
    Q_OBJECT
public:
    explicit PageViewer(QWidget* parent = nullptr);
    ~PageViewer() override;

    report::Report* report() const { return m_report; }
    // Shows the report's cached pages; the report is not owned.
    void setReport(report::Report* report);
    // Generates the report afresh into the display, the status text following the page being
    // generated; false when the generation was cancelled. Each page shows as soon as it is
    // made, and the window takes its events between pages. Errors of the report propagate.
    bool printToDevices();
    // Stops a generation running in printToDevices before its next page; the pages made so
    // far stay shown.
    void cancelGeneration();
    // How often, at most, the window is brought up to date while pages are made (the status,
    // the scroll range, "Cancelar" and Esc): every 50 ms by default; 0 after every page.
    void setUpdateInterval(int milliseconds) { m_updateInterval = milliseconds; }
    // The pages shown: the ones made so far while generating (or when a generation was
    // cancelled), else the report's cache.
    const std::vector<report::Page>& shownPages() const;
    // Prints the pages shown, through the report's print dialog; false when cancelled.
    bool print();
    // True while printToDevices runs.
    bool isBusy() const { return m_busy; }
    // True when the last generation was stopped before its last page.
    bool wasStopped() const { return m_stopped; }

    int pageCount() const;
    int absolutePageNo() const { return pageCount() > 0 ? m_current + 1 : 0; } // 1-based
    void firstPage();
    void priorPage();
    void nextPage();
    void lastPage();
    // Shows the top of that page, kept within the pages there are; the current page stays
    // where it is scrolled. Always reports a page change, so a page field can resynchronise.
    void gotoPage(int pageNo);
    QString statusText() const { return m_status; }

    ZoomSetting zoomSetting() const { return m_zoom.setting; }
    void setZoomSetting(ZoomSetting setting);
    int zoomPercentage() const;              // the percentage in force, whatever the setting
    void setZoomPercentage(int percentage);  // switches to ZoomSetting::Percentage
    double scale() const { return m_scale; } // pixels per millimetre in force
    int deadSpace() const { return m_deadSpace; }
    void setDeadSpace(int pixels);

    // The display of the current page: 0 shows its top (with the space around it).
    PageScroll pageScroll() const;
    void setPageVerticalPosition(int position); // kept within 0..pageScroll().verticalBottom
    void setHorizontalPosition(int position);   // kept within 0..pageScroll().horizontalMax
    // Where a page (0-based) is drawn, in viewport coordinates.
    QRect pageRect(int index) const;
    // The text drawn at a viewport point (and its page, 0-based); nullptr where there is none.
    const report::PageItem* textAt(const QPoint& point, int* pageIndex = nullptr) const;

signals:
    void pageChanged();   // the current page changed, or a page was asked for
    void statusChanged(); // statusText() changed
    void busyChanged(bool busy);
    // Ctrl+wheel changed the zoom (to zoomPercentage()).
    void zoomStepped();
    // A double-click on a text of a page.
    void textDoubleClicked(int pageIndex, const report::PageItem& item);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    // Ctrl+wheel steps through the zoom list's percentages; the wheel alone scrolls.
    void wheelEvent(QWheelEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    struct Placement
    {
        int top = 0; // content coordinates
        QSize size;  // pixels
    };

    void finishGeneration(bool generated);
    void pageMade(const report::Page& page);
    void showFirstPage();
    // repaint false: the caller decides whether what shows changed.
    void relayout(bool repaint = true);
    // After pages were added from index firstNew on: repaints only when one of them shows.
    void relayoutAppended(int firstNew);
    void layoutPages();
    void setCurrent(int index);
    void setStatus(const QString& text);
    void showPageStatus();
    int frameTop(int index) const;
    int frameHeight(int index) const;
    int pageLeft(int index) const;
    int pageIndexAt(int contentY) const;
    void scrollVerticallyTo(int contentY);

    report::Report* m_report = nullptr;
    ZoomChoice m_zoom;
    double m_scale = 1;
    int m_deadSpace = 30;
    int m_step = 20;
    int m_current = 0;
    std::vector<Placement> m_pages;
    std::vector<report::Page> m_made; // by a generation running or cancelled
    bool m_showMade = false;
    bool m_busyCursor = false;
    // While pages are made, the window is brought up to date at most every few milliseconds:
    // a repaint per page would cost more than making the page.
    QElapsedTimer m_sinceEvents;
    int m_updateInterval = 50;
    int m_layoutPendingFrom = -1; // the first page made since the last update, or -1
    QSize m_contentSize;
    QString m_status;
    bool m_busy = false;
    bool m_stopped = false;
    bool m_scrolling = false;
    bool m_inLayout = false;
    bool m_layoutAgain = false;
    int m_zoomWheel = 0; // wheel angle not yet turned into a zoom step (fine-grained wheels)
};

} // namespace talus::framework
