/*
 * Adds page thumbnails, a find line and a hit mark to a viewer that already sits in a window's
 * layout. Thumbnails and finder read their pages through the viewer, so they work on what it shows
 * at that moment. A find request goes from the find line or a shortcut to the finder, and showHit
 * then moves the viewer, marks the hit and reports the count back. In the other direction, the
 * viewer's signals all end in follow, which keeps the thumbnails in step.
 */
#include "framework/PreviewTools.h"

#include "framework/HitHighlight.h"
#include "framework/PageThumbnails.h"
#include "framework/PageViewer.h"
#include "framework/PreviewFindBar.h"
#include "platform/report/PageModel.h"

#include <QAction>
#include <QBoxLayout>
#include <QScrollBar>

namespace talus::framework {

namespace {
// The functions hold a reference to the viewer, which must outlive them. The page pointer leads
// into the viewer's own vector, so it should be used at once and not stored across a change of the
// pages.
PageSource viewerPages(const PageViewer& viewer)
{
    return PageSource{[&viewer] { return viewer.pageCount(); },
                      [&viewer](int index) -> const report::Page* {
                          const std::vector<report::Page>& pages = viewer.shownPages();
                          if (index < 0 || index >= int(pages.size()))
                              return nullptr;
                          return &pages[size_t(index)];
                      }};
}

QAction* shortcut(QWidget& window, const QString& name, const QKeySequence& keys)
{
    auto* action = new QAction(&window);
    action->setObjectName(name);
    action->setShortcut(keys);
    action->setShortcutContext(Qt::WindowShortcut);
    // A QAction's shortcut works only once the action has been added to a widget.
    window.addAction(action);
    return action;
}
} // namespace

PreviewTools::PreviewTools(QWidget& window, QBoxLayout& layout, PageViewer& viewer)
    : QObject(&window), m_viewer(viewer), m_thumbnails(new PageThumbnails(viewerPages(viewer))),
      m_findBar(new PreviewFindBar), m_highlight(new HitHighlight(viewer)),
      m_finder(viewerPages(viewer))
{
    auto* body = new QWidget(&window);
    auto* row = new QHBoxLayout(body);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    // Must come before the viewer is added to row, as that would take it out of this layout and
    // leave nothing to replace. replaceWidget hands back the old layout item, which is the
    // caller's to delete; the viewer itself is not deleted with it.
    delete layout.replaceWidget(&viewer, body);
    row->addWidget(m_thumbnails);
    row->addWidget(&viewer, 1);
    // Inserting at the index of body pushes body one place on, so the find line comes directly
    // before it.
    layout.insertWidget(layout.indexOf(body), m_findBar);

    connect(m_thumbnails, &PageThumbnails::pageChosen, &viewer, &PageViewer::gotoPage);
    connect(&viewer, &PageViewer::pageChanged, this, &PreviewTools::follow);
    connect(&viewer, &PageViewer::statusChanged, this, &PreviewTools::follow);
    connect(&viewer, &PageViewer::busyChanged, this, &PreviewTools::follow);
    connect(m_findBar, &PreviewFindBar::nextRequested, this, &PreviewTools::findNext);
    connect(m_findBar, &PreviewFindBar::previousRequested, this, &PreviewTools::findPrevious);
    connect(m_findBar, &PreviewFindBar::closed, m_highlight, &HitHighlight::clear);
    connect(shortcut(window, QStringLiteral("Localizar1"), QKeySequence::Find), &QAction::triggered,
            this, &PreviewTools::openFind);
    connect(shortcut(window, QStringLiteral("LocalizarProximo1"), QKeySequence(Qt::Key_F3)),
            &QAction::triggered, this, &PreviewTools::findNext);
    connect(shortcut(window, QStringLiteral("LocalizarAnterior1"),
                     QKeySequence(Qt::SHIFT | Qt::Key_F3)),
            &QAction::triggered, this, &PreviewTools::findPrevious);
}

void PreviewTools::openFind()
{
    m_findBar->open();
}

void PreviewTools::findNext()
{
    // Without a visible line or a text to look for, the find keys open the line instead.
    if (m_findBar->isHidden() || m_findBar->text().trimmed().isEmpty())
        return openFind();
    showHit(m_finder.next(m_findBar->text(), currentPageIndex()));
}

void PreviewTools::findPrevious()
{
    if (m_findBar->isHidden() || m_findBar->text().trimmed().isEmpty())
        return openFind();
    showHit(m_finder.previous(m_findBar->text(), currentPageIndex()));
}

int PreviewTools::currentPageIndex() const
{
    // absolutePageNo is 1-based and 0 without pages, which would give -1 here.
    return std::max(0, m_viewer.absolutePageNo() - 1);
}

void PreviewTools::follow()
{
    // Pages generated afresh look different: paint their pictures again.
    const bool busy = m_viewer.isBusy();
    // This slot also runs on page and status changes. Comparing with the last busy state limits
    // the repaint to the end of a generation, when a mark from the earlier pages has to go too.
    if (m_wasBusy && !busy) {
        m_thumbnails->thumbnails().repaintAll();
        m_highlight->clear();
    }
    m_wasBusy = busy;
    m_thumbnails->follow(m_viewer.absolutePageNo());
}

void PreviewTools::showHit(const std::optional<PreviewFinder::Hit>& hit)
{
    if (!hit) {
        m_highlight->clear();
        m_findBar->setResult(0, 0);
        return;
    }
    // Comes first, because the vertical position set below counts from the top of the current
    // page.
    m_viewer.gotoPage(hit->page + 1);
    // The hit a third down the display, and across when it lies outside it.
    const int top = m_viewer.deadSpace() + int(hit->rect.top() * m_viewer.scale());
    // With a dead space of 30, a scale of 4 and a hit at 100 mm, top is 430; a display 600 high
    // then scrolls to 230. A negative result, for a hit near the page's top, is kept at 0 by the
    // viewer.
    m_viewer.setPageVerticalPosition(top - m_viewer.viewport()->height() / 3);
    m_highlight->mark(hit->page, hit->rect);
    const QRect marked = m_highlight->markedRect();
    const QRect view = m_viewer.viewport()->rect();
    // markedRect is compared in viewport coordinates, so it is read after the vertical move. With
    // the bar at 100, a hit centred at 1000 and a view 800 wide, the new position is 100 + 1000 -
    // 400 = 700, which centres the hit where the range allows.
    if (marked.left() < view.left() || marked.right() > view.right())
        m_viewer.setHorizontalPosition(m_viewer.horizontalScrollBar()->value() +
                                       marked.center().x() - view.width() / 2);
    m_findBar->setResult(m_finder.currentIndex() + 1, m_finder.hitCount());
}

} // namespace talus::framework
