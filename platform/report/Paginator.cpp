/*
 * Spreads laid-out bands over pages from top to bottom, tracking a print position and the bottom
 * of the body. Bands arrive one at a time in print order through band, which prints each whole,
 * splits it at a cut or starts a page, and may first carry lines already printed over to the next
 * page, using a record of what the current page holds. The group calls maintain the list of open
 * groups, whose headers a new page may reprint. finish comes last, closing the final page and
 * filling in texts that depend on the page count.
 */
#include "platform/report/Paginator_p.h"

#include "platform/report/BandLayout_p.h"
#include "platform/report/Group.h"
#include "platform/report/Report.h"
#include "platform/report/RunState_p.h"

#include <algorithm>
#include <iterator>

namespace talus::report {

namespace {

// Tolerance in mm for positions that are sums of doubles, so a band exactly as high as the room
// left still counts as fitting.
constexpr double Eps = 1e-6;

// The largest cut in (low, high], or -1.
double lastCutWithin(const std::vector<double>& cuts, double low, double high)
{
    // -1 cannot be mistaken for a cut: callers pass a low of 0 or more, and a cut must lie above
    // it.
    double best = -1;
    for (double cut : cuts) {
        if (cut > low + Eps && cut <= high + Eps)
            best = std::max(best, cut);
    }
    return best;
}

// The smallest cut after low, or -1.
double firstCutAfter(const std::vector<double>& cuts, double low)
{
    double best = -1;
    for (double cut : cuts) {
        if (cut > low + Eps && (best < 0 || cut < best))
            best = cut;
    }
    return best;
}

} // namespace

Paginator::Paginator(const Report& report, RunState& run) : m_report(report), m_run(run)
{
    const PageSetup& setup = report.pageSetup();
    m_paper = setup.paperSize();
    m_left = setup.margins.left();
    m_width = setup.printableWidth();
}

void Paginator::ensurePage()
{
    if (m_pages.empty())
        startPage();
}

void Paginator::startPage()
{
    startPage(m_openGroups);
}

void Paginator::startPage(const std::vector<const Group*>& reprinted)
{
    // Must come before the new page is added, because it works on the last page in the list.
    publishLastPage();
    Page page;
    page.number = int(m_pages.size()) + 1;
    page.size = m_paper;
    m_pages.push_back(std::move(page));
    if (m_run.progress)
        m_run.progress(m_pages.back().number);
    if (m_run.cancelled && *m_run.cancelled)
        throw GenerationCancelled{};

    const QMarginsF& margins = m_report.pageSetup().margins;
    const Band& footer = m_report.pageFooter();
    m_y = margins.top();
    // The footer's set height is kept free here, though the footer is printed only when the page
    // is finished. On paper 297 mm high with a bottom margin of 10 and a footer of 12, the body
    // ends at 275.
    m_bodyBottom = m_paper.height() - margins.bottom() - (footer.isVisible() ? footer.height() : 0);
    if (auto header = layoutBand(m_report.pageHeader(), *m_context, m_run, m_width))
        placeWhole(std::move(*header));
    for (const Group* group : reprinted) {
        if (!group->reprintHeader())
            continue;
        if (auto header = layoutBand(group->header(), *m_context, m_run, m_width))
            placeWhole(std::move(*header));
    }
    // Set after the headers, so a page holding only page and group headers counts as fresh. Those
    // headers are not recorded in m_placed either and so cannot be carried over to another page.
    m_fresh = true;
    m_placed.clear();
    m_placedFromTop = true;
    // The body starts below the reprinted headers; the distance to m_bodyBottom is what later
    // checks take as the room of a whole page.
    m_bodyTop = m_y;
}

void Paginator::finishPage()
{
    auto footer = layoutBand(m_report.pageFooter(), *m_context, m_run, m_width);
    if (!footer || footer->isEmpty())
        return;
    // The footer hangs from the bottom margin, wherever the body ended. This overwrites the print
    // position, so a caller that still needs it must save it first.
    m_y = m_paper.height() - m_report.pageSetup().margins.bottom() - footer->height;
    placePart(*footer, 0, footer->height);
}

void Paginator::publishLastPage()
{
    if (m_pages.empty() || !m_run.pageFinished)
        return;
    const int pageIndex = int(m_pages.size()) - 1;
    Page& page = m_pages.back();
    // The total is not known yet, so the page goes out with provisional texts; finish sets the
    // final ones in the stored pages.
    for (const PlacedVariable& v : m_variables) {
        if (v.page == pageIndex)
            page.items[size_t(v.item)].text =
                provisionalPageVariableText(*v.element, pageIndex + 1);
    }
    m_run.pageFinished(page);
}

void Paginator::newPage()
{
    finishPage();
    startPage();
}

void Paginator::placeWhole(LaidBand&& band)
{
    if (band.isEmpty())
        return;
    placePart(band, 0, band.height);
    m_y += band.height;
}

// Prints the slice from..to of a band at m_y without moving m_y, which is left to the caller.
// Items may be moved out of the band, so a slice can be printed only once.
void Paginator::placePart(LaidBand& band, double from, double to)
{
    Page& page = m_pages.back();
    const int pageIndex = int(m_pages.size()) - 1;
    // Turns band positions into paper positions: for the slice from 40 to 70 printed at 15, dy is
    // -25 and an item at 50 lands at 25.
    const double dy = m_y - from;
    const bool last = to >= band.height - Eps;
    std::vector<char> split;
    if (!band.splittable.empty()) {
        split.assign(band.items.size(), 0);
        for (int index : band.splittable)
            split[size_t(index)] = 1;
    }
    size_t variable = 0;
    for (size_t i = 0; i < band.items.size(); ++i) {
        // Walks the variables alongside the items, which relies on their being sorted by item
        // index.
        while (variable < band.variables.size() && size_t(band.variables[variable].first) < i)
            ++variable;
        PageItem& item = band.items[i];
        if (!split.empty() && split[i]) {
            // A line may run upwards, with its first point below its second; normalizing makes top
            // the upper end.
            const QRectF r = item.rect.normalized();
            const double top = std::max(r.top(), from);
            const double bottom = std::min(r.bottom(), to);
            if (bottom <= top + Eps)
                continue;
            // Copied, not moved, because later slices need the shape too. One from 0 to 100 cut at
            // 60 prints 60 mm here and 40 on the next page.
            PageItem part = item;
            part.rect = QRectF(r.left() + m_left, top + dy, r.width(), bottom - top);
            page.items.push_back(std::move(part));
            continue;
        }
        const double top = item.rect.normalized().top();
        // An item that cannot be split goes whole to the slice where its top lies. The last slice
        // also takes items starting at or below the band's end, which would otherwise be lost.
        if (top < from - Eps || (top >= to - Eps && !last))
            continue;
        if (variable < band.variables.size() && size_t(band.variables[variable].first) == i) {
            m_variables.push_back(
                PlacedVariable{pageIndex, int(page.items.size()), band.variables[variable].second});
        }
        PageItem placed = std::move(item); // the rect stays behind for later slices' checks
        placed.rect.translate(m_left, dy);
        page.items.push_back(std::move(placed));
    }
    for (const PageBand& placed : band.bands) {
        const double top = std::max(placed.top, from);
        const double bottom = std::min(placed.top + placed.height, to);
        // Lets a band without height be recorded on the page where it starts, although it covers
        // nothing there.
        const bool startsHere = placed.top >= from - Eps && (placed.top < to - Eps || last);
        if (bottom <= top + Eps && !startsHere)
            continue;
        page.bands.push_back(PageBand{placed.name, top + dy, std::max(0.0, bottom - top),
                                      placed.continued || placed.top < from - Eps});
    }
}

int Paginator::orphanRun(double footerHeight) const
{
    // The footers closing with the arriving one (inner to outer), then the line they close on,
    // then the headers printed right before that line.
    int level = int(m_openGroups.size()) - 1;
    int i = int(m_placed.size()) - 1;
    // With a header, a detail line and an inner footer placed last and the outer footer arriving,
    // this steps over the inner footer to the detail line; the loop further down then takes in the
    // header, and its index is returned. A footer of the same level or further out ends the walk
    // and serves as the line itself.
    while (i >= 0 && m_placed[size_t(i)].kind == Band::Kind::GroupFooter &&
           m_placed[size_t(i)].level > level) {
        level = m_placed[size_t(i)].level;
        --i;
    }
    if (i < 0)
        return -1;
    while (i > 0 && m_placed[size_t(i) - 1].kind == Band::Kind::GroupHeader)
        --i;
    if (i == 0 && m_placedFromTop)
        return -1; // the page would be left empty
    const double height = m_y - m_placed[size_t(i)].top;
    if (height + footerHeight > m_bodyBottom - m_bodyTop + Eps)
        return -1; // would not fit a fresh page either
    return i;
}

void Paginator::moveToNextPage(size_t from)
{
    const int pageIndex = int(m_pages.size()) - 1;
    Page& page = m_pages.back();
    // Copies are needed here and in the next line, since startPage clears m_placed.
    const Placement first = m_placed[from];
    std::vector<Placement> moved(m_placed.begin() + std::ptrdiff_t(from), m_placed.end());
    const auto firstItem = page.items.begin() + std::ptrdiff_t(first.firstItem);
    std::vector<PageItem> items(std::make_move_iterator(firstItem),
                                std::make_move_iterator(page.items.end()));
    page.items.erase(firstItem, page.items.end());
    const auto firstBand = page.bands.begin() + std::ptrdiff_t(first.firstBand);
    std::vector<PageBand> bands(firstBand, page.bands.end());
    page.bands.erase(firstBand, page.bands.end());
    std::vector<PlacedVariable> variables;
    // The variables must leave the list before the page is finished: publishing the page looks up
    // each one's item by index, and these items are gone from it.
    for (auto it = m_variables.begin(); it != m_variables.end();) {
        if (it->page == pageIndex && size_t(it->item) >= first.firstItem) {
            variables.push_back(*it);
            it = m_variables.erase(it);
        } else {
            ++it;
        }
    }
    // Saved now because finishPage moves m_y to the footer.
    const double height = m_y - first.top;

    finishPage();
    // Uses the groups that were open when the first moved band was placed, not those open now. A
    // header that is itself being moved would otherwise be printed a second time.
    startPage(first.openGroups);
    Page& target = m_pages.back();
    const double dy = m_y - first.top;
    const size_t itemBase = target.items.size();
    const size_t bandBase = target.bands.size();
    for (PageItem& item : items) {
        item.rect.translate(0, dy);
        target.items.push_back(std::move(item));
    }
    for (PageBand& placed : bands) {
        placed.top += dy;
        target.bands.push_back(std::move(placed));
    }
    for (PlacedVariable v : variables) {
        v.page = int(m_pages.size()) - 1;
        // Indexes keep their distance from the first moved item: with that one at 40 and 5 items
        // already on the new page, item 43 becomes 8.
        v.item = int(itemBase + (size_t(v.item) - first.firstItem));
        m_variables.push_back(v);
    }
    for (Placement& p : moved) {
        p.top += dy;
        p.firstItem = itemBase + (p.firstItem - first.firstItem);
        p.firstBand = bandBase + (p.firstBand - first.firstBand);
        // Recorded again, as these bands now stand on the current page and the checks for the next
        // band look back at them.
        m_placed.push_back(std::move(p));
    }
    m_y += height;
    m_fresh = false;
}

void Paginator::band(LaidBand&& band)
{
    ensurePage();
    const int openCount = int(m_openGroups.size());
    // A footer arrives while its own group is still open, so its level is the index of the
    // innermost open group. orphanRun compares these levels to tell which footers close together.
    const int level = band.kind == Band::Kind::GroupFooter ? openCount - 1 : openCount;
    if (band.kind == Band::Kind::GroupFooter && !m_fresh) {
        // A footer that cannot start on this page would open the next one alone.
        const double room = m_bodyBottom - m_y;
        // True when not even a first piece of the band fits here. If one does, nothing needs to be
        // carried over, because the band starts on this page.
        if (band.height > room + Eps && lastCutWithin(band.cuts, 0, room) < 0) {
            const double firstCut = firstCutAfter(band.cuts, 0);
            const int from = orphanRun(firstCut < 0 ? band.height : firstCut);
            if (from >= 0)
                moveToNextPage(size_t(from));
        }
    }
    if (band.kind != Band::Kind::GroupFooter && !m_fresh) {
        // Headers at the foot of the page go over with the first line they head.
        const double room = m_bodyBottom - m_y;
        if (band.height > room + Eps && lastCutWithin(band.cuts, 0, room) < 0) {
            const double firstCut = firstCutAfter(band.cuts, 0);
            // Only the first piece has to fit beside the headers on the new page, so a long band
            // that can be split does not prevent the move.
            const int from = trailingHeaders(firstCut < 0 ? band.height : firstCut);
            if (from >= 0)
                moveToNextPage(size_t(from));
        }
    }
    double start = 0;
    // Each round prints the rest of the band or a piece of it, or only turns the page. A band of
    // 100 with cuts at 30, 60 and 90 and room for 70 prints 0 to 60 here and the other 40 on the
    // next page. A fresh page ends the band or moves start forward, so the loop comes to an end.
    for (;;) {
        if (start > 0 && m_fresh)
            repeatHeadings(band, start);
        const double room = m_bodyBottom - m_y;
        if (band.height - start <= room + Eps) {
            if (start <= 0) {
                // Recorded before printing, so the counts give the index of the band's first item
                // and first page band.
                m_placed.push_back(Placement{m_y, band.height, m_pages.back().items.size(),
                                             m_pages.back().bands.size(), band.kind, level,
                                             m_openGroups});
            } else {
                m_placedFromTop = false; // the rest of a split band opens this page
            }
            placePart(band, start, band.height);
            m_y += band.height - start;
            m_fresh = false;
            return;
        }
        double cut = lastCutWithin(band.cuts, start, start + room);
        // Soft cuts wait for a fresh page: a kept-together part that does not fit lower down first
        // gets a page to itself.
        if (cut < 0 && m_fresh)
            cut = std::max(cut, lastCutWithin(band.softCuts, start, start + room));
        if (cut < 0 && m_fresh) {
            // Even an empty page cannot hold it: print up to the next place it may break.
            const double hard = firstCutAfter(band.cuts, start);
            const double soft = firstCutAfter(band.softCuts, start);
            cut = hard < 0 ? soft : (soft < 0 ? hard : std::min(hard, soft));
            // There is no place left to break, so the rest is printed whole and runs past the
            // bottom of the body.
            if (cut < 0) {
                placePart(band, start, band.height);
                m_y += band.height - start;
                m_fresh = false;
                return;
            }
        }
        if (cut >= 0 && band.kind == Band::Kind::GroupFooter)
            cut = keepLastPieceCompany(band, start, cut);
        if (cut >= 0) {
            placePart(band, start, cut);
            start = cut;
        }
        newPage();
    }
}

int Paginator::trailingHeaders(double nextHeight) const
{
    size_t first = m_placed.size();
    while (first > 0 && m_placed[first - 1].kind == Band::Kind::GroupHeader)
        --first;
    // Without headers at the end there is nothing to move, and if they are all the page holds,
    // moving them would leave it empty.
    if (first == m_placed.size() || (first == 0 && m_placedFromTop))
        return -1;
    const double height = m_y - m_placed[first].top;
    if (height + nextHeight > m_bodyBottom - m_bodyTop + Eps)
        return -1;
    return int(first);
}

void Paginator::repeatHeadings(const LaidBand& band, double start)
{
    Page& page = m_pages.back();
    for (const LaidBand::Heading& heading : band.headings) {
        // Repeats a heading only if it was printed in full before start and its block still goes
        // on. One at 10 with height 8 and a block ending at 90 is repeated for a start of 60, but
        // not for 90.
        if (heading.top + heading.height > start + Eps || start >= heading.blockBottom - Eps)
            continue;
        const double dy = m_y - heading.top;
        // Taken by value, because the same heading may be needed again on further pages.
        for (PageItem item : heading.items) {
            item.rect.translate(m_left, dy);
            page.items.push_back(std::move(item));
        }
        for (PageBand placed : heading.bands) {
            placed.top += dy;
            page.bands.push_back(std::move(placed));
        }
        // Takes the heading's height from the room left and puts the next heading below it. The
        // page still counts as fresh, so soft cuts remain open to the rest of the band.
        m_y += heading.height;
    }
}

double Paginator::keepLastPieceCompany(const LaidBand& band, double start, double cut) const
{
    // The next page should open with at least the footer's last three pieces (say a line,
    // its total and a closing line), not with its last one or two alone. Slivers between
    // neighbouring cuts (a gap between two blocks) are no pieces.
    constexpr int Company = 3;
    constexpr double Sliver = 1.0;
    std::vector<double> all;
    for (const auto* list : {&band.cuts, &band.softCuts}) {
        if (list == &band.softCuts && !m_fresh)
            break; // a kept-together block breaks only on a page of its own
        all.insert(all.end(), list->begin(), list->end());
    }
    std::sort(all.begin(), all.end());
    int pieces = 1;
    double last = band.height;
    // Counts the pieces that would follow cut, from the bottom up. With a height of 100 and cuts
    // at 20, 40, 60, 80 and 90, a cut at 80 leaves two: 90 to 100 and 80 to 90.
    for (auto it = all.rbegin(); it != all.rend() && *it > cut + Sliver; ++it) {
        if (last - *it >= Sliver) {
            ++pieces;
            last = *it;
        }
    }
    if (pieces >= Company)
        return cut;
    double along = cut;
    // Moves the cut up by one piece at a time until three follow it. In the example 60 is the next
    // cut above 80, so the next page opens with 60 to 80.
    for (auto it = all.rbegin(); it != all.rend() && pieces < Company; ++it) {
        if (*it > start + Eps && *it < along - Sliver) {
            along = *it;
            ++pieces;
        }
    }
    // Keeps the original cut if there is no earlier one, or if the longer rest would not fit on
    // one page.
    if (along >= cut || band.height - along > m_bodyBottom - m_bodyTop + Eps)
        return cut;
    return along;
}

void Paginator::groupStarting(const Group& group, int instance)
{
    // The first instance does not break, and a fresh page is used as it is, so no page is left
    // without a body.
    if (group.newPage() && instance > 0 && !m_pages.empty() && !m_fresh)
        newPage();
}

void Paginator::groupOpened(const Group& group)
{
    // Holds the address, which also identifies the group when it closes, so the group must stay in
    // place until then.
    m_openGroups.push_back(&group);
}

void Paginator::groupClosed(const Group& group)
{
    const auto it = std::find(m_openGroups.begin(), m_openGroups.end(), &group);
    if (it != m_openGroups.end())
        m_openGroups.erase(it);
}

void Paginator::finish()
{
    // A report that printed no band still gets one page with its header and footer.
    ensurePage();
    finishPage();
    const int count = int(m_pages.size());
    // Runs after the last footer is placed, so page numbers in footers are included and the count
    // is final. Stored pages count from 0, printed numbers from 1.
    for (const PlacedVariable& v : m_variables) {
        m_pages[size_t(v.page)].items[size_t(v.item)].text =
            pageVariableText(*v.element, v.page + 1, count);
    }
}

} // namespace talus::report
