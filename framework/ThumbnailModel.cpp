/*
 * Serves report pages as list rows whose pictures are painted on request and cached by row. sync()
 * brings the row count in line with the page source, data() answers the view from that count, and
 * picture() fills the cache. The count changes only between the model's begin and end
 * notifications, so attached views stay in step.
 */
#include "framework/ThumbnailModel.h"

#include "platform/report/PageModel.h"
#include "platform/report/PagePainter.h"

#include <QPainter>

namespace talus::framework {

ThumbnailModel::ThumbnailModel(PageSource pages, QObject* parent)
    : QAbstractListModel(parent), m_pages(std::move(pages))
{
}

void ThumbnailModel::setPictureWidth(int pixels)
{
    m_width = std::max(pixels, 16);
    repaintAll();
}

void ThumbnailModel::sync()
{
    const int count = m_pages.size();
    // An equal count returns early, so pages generated again in the same number need repaintAll()
    // to drop their old pictures.
    if (count == m_rows)
        return;
    if (count < m_rows) {
        beginResetModel();
        m_rows = count;
        m_pictures.clear();
        endResetModel();
        return;
    }
    beginInsertRows({}, m_rows, count - 1);
    m_rows = count;
    endInsertRows();
}

void ThumbnailModel::repaintAll()
{
    m_pictures.clear();
    if (m_rows > 0)
        emit dataChanged(index(0), index(m_rows - 1), {Qt::DecorationRole});
}

int ThumbnailModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_rows;
}

QVariant ThumbnailModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows)
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return QString::number(index.row() + 1);
    case Qt::DecorationRole:
        return picture(index.row());
    case Qt::ToolTipRole:
        return tr("Página %1").arg(index.row() + 1);
    case Qt::TextAlignmentRole:
        return int(Qt::AlignHCenter | Qt::AlignBottom);
    default:
        return {};
    }
}

QPixmap ThumbnailModel::picture(int row) const
{
    if (const auto it = m_pictures.constFind(row); it != m_pictures.constEnd())
        return *it;
    const report::Page* source = m_pages.at(row);
    // An absent page gives an empty picture that is not cached, so a later request tries again.
    if (!source)
        return {};
    const report::Page& page = *source;
    if (page.size.isEmpty())
        return {};
    // At width 120, a page of 210 by 297 gives int(169.7) = 169 pixels; the minimum of 1 keeps a
    // very flat page paintable.
    const QSize size(m_width, std::max(1, int(m_width * page.size.height() / page.size.width())));
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        // The inner block ends the painter before the image is converted.
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        report::PagePainter(painter).paint(page, QRectF(QPointF(0, 0), QSizeF(size)));
        painter.setPen(QColor(0x40, 0x40, 0x40));
        painter.drawRect(QRect(QPoint(0, 0), size).adjusted(0, 0, -1, -1));
    }
    const QPixmap pixmap = QPixmap::fromImage(image);
    m_pictures.insert(row, pixmap);
    return pixmap;
}

} // namespace talus::framework
