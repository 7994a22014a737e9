/*
 * Turns a choice from the preview's zoom list into a drawing scale in pixels per millimetre, and a
 * scale back into a percentage. zoomForItem and zoomForIndex arrive at a ZoomChoice by text or by
 * place, and zoomScale combines that with the paper, the viewport and the resolution. The
 * functions keep no state; they share one table of percentages, which has to stay in ascending
 * order for the binary searches in zoomStep.
 */
#include "framework/PreviewZoom.h"

#include <QString>

#include <algorithm>
#include <cmath>
#include <iterator>

namespace talus::framework {

namespace {
constexpr double millimetresPerInch = 25.4;
// Keeps a page visible however small the display gets.
constexpr double smallestScale = 0.05;
// The percentages of the zoom list, after its three named items.
constexpr int percentages[] = {10, 25, 50, 75, 100, 150};
// The table starts at this index of the list: index 3 is 10% and index 8 is 150%.
constexpr int namedItems = 3;
} // namespace

std::optional<ZoomChoice> zoomForItem(QStringView text)
{
    if (text == u"Largura da Página")
        return ZoomChoice{ZoomSetting::PageWidth, 100};
    if (text == u"Página Inteira")
        return ZoomChoice{ZoomSetting::WholePage, 100};
    if (text == u"Tamanho Normal")
        return ZoomChoice{ZoomSetting::Percentage, 100};
    for (int percentage : percentages) {
        if (text == QString::number(percentage) + u'%')
            return ZoomChoice{ZoomSetting::Percentage, percentage};
    }
    return std::nullopt;
}

std::optional<ZoomChoice> zoomForIndex(int index)
{
    switch (index) {
    case 0:
        return ZoomChoice{ZoomSetting::PageWidth, 100};
    case 1:
        return ZoomChoice{ZoomSetting::WholePage, 100};
    case 2:
        return ZoomChoice{ZoomSetting::Percentage, 100};
    default:
        break;
    }
    const int at = index - namedItems;
    if (at < 0 || at >= int(std::size(percentages)))
        return std::nullopt;
    return ZoomChoice{ZoomSetting::Percentage, percentages[at]};
}

int zoomIndexOf(int percentage)
{
    const auto* found = std::find(std::begin(percentages), std::end(percentages), percentage);
    return found == std::end(percentages) ? -1 : namedItems + int(found - std::begin(percentages));
}

// A percentage between two entries goes to its neighbour: from 60, one step up gives 75 and one
// step down gives 50.
int zoomStep(int percentage, int steps)
{
    int result = percentage;
    for (; steps > 0; --steps) {
        const auto* larger =
            std::upper_bound(std::begin(percentages), std::end(percentages), result);
        result =
            larger == std::end(percentages) ? percentages[std::size(percentages) - 1] : *larger;
    }
    for (; steps < 0; ++steps) {
        const auto* notSmaller =
            std::lower_bound(std::begin(percentages), std::end(percentages), result);
        result = notSmaller == std::begin(percentages) ? percentages[0] : *(notSmaller - 1);
    }
    return result;
}

double zoomScale(ZoomChoice zoom, QSizeF paper, QSize viewport, int deadSpace, double dpi)
{
    // The dead space is taken off both sides: 820 pixels with 10 kept free and paper 200 mm wide
    // give 800 / 200 = 4 pixels per mm.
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
        // At 96 dpi, 100% comes to 96 / 25.4, about 3.78 pixels per mm.
        scale = zoom.percentage / 100.0 * dpi / millimetresPerInch;
        break;
    }
    // A viewport narrower than twice the dead space gives a negative scale, which is raised here.
    return std::max(scale, smallestScale);
}

int zoomPercentage(double pixelsPerMm, double dpi)
{
    return dpi > 0 ? int(std::lround(pixelsPerMm * millimetresPerInch / dpi * 100.0)) : 0;
}

} // namespace talus::framework
