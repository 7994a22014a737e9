/*
 * Computes where a window fits on a screen and applies it. The calculation takes plain rectangles
 * and margins, while placeOnParentScreen gathers them from the live window and screen.
 */
#include "framework/WindowPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace talus::framework {

namespace {
// What a desktop's decoration usually takes before the window manager says.
constexpr QMargins usualFrame(4, 30, 4, 4);
} // namespace

QRect placedGeometry(QSize wanted, const QRect& available, const QMargins& frame)
{
    // The frame is taken off first, so an 800x600 area with margins 4, 30, 4, 4 leaves 792x566 for
    // the client area.
    const QSize room = available.marginsRemoved(frame).size();
    // The inner max keeps the upper bound at 1 or more; std::clamp is undefined when it falls
    // below the lower one.
    const QSize size(std::clamp(wanted.width(), 1, std::max(room.width(), 1)),
                     std::clamp(wanted.height(), 1, std::max(room.height(), 1)));
    QRect outer(QPoint(0, 0), size.grownBy(frame));
    outer.moveCenter(available.center());
    // An odd pixel must not push the frame off the area.
    outer.moveTopLeft(
        QPoint(std::max(outer.left(), available.left()), std::max(outer.top(), available.top())));
    // setGeometry expects the client area, so the frame comes off again.
    return outer.marginsRemoved(frame);
}

void placeOnParentScreen(QWidget& window)
{
    const QWidget* parent = window.parentWidget();
    QScreen* screen = parent ? parent->screen() : window.screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect frame = window.frameGeometry();
    const QRect client = window.geometry();
    // Equal rectangles mean no decoration has been reported yet.
    const QMargins margins =
        frame != client ? QMargins(client.left() - frame.left(), client.top() - frame.top(),
                                   frame.right() - client.right(), frame.bottom() - client.bottom())
                        : usualFrame;
    window.setGeometry(placedGeometry(window.size(), screen->availableGeometry(), margins));
}

} // namespace talus::framework
