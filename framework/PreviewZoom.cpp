#include "framework/PreviewZoom.h"

#include <QString>

#include <algorithm>
#include <cmath>

namespace talus::framework {

namespace {
constexpr double millimetresPerInch = 25.4;
// Keeps a page visible however small the display gets.
constexpr double smallestScale = 0.05;
} // namespace

std::optional<ZoomChoice> zoomForItem(QStringView text)
{
    if (text == u"Largura da Página")
        return ZoomChoice{ZoomSetting::PageWidth, 100};
    if (text == u"Página Inteira")
        return ZoomChoice{ZoomSetting::WholePage, 100};
    if (text == u"Tamanho Normal")
        return ZoomChoice{ZoomSetting::Percentage, 100};
    for (int percentage : {10, 25, 50, 75, 100, 150}) {
        if (text == QString::number(percentage) + u'%')
            return ZoomChoice{ZoomSetting::Percentage, percentage};
    }
    return std::nullopt;
}

double zoomScale(ZoomChoice zoom, QSizeF paper, QSize viewport, int deadSpace, double dpi)
{
    const double byWidth =
        paper.width() > 0 ? (viewport.width() - 2.0 * deadSpace) / paper.width() : smallestScale;
    const double byHeight =
        paper.height() > 0 ? (viewport.height() - 2.0 * deadSpace) / paper.height() : smallestScale;
    double scale = 0;
    switch (zoom.setting) {
    case ZoomSetting::PageWidth:
        scale = byWidth;
        break;
    case ZoomSetting::WholePage:
        scale = std::min(byWidth, byHeight);
        break;
    case ZoomSetting::Percentage:
        scale = zoom.percentage / 100.0 * dpi / millimetresPerInch;
        break;
    }
    return std::max(scale, smallestScale);
}

int zoomPercentage(double pixelsPerMm, double dpi)
{
    return dpi > 0 ? int(std::lround(pixelsPerMm * millimetresPerInch / dpi * 100.0)) : 0;
}

} // namespace talus::framework
