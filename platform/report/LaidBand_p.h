#pragma once

#include "platform/report/Band.h"
#include "platform/report/PageModel.h"

#include <utility>
#include <vector>

namespace talus::report {

class Element;

// One band instance laid out: x from the left of its container, y from the band's top.
struct LaidBand
{
    double height = 0;
    Band::Kind kind = Band::Kind::Detail; // of the band laid out; a child report's block: Detail
    std::vector<PageItem> items;
    std::vector<int> splittable;  // items cut along page breaks (shapes as tall as the band)
    std::vector<PageBand> bands;  // this band and the bands of child reports inside it
    std::vector<double> cuts;     // where the band may be split over two pages
    std::vector<double> softCuts; // cuts inside a kept-together part: only when it cannot fit
    std::vector<std::pair<int, const Element*>> variables; // items showing page numbers

    // A child report's title, printed again where its block goes on after a page break.
    struct Heading
    {
        double top = 0;
        double height = 0;
        double blockBottom = 0; // where the child report's block ends
        std::vector<PageItem> items;
        std::vector<PageBand> bands;
    };
    std::vector<Heading> headings;

    bool isEmpty() const { return height <= 0 && items.empty(); }
    // Appends other below dy and right of dx; its cuts turn soft when keepTogether.
    void append(LaidBand&& other, double dx, double dy, bool keepTogether);
};

// Raised inside generation when the user cancels; Report::generate turns it into false.
struct GenerationCancelled
{
};

} // namespace talus::report
