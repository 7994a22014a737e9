#pragma once

#include "platform/report/FigureAdvances_p.h"
#include "platform/report/PageModel.h"

#include <QFont>
#include <QFontMetricsF>
#include <QRectF>

#include <vector>

class QPagedPaintDevice;
class QPainter;

namespace talus::report {

// Draws generated pages on any QPainter: a viewer widget, a printer, a PDF writer, an image.
class PagePainter
{
public:
    explicit PagePainter(QPainter& painter);
    // Draws page so that its paper fills target (device coordinates); the paper is not filled.
    void paint(const Page& page, const QRectF& target);

private:
    struct CachedFont
    {
        QFont font;
        double scale;
        QFont scaled;
        QFontMetricsF metrics;
        mutable const FigureAdvances* figures = nullptr; // asked for when a figure is aligned
    };
    const CachedFont& select(const QFont& font, double scale);

    QPainter& m_painter;
    std::vector<CachedFont> m_fonts;
    const CachedFont* m_current = nullptr;
};

// Paints pages first..last (0-based) on a printer or PDF writer, one device page each.
void paintPages(QPagedPaintDevice& device, const std::vector<Page>& pages, int first, int last);
// Writes all pages to a PDF file, fonts embedded; throws ReportError when it cannot.
void writePagesToPdf(const QString& fileName, const std::vector<Page>& pages, const QString& title);

} // namespace talus::report
