#pragma once

#include "platform/report/Traversal_p.h"

#include <utility>
#include <vector>

namespace talus::report {

class Group;
class Report;
struct RunState;

// Places the bands of the main report on pages: page header and footer, new page per group,
// group headers again on continuation pages, bands split where they allow it. A group footer
// that would open a page takes the line before it along (with that line's headers), so no
// page starts with totals alone; nor does the last piece of a footer split over two pages.
// A group header never ends a page, and a child report's block split over pages repeats its
// title.
class Paginator : public BandSink
{
public:
    Paginator(const Report& report, RunState& run);

    void setContext(const EvalContext* context) { m_context = context; }
    void finish(); // closes the last page and fills in page counts
    std::vector<Page> takePages() { return std::move(m_pages); }

    void groupStarting(const Group& group, int instance) override;
    void groupOpened(const Group& group) override;
    void groupClosed(const Group& group) override;
    void band(LaidBand&& band) override;

private:
    // A body band placed whole on the current page, after the page's headers.
    struct Placement
    {
        double top;
        double height;
        size_t firstItem;
        size_t firstBand;
        Band::Kind kind;
        int level;                            // group nesting of headers and footers
        std::vector<const Group*> openGroups; // open when it was placed
    };

    void ensurePage();
    void startPage();
    void startPage(const std::vector<const Group*>& reprinted);
    void finishPage();
    void publishLastPage(); // the last page is complete: tell the run, count unknown
    void newPage();
    void placeWhole(LaidBand&& band);
    void placePart(LaidBand& band, double from, double to); // moves the items out
    // Index in m_placed of the bands to move along with a footer; -1 to move nothing.
    int orphanRun(double footerHeight) const;
    // Index in m_placed of the group headers that end the page, to go along with the band
    // that follows them; -1 to move nothing.
    int trailingHeaders(double nextHeight) const;
    // Repeats the titles of the child report blocks that go on from start on a new page.
    void repeatHeadings(const LaidBand& band, double start);
    void moveToNextPage(size_t from);
    // An earlier place to split a footer than cut when cut would leave its last piece or two
    // to open the next page alone.
    double keepLastPieceCompany(const LaidBand& band, double start, double cut) const;

    const Report& m_report;
    RunState& m_run;
    const EvalContext* m_context = nullptr;
    std::vector<Page> m_pages;
    std::vector<const Group*> m_openGroups;
    struct PlacedVariable
    {
        int page;
        int item;
        const Element* element;
    };
    std::vector<PlacedVariable> m_variables; // filled in once the page count is known
    std::vector<Placement> m_placed;         // body bands on the current page, in order
    bool m_placedFromTop = true;             // no body content above m_placed's first band
    QSizeF m_paper;
    double m_left = 0;
    double m_width = 0;
    double m_y = 0;
    double m_bodyTop = 0; // below the page header and the reprinted group headers
    double m_bodyBottom = 0;
    bool m_fresh = true;
};

} // namespace talus::report
