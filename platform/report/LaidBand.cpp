/*
 * Merges one laid-out band into another: the parts of the appended band are shifted into the
 * receiver's coordinates and moved over, and the indexes that refer to its items are raised to
 * match.
 */
#include "platform/report/LaidBand_p.h"

#include <algorithm>

namespace talus::report {

void LaidBand::append(LaidBand&& other, double dx, double dy, bool keepTogether)
{
    // Must be taken before the items go in: with 10 items here, the other's item 2 becomes 12.
    const int base = int(items.size());
    // No exact reserve: appended band after band, it would reallocate every time.
    for (PageItem& item : other.items) {
        item.rect.translate(dx, dy);
        items.push_back(std::move(item));
    }
    for (int index : other.splittable)
        splittable.push_back(base + index);
    for (PageBand& band : other.bands) {
        band.top += dy;
        bands.push_back(std::move(band));
    }
    for (double cut : other.cuts)
        (keepTogether ? softCuts : cuts).push_back(cut + dy);
    for (double cut : other.softCuts)
        softCuts.push_back(cut + dy);
    for (const auto& [index, element] : other.variables)
        variables.emplace_back(base + index, element);
    for (Heading& heading : other.headings) {
        heading.top += dy;
        heading.blockBottom += dy;
        for (PageItem& item : heading.items)
            item.rect.translate(dx, dy);
        for (PageBand& band : heading.bands)
            band.top += dy;
        headings.push_back(std::move(heading));
    }
    // The maximum keeps the height when a block is placed beside a taller one.
    height = std::max(height, dy + other.height);
}

} // namespace talus::report
