/*
 * Works out what a key should do from the scroll position alone and returns it as a value; moving
 * the display is left to the caller. PageUp and PageDown scroll within the page first and turn it
 * only once its edge is reached.
 */
#include "framework/PreviewKeys.h"

#include <algorithm>

namespace talus::framework {

namespace {

constexpr int pageKeySteps = 10;

PreviewKeyAction scrollTo(int vertical, const PageScroll& at)
{
    PreviewKeyAction action;
    action.vertical = PreviewKeyAction::Vertical::To;
    // verticalBottom is negative when the page is shorter than the display. std::clamp needs its
    // lower bound no greater than the upper one, hence the inner max.
    action.verticalTo = std::clamp(vertical, 0, std::max(at.verticalBottom, 0));
    return action;
}

PreviewKeyAction scrollSideways(int horizontal, const PageScroll& at)
{
    PreviewKeyAction action;
    action.horizontal = std::clamp(horizontal, 0, std::max(at.horizontalMax, 0));
    return action;
}

PreviewKeyAction turn(PreviewKeyAction::Page page, PreviewKeyAction::Vertical vertical)
{
    PreviewKeyAction action;
    action.page = page;
    action.vertical = vertical;
    return action;
}

} // namespace

PreviewKeyAction previewKeyAction(int key, Qt::KeyboardModifiers modifiers, const PageScroll& at)
{
    using Page = PreviewKeyAction::Page;
    using Vertical = PreviewKeyAction::Vertical;
    // The keypad's Home and End carry the keypad flag; only Ctrl alone counts.
    const bool ctrlAlone = (modifiers & ~Qt::KeypadModifier) == Qt::ControlModifier;
    const int bottom = std::max(at.verticalBottom, 0);

    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter: {
        PreviewKeyAction action;
        action.goToTypedPage = true;
        return action;
    }
    case Qt::Key_PageUp:
        // With a step of 20, PageUp from 150 aims at -50 and stops at 0. The next press turns to
        // the bottom of the prior page, or stays at 0 on page 1.
        if (at.vertical <= 0)
            return at.page > 1 ? turn(Page::Prior, Vertical::Bottom) : scrollTo(0, at);
        return scrollTo(at.vertical - pageKeySteps * at.verticalStep, at);
    case Qt::Key_PageDown:
        if (at.vertical >= bottom)
            return at.page < at.pageCount ? turn(Page::Next, Vertical::Top) : scrollTo(bottom, at);
        return scrollTo(at.vertical + pageKeySteps * at.verticalStep, at);
    case Qt::Key_End:
        // With another modifier as well, such as Ctrl+Shift, this is a plain End.
        return ctrlAlone ? turn(Page::Last, Vertical::Keep) : scrollTo(bottom, at);
    case Qt::Key_Home:
        return ctrlAlone ? turn(Page::First, Vertical::Keep) : scrollTo(0, at);
    case Qt::Key_Left:
        return scrollSideways(at.horizontal - at.horizontalStep, at);
    case Qt::Key_Right:
        return scrollSideways(at.horizontal + at.horizontalStep, at);
    case Qt::Key_Up:
        return scrollTo(at.vertical - at.verticalStep, at);
    case Qt::Key_Down:
        return scrollTo(at.vertical + at.verticalStep, at);
    default:
        return {};
    }
}

} // namespace talus::framework
