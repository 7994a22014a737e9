/*
 * Draws generated pages, laid out in millimetres, on a QPainter by scaling them to a target
 * rectangle, and sends runs of pages to a paged device or a PDF file. writePagesToPdf opens the
 * writer and calls paintPages, which sets the device's layout for each page and hands the page to
 * one shared PagePainter, so fonts scaled for one page serve the next. Items are drawn in stored
 * order, later ones over earlier ones.
 */
#include "platform/report/PagePainter.h"

#include "platform/report/ReportError.h"

#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>

#include <cmath>

namespace talus::report {

namespace {

constexpr double MmPerPoint = 25.4 / 72.0;

QPageLayout layoutFor(const Page& page)
{
    // QPageSize takes the upright size and the layout turns it: a page of 297 x 210 mm is passed
    // as 210 x 297 with Landscape. A square page counts as portrait.
    const QSizeF size = page.size;
    const QSizeF portrait(std::min(size.width(), size.height()),
                          std::max(size.width(), size.height()));
    return QPageLayout(
        QPageSize(portrait, QPageSize::Millimeter),
        size.width() > size.height() ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF());
}

} // namespace

PagePainter::PagePainter(QPainter& painter) : m_painter(painter) {}

const PagePainter::CachedFont& PagePainter::select(const QFont& font, double scale)
{
    // m_current is the font the painter holds now, so a run of items in the same font skips both
    // the search and setFont. This is true only while nobody else sets the painter's font.
    if (m_current && m_current->scale == scale && m_current->font.isCopyOf(font))
        return *m_current;
    const CachedFont* found = nullptr;
    for (const CachedFont& cached : m_fonts) {
        if (cached.scale == scale && (cached.font.isCopyOf(font) || cached.font == font)) {
            found = &cached;
            break;
        }
    }
    if (!found) {
        if (m_fonts.size() >= 32)
            m_fonts.clear();
        QFont scaled = font;
        if (std::abs(scale - 1.0) > 1e-4) {
            // pointSizeF is -1 for a font sized in pixels; that one is scaled in whole pixels,
            // with 1 as the least.
            if (font.pointSizeF() > 0)
                scaled.setPointSizeF(font.pointSizeF() * scale);
            else
                scaled.setPixelSize(std::max(1, int(std::lround(font.pixelSize() * scale))));
        }
        // The capacity matches the limit above, so entries stay in place while the cache fills and
        // m_current and returned references remain valid until it is cleared.
        m_fonts.reserve(32);
        m_fonts.push_back(
            CachedFont{font, scale, scaled, QFontMetricsF(scaled, m_painter.device()), nullptr});
        found = &m_fonts.back();
    }
    m_painter.setFont(found->scaled);
    m_current = found;
    return *found;
}

void PagePainter::paint(const Page& page, const QRectF& target)
{
    if (page.size.isEmpty())
        return;
    const double kx = target.width() / page.size.width();
    const double ky = target.height() / page.size.height();
    const double dpi = m_painter.device() ? m_painter.device()->logicalDpiY() : 96.0;
    // Compares the target's pixels per mm with the device's own. At 96 dpi the device has 3.78; a
    // 297 mm page drawn 2245 pixels high has 7.56, so fonts double. Only the vertical scale
    // counts: an uneven target does not stretch letters.
    const double fontScale = ky / (dpi / 25.4);
    auto map = [&](const QRectF& r) {
        return QRectF(target.left() + r.left() * kx, target.top() + r.top() * ky, r.width() * kx,
                      r.height() * ky);
    };
    auto penFor = [&](QRgb color, float points) {
        if (qAlpha(color) == 0 || points <= 0)
            return QPen(Qt::NoPen);
        // A width of 0 is Qt's cosmetic pen, one pixel wide at any scale, so thin lines do not
        // fade away. At 3.78 pixels per mm, 1 point gives 1.33 pixels and is kept, while 0.5 gives
        // 0.67 and becomes 0.
        const double pixels = points * MmPerPoint * ky;
        QPen pen(QColor::fromRgba(color), pixels < 1.0 ? 0.0 : pixels);
        pen.setCapStyle(Qt::FlatCap);
        return pen;
    };

    m_painter.save();
    // The caller may have set another font since the last call, so the first text must select its
    // own. The reset after restore has the same reason: the painter then holds the caller's font
    // again.
    m_current = nullptr;
    QRgb textColor = 0;
    bool textPen = false;
    for (const PageItem& item : page.items) {
        switch (item.kind) {
        case PageItem::Kind::Text: {
            if (item.text.isEmpty())
                continue;
            const CachedFont& font = select(item.font, fontScale);
            if (!textPen || textColor != item.color) {
                m_painter.setPen(QColor::fromRgba(item.color));
                textColor = item.color;
                textPen = true;
            }
            const QRectF r = map(item.rect);
            const QFontMetricsF& fm = font.metrics;
            double x = r.left();
            // Text aligned left starts at the box edge, so its width is not measured.
            if (item.alignment & (Qt::AlignRight | Qt::AlignHCenter)) {
                if (!font.figures)
                    font.figures = &FigureAdvances::of(font.scaled, m_painter.device());
                const std::optional<qreal> figures = font.figures->width(item.text);
                const double advance = figures ? *figures : fm.horizontalAdvance(item.text);
                x = (item.alignment & Qt::AlignRight) ? r.right() - advance
                                                      : r.left() + (r.width() - advance) / 2;
            }
            // drawText takes the baseline, not the top. Centred in a box 20 high with ascent 8 and
            // descent 2, it lies (20 - 10) / 2 + 8 = 13 below the top.
            double y = r.top() + fm.ascent();
            if (item.alignment & Qt::AlignBottom)
                y = r.bottom() - fm.descent();
            else if (item.alignment & Qt::AlignVCenter)
                y = r.top() + (r.height() - fm.ascent() - fm.descent()) / 2 + fm.ascent();
            m_painter.drawText(QPointF(x, y), item.text);
            break;
        }
        case PageItem::Kind::Line: {
            const QPen pen = penFor(item.color, item.penWidth);
            if (pen.style() == Qt::NoPen)
                continue;
            m_painter.setPen(pen);
            // The line's pen replaced the text pen, so the next text must set its colour even if
            // it is unchanged.
            textPen = false;
            const QRectF r = map(item.rect);
            m_painter.drawLine(r.topLeft(), r.bottomRight());
            break;
        }
        case PageItem::Kind::Rectangle:
        case PageItem::Kind::RoundedRectangle:
        case PageItem::Kind::Ellipse: {
            m_painter.setPen(penFor(item.color, item.penWidth));
            textPen = false;
            m_painter.setBrush(qAlpha(item.fill) ? QBrush(QColor::fromRgba(item.fill))
                                                 : QBrush(Qt::NoBrush));
            const QRectF r = map(item.rect);
            // The rounded corners below are relative: 10 percent of half the width and of half the
            // height.
            if (item.kind == PageItem::Kind::Rectangle)
                m_painter.drawRect(r);
            else if (item.kind == PageItem::Kind::Ellipse)
                m_painter.drawEllipse(r);
            else
                m_painter.drawRoundedRect(r, 10, 10, Qt::RelativeSize);
            m_painter.setBrush(Qt::NoBrush);
            break;
        }
        case PageItem::Kind::Image:
            m_painter.drawImage(map(item.rect), item.image);
            break;
        }
    }
    m_painter.restore();
    m_current = nullptr;
}

void paintPages(QPagedPaintDevice& device, const std::vector<Page>& pages, int first, int last)
{
    if (pages.empty() || first > last)
        return;
    // The first layout must be set before the painter begins, as that opens the first page; later
    // layouts are set before newPage, which applies them. Both indexes must lie within pages, as
    // they are not checked.
    device.setPageLayout(layoutFor(pages[size_t(first)]));
    QPainter painter;
    if (!painter.begin(&device))
        throw ReportError(QStringLiteral("The report could not be sent to the device"));
    PagePainter pagePainter(painter);
    for (int i = first; i <= last; ++i) {
        const Page& page = pages[size_t(i)];
        if (i > first) {
            device.setPageLayout(layoutFor(page));
            device.newPage();
        }
        const double dpmX = device.logicalDpiX() / 25.4;
        const double dpmY = device.logicalDpiY() / 25.4;
        pagePainter.paint(page, QRectF(0, 0, page.size.width() * dpmX, page.size.height() * dpmY));
    }
    painter.end();
}

void writePagesToPdf(const QString& fileName, const std::vector<Page>& pages, const QString& title)
{
    QPdfWriter writer(fileName);
    writer.setTitle(title);
    writer.setCreator(QStringLiteral("Talus - Sistemas Corporativos"));
    try {
        paintPages(writer, pages, 0, int(pages.size()) - 1);
    } catch (const ReportError&) {
        // Replaces the general device message with one that names the file.
        throw ReportError(QStringLiteral("Cannot write the PDF file '%1'").arg(fileName));
    }
}

} // namespace talus::report
