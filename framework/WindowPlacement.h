#pragma once

#include <QMargins>
#include <QRect>
#include <QSize>

class QWidget;

namespace talus::framework {

// Where a window asked to be wanted big (its client area) goes on a screen whose free area is
// available, with a frame of margins around it: no larger than the area, centred on it. The
// rectangle returned is the client area.
QRect placedGeometry(QSize wanted, const QRect& available, const QMargins& frame);

// Fits a top-level window to the free area of its parent's screen (its own without a parent)
// and centres it there; call it before the window first shows. A window that knows its frame
// (shown before) uses it, else a usual title bar and border are allowed for.
void placeOnParentScreen(QWidget& window);

} // namespace talus::framework
