#pragma once

#include "framework/PageSource.h"

#include <QAbstractListModel>
#include <QHash>
#include <QPixmap>
#include <QSize>

namespace talus::framework {

// The pages of a report as small pictures, one row per page, painted when first shown.
// Pages may arrive while the report is still being generated: sync() adds their rows.
class ThumbnailModel : public QAbstractListModel
{
    Q_OBJECT
public:
    explicit ThumbnailModel(PageSource pages, QObject* parent = nullptr);

    // Width of a picture in pixels; its height follows each page's shape.
    void setPictureWidth(int pixels);
    int pictureWidth() const { return m_width; }
    // Takes in the pages there are now: new ones are added, and a report generated afresh
    // (fewer pages, or freshly started) starts over.
    void sync();
    // Forgets the pictures painted so far (the pages were generated again).
    void repaintAll();

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    QPixmap picture(int row) const;

    PageSource m_pages;
    int m_rows = 0;
    int m_width = 120;
    mutable QHash<int, QPixmap> m_pictures;
};

} // namespace talus::framework
