/*
 * Shows page pictures in a single column and links them with the current page both ways. A click
 * reports the page chosen, while follow() moves the selection without reporting it, so the two do
 * not call each other in a loop.
 */
#include "framework/PageThumbnails.h"

namespace talus::framework {

namespace {
constexpr int PictureWidth = 110;
} // namespace

PageThumbnails::PageThumbnails(PageSource pages, QWidget* parent)
    : QListView(parent), m_model(std::move(pages))
{
    setObjectName(QStringLiteral("Thumbnails"));
    m_model.setPictureWidth(PictureWidth);
    setModel(&m_model);
    setViewMode(QListView::IconMode);
    setFlow(QListView::TopToBottom);
    setWrapping(false);
    setMovement(QListView::Static);
    setResizeMode(QListView::Adjust);
    setUniformItemSizes(true);
    setSpacing(6);
    // Landscape and portrait pages both fit the cell.
    setIconSize(QSize(PictureWidth, PictureWidth * 297 / 210));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFocusPolicy(Qt::NoFocus);
    // The width must grow with the picture width and the spacing, as the strip has no horizontal
    // scroll bar.
    setFixedWidth(PictureWidth + 2 * 6 + 2 * frameWidth() + 18);
    // Rows count from 0 and pages from 1.
    connect(this, &QListView::clicked, this,
            [this](const QModelIndex& index) { emit pageChosen(index.row() + 1); });
}

void PageThumbnails::follow(int pageNo)
{
    // Comes before the lookup, so a page made since the last call has its row. Page 0 gives row
    // -1, which is invalid and leaves the selection alone.
    m_model.sync();
    const QModelIndex index = m_model.index(pageNo - 1);
    if (!index.isValid())
        return;
    if (currentIndex() != index)
        setCurrentIndex(index);
    scrollTo(index);
}

} // namespace talus::framework
