#pragma once

#include <QSize>
#include <QSizeF>
#include <QStringView>

#include <optional>

namespace talus::framework {

// How the preview sizes its pages.
enum class ZoomSetting
{
    PageWidth,  // the page fills the width of the display
    WholePage,  // the whole page fits in the display
    Percentage, // a fixed size, 100 = the paper's real size
};

struct ZoomChoice
{
    ZoomSetting setting = ZoomSetting::PageWidth;
    int percentage = 100; // with ZoomSetting::Percentage

    bool operator==(const ZoomChoice&) const = default;
};

// The zoom of an item of the preview's zoom list ("Largura da Página", "50%", ...); none for
// any other text.
std::optional<ZoomChoice> zoomForItem(QStringView text);
// The zoom of the list's item at index, in the form's order (the items' texts are translated,
// their places are not); none outside the list.
std::optional<ZoomChoice> zoomForIndex(int index);
// The list's item that shows percentage; -1 when none does.
int zoomIndexOf(int percentage);
// The list's percentage steps items away from percentage (Ctrl+wheel): up to the next larger
// one, down to the next smaller one, kept within the list's smallest and largest.
int zoomStep(int percentage, int steps);

// Pixels per millimetre that show paper (mm) in a display of viewport pixels with deadSpace
// pixels kept free around the page; dpi is the display's logical resolution.
double zoomScale(ZoomChoice zoom, QSizeF paper, QSize viewport, int deadSpace, double dpi);

// The zoom percentage that a scale amounts to at dpi.
int zoomPercentage(double pixelsPerMm, double dpi);

} // namespace talus::framework
