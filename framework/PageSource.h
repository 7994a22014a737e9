#pragma once

#include <functional>

namespace talus::report {
struct Page;
}

namespace talus::framework {

// The generated pages a preview tool works on: as many as the viewer shows, which grow
// while the report is being generated.
struct PageSource
{
    std::function<int()> count;
    std::function<const report::Page*(int)> page; // 0-based; null when not there

    int size() const { return count ? count() : 0; }
    const report::Page* at(int index) const { return page ? page(index) : nullptr; }
};

} // namespace talus::framework
