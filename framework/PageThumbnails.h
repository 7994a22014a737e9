#pragma once

#include "framework/ThumbnailModel.h"

#include <QListView>

namespace talus::framework {

// The strip of page pictures beside the preview: it follows the current page and turns to
// the page clicked.
class PageThumbnails : public QListView
{
    Q_OBJECT
public:
    explicit PageThumbnails(PageSource pages, QWidget* parent = nullptr);

    ThumbnailModel& thumbnails() { return m_model; }
    // Takes in pages added since, and marks the current page (1-based; 0 for none).
    void follow(int pageNo);

signals:
    void pageChosen(int pageNo); // 1-based

private:
    ThumbnailModel m_model;
};

} // namespace talus::framework
