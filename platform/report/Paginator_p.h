#pragma once

#include "platform/report/Traversal_p.h"

#include <utility>
#include <vector>

namespace talus::report {

class Group;
class Report;
struct RunState;

// Places the bands of the main report on pages: page header and footer, new page per group,
// group headers again on continuation pages, bands split where they allow it.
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
    void ensurePage();
    void startPage();
    void finishPage();
    void newPage();
    void placeWhole(LaidBand&& band);
    void placePart(LaidBand& band, double from, double to); // moves the items out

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
    QSizeF m_paper;
    double m_left = 0;
    double m_width = 0;
    double m_y = 0;
    double m_bodyBottom = 0;
    bool m_fresh = true;
};

} // namespace talus::report
