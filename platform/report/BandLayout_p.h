#pragma once

#include "platform/report/LaidBand_p.h"

#include <optional>

namespace talus::report {

class Band;
class Element;
class EvalContext;
struct RunState;

// Runs a band's BeforePrint and turns the band into positioned items for the current row.
std::optional<LaidBand> layoutBand(const Band& band, const EvalContext& context, RunState& run,
                                   double width);

// Text of a page variable element once the page number and count are known.
QString pageVariableText(const Element& element, int page, int pageCount);
// The same while the page count is not known yet: "..." in its place.
QString provisionalPageVariableText(const Element& element, int page);

} // namespace talus::report
