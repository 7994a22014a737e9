#include "reports/cash_flow_realized/ui/CashFlowPreviewTools.h"

#include "framework/U_Preview.h"
#include "platform/app/ShowModal.h"
#include "platform/report/PageModel.h"
#include "reports/cash_flow_realized/CashFlowRun.h"
#include "reports/cash_flow_realized/chart/CashPositionWindow.h"
#include "reports/cash_flow_realized/drilldown/CashFlowDrillDown.h"
#include "reports/cash_flow_realized/drilldown/TF_DetalheMovimentos.h"

#include <QCoreApplication>

#include <memory>

namespace talus::reports {

namespace {
QString text(const char* source)
{
    return QCoreApplication::translate("TF_RFluxoCaixaDiarioRealizado", source);
}
} // namespace

void CashFlowPreviewTools::install(framework::TF_Preview& window, framework::TF_Print_Form5& form,
                                   std::shared_ptr<CashFlowRun> run)
{
    window.addTool(QStringLiteral("B_Grafico"), text("&Gráfico"),
                   text("Gráfico do saldo final diário"),
                   [&window, run] { B_GraficoClick(window, *run); });
    window.setTextDoubleClick([&window, &form, run](const report::PageItem& item) {
        ppViewer1TextDoubleClick(window, form, *run, item);
    });
}

void CashFlowPreviewTools::ppViewer1TextDoubleClick(framework::TF_Preview& window,
                                                    framework::TF_Print_Form5& form,
                                                    CashFlowRun& run, const report::PageItem& item)
{
    const CashFlowParameters parameters = run.parameters();
    const std::optional<DrillTarget> target = CashFlowDrillDown::target(
        item.element, item.cell, parameters.dataInicial, parameters.dataFinal);
    if (!target)
        return;
    // The listing reads the companies under key 1: the run's, whatever ran since.
    run.recordCompanies();
    TF_DetalheMovimentos list(*target, parameters, form, &window);
    app::showModal(&list);
}

void CashFlowPreviewTools::B_GraficoClick(framework::TF_Preview& window, CashFlowRun& run)
{
    CashPositionWindow chart(run.cashPosition(), &window);
    app::showModal(&chart);
}

} // namespace talus::reports
