#pragma once

#include <Qt>

#include <optional>

namespace talus::framework {

// Where the preview's display stands on the current page. Vertical 0 shows the top of the
// page; verticalBottom shows its bottom edge (the page's height less the visible height).
struct PageScroll
{
    int page = 1;
    int pageCount = 1;
    int vertical = 0;
    int verticalBottom = 0;
    int verticalStep = 1;
    int horizontal = 0;
    int horizontalMax = 0;
    int horizontalStep = 1;
};

// What a navigation key in the page-number field does.
struct PreviewKeyAction
{
    enum class Page
    {
        Stay,
        First,
        Prior,
        Next,
        Last,
    };
    enum class Vertical
    {
        Keep,
        Top,    // 0, on the page shown after the turn
        Bottom, // the bottom of the page shown after the turn
        To,     // verticalTo
    };

    bool goToTypedPage = false; // Enter: go to the page typed in the field
    Page page = Page::Stay;
    Vertical vertical = Vertical::Keep;
    int verticalTo = 0;
    std::optional<int> horizontal;

    bool operator==(const PreviewKeyAction&) const = default;
};

// The navigation of key with modifiers from the position at; keys it does not know do nothing.
// Positions stay within their ranges, and a page turn that has no page to go to scrolls only.
PreviewKeyAction previewKeyAction(int key, Qt::KeyboardModifiers modifiers, const PageScroll& at);

} // namespace talus::framework
