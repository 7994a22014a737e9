#include "reports/cash_flow_realized/CashFlowPreviewTools.h"

#include "framework/U_Preview.h"
#include "platform/app/ShowModal.h"
#include "platform/report/PageModel.h"
#include "reports/cash_flow_realized/CashFlowDrillDown.h"
#include "reports/cash_flow_realized/CashPositionWindow.h"
#include "reports/cash_flow_realized/TF_DetalheMovimentos.h"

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
                                   Run run)
{
    auto shared = std::make_shared<const Run>(std::move(run));
    window.addTool(QStringLiteral("B_Grafico"), text("&Gráfico"),
                   text("Gráfico do saldo final diário"),
                   [&window, shared] { B_GraficoClick(window, *shared); });
    window.setTextDoubleClick([&window, &form, shared](const report::PageItem& item) {
        ppViewer1TextDoubleClick(window, form, *shared, item);
    });
}

void CashFlowPreviewTools::ppViewer1TextDoubleClick(framework::TF_Preview& window,
                                                    framework::TF_Print_Form5& form, const Run& run,
                                                    const report::PageItem& item)
{
    const CashFlowParameters parameters = run.parameters();
    const std::optional<DrillTarget> target = CashFlowDrillDown::target(
        item.element, item.cell, parameters.dataInicial, parameters.dataFinal);
    if (!target)
        return;
    TF_DetalheMovimentos list(*target, parameters, form, &window);
    app::showModal(&list);
}

void CashFlowPreviewTools::B_GraficoClick(framework::TF_Preview& window, const Run& run)
{
    CashPositionWindow chart(run.cashPosition(), &window);
    app::showModal(&chart);
}

} // namespace talus::reports
