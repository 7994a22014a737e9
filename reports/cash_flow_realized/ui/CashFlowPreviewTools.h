#pragma once

#include "reports/cash_flow_realized/chart/CashPositionSeries.h"
#include "reports/cash_flow_realized/data/CashFlowQueries.h"

#include <memory>

namespace talus::framework {
class TF_Preview;
class TF_Print_Form5;
} // namespace talus::framework
namespace talus::report {
struct PageItem;
}

namespace talus::reports {

class CashFlowRun;

// The report's own tools in its preview: "Gráfico" (the cash position of the run) and
// "Conciliação" (its final balances against the next days' openings) in the tool bar, and the
// double-click on an amount that lists the movements behind it. Both read the
// run being previewed: its request and rows, never the form's fields.
class CashFlowPreviewTools
{
public:
    // Adds the tools to the preview window of the run; form gives the export services.
    static void install(framework::TF_Preview& window, framework::TF_Print_Form5& form,
                        std::shared_ptr<CashFlowRun> run);

    // The movements behind the amount printed as item (modal, owned by window); other texts do
    // nothing.
    static void ppViewer1TextDoubleClick(framework::TF_Preview& window,
                                         framework::TF_Print_Form5& form, CashFlowRun& run,
                                         const report::PageItem& item);
    // The window "Gráfico" of the run (modal, owned by window).
    static void B_GraficoClick(framework::TF_Preview& window, CashFlowRun& run);
    // The window "Conciliação" of the run (modal, owned by window).
    static void B_ConciliacaoClick(framework::TF_Preview& window, framework::TF_Print_Form5& form,
                                   CashFlowRun& run);
};

} // namespace talus::reports
