/*
 * Adds two buttons and a double-click action to the preview window of a cash flow run. The
 * handlers work on the run given to install(), not on the printed pages, and open a modal window:
 * the daily balance chart, the reconciliation, or the movements behind a figure. These windows are
 * children of the preview and live on the stack of their handler, so none outlasts its click.
 */
#include "reports/cash_flow_realized/ui/CashFlowPreviewTools.h"

#include "framework/U_Preview.h"
#include "platform/app/ShowModal.h"
#include "platform/i18n/Retranslate.h"
#include "platform/report/PageModel.h"
#include "reports/cash_flow_realized/CashFlowRun.h"
#include "reports/cash_flow_realized/chart/CashPositionWindow.h"
#include "reports/cash_flow_realized/drilldown/CashFlowDrillDown.h"
#include "reports/cash_flow_realized/drilldown/TF_DetalheMovimentos.h"
#include "reports/cash_flow_realized/reconciliation/TF_Conciliacao.h"

#include <QCoreApplication>
#include <QToolButton>

#include <memory>

namespace talus::reports {

// The callbacks hold the shared run, which therefore lives as long as they do. The window and the
// form are captured by reference and must outlive them.
void CashFlowPreviewTools::install(framework::TF_Preview& window, framework::TF_Print_Form5& form,
                                   std::shared_ptr<CashFlowRun> run)
{
    // The texts are passed empty because the callback registered below supplies them, and supplies
    // them again when the language changes.
    QToolButton* chart = window.addTool(QStringLiteral("B_Grafico"), QString(), QString(),
                                        [&window, run] { B_GraficoClick(window, *run); });
    i18n::retranslateOnChange(*chart, [chart] {
        chart->setText(QCoreApplication::translate("TF_RFluxoCaixaDiarioRealizado", "&Gráfico"));
        chart->setToolTip(QCoreApplication::translate("TF_RFluxoCaixaDiarioRealizado",
                                                      "Gráfico do saldo final diário"));
    });
    QToolButton* reconciliation =
        window.addTool(QStringLiteral("B_Conciliacao"), QString(), QString(),
                       [&window, &form, run] { B_ConciliacaoClick(window, form, *run); });
    i18n::retranslateOnChange(*reconciliation, [reconciliation] {
        reconciliation->setText(
            QCoreApplication::translate("TF_RFluxoCaixaDiarioRealizado", "C&onciliação"));
        reconciliation->setToolTip(QCoreApplication::translate(
            "TF_RFluxoCaixaDiarioRealizado",
            "Por que o saldo final de cada dia não é o saldo de abertura do dia seguinte"));
    });
    window.setTextDoubleClick([&window, &form, run](const report::PageItem& item) {
        ppViewer1TextDoubleClick(window, form, *run, item);
    });
}

void CashFlowPreviewTools::ppViewer1TextDoubleClick(framework::TF_Preview& window,
                                                    framework::TF_Print_Form5& form,
                                                    CashFlowRun& run, const report::PageItem& item)
{
    const CashFlowParameters parameters = run.parameters();
    // The target depends on the clicked element, its cell and the run's period. Text without one,
    // where the result is empty, ignores the double-click.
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
    const CashFlowParameters parameters = run.parameters();
    CashPositionWindow chart(run.cashPosition(), &window);
    // The company text stays empty when the run has no list of companies, as the reconciliation's
    // caption also leaves it out.
    chart.setCaption({parameters.dataInicial, parameters.dataFinal,
                      run.companiesListed() ? run.companiesCaption() : QString()});
    app::showModal(&chart);
}

void CashFlowPreviewTools::B_ConciliacaoClick(framework::TF_Preview& window,
                                              framework::TF_Print_Form5& form, CashFlowRun& run)
{
    // The constructor already reads the days, with its own progress dialog, so the window is
    // filled before it is shown. If that reading throws, no window opens.
    TF_Conciliacao reconciliation(run, form, &window);
    app::showModal(&reconciliation);
}

} // namespace talus::reports
