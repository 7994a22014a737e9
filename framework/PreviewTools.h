#pragma once

#include "framework/PreviewFinder.h"

#include <QObject>

#include <optional>

class QAction;
class QBoxLayout;
class QWidget;

namespace talus::framework {

class HitHighlight;
class PageThumbnails;
class PageViewer;
class PreviewFindBar;

// What the preview offers around its viewer: the strip of page pictures at its left, and
// finding text (Ctrl+F; F3 and Shift+F3 for the next and previous hit) with the hit marked
// on its page. Built into the window's layout, where the viewer sits.
class PreviewTools : public QObject
{
    Q_OBJECT
public:
    PreviewTools(QWidget& window, QBoxLayout& layout, PageViewer& viewer);

    PageThumbnails& thumbnails() { return *m_thumbnails; }
    PreviewFindBar& findBar() { return *m_findBar; }
    const PreviewFinder& finder() const { return m_finder; }
    HitHighlight& highlight() { return *m_highlight; }

    void openFind();
    void findNext();
    void findPrevious();

private:
    void follow();
    void showHit(const std::optional<PreviewFinder::Hit>& hit);
    int currentPageIndex() const;

    PageViewer& m_viewer;
    PageThumbnails* m_thumbnails;
    PreviewFindBar* m_findBar;
    HitHighlight* m_highlight;
    PreviewFinder m_finder;
    bool m_wasBusy = false;
};

} // namespace talus::framework
