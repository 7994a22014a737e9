#include "reports/cash_flow_realized/drilldown/MovementListReport.h"

#include "platform/report/Element.h"
#include "platform/report/Report.h"
#include "reports/cash_flow_realized/layout/CashFlowLayout.h"

namespace talus::reports {

MovementListReport::MovementListReport(db::Query& rows, const QString& caption)
    : m_pipeline(QStringLiteral("ppDetalhe"), &rows, {QStringLiteral("data")})
{
    CashFlowLayout::initResources();
    m_report =
        report::Report::load(QStringLiteral(":/cash_flow_realized_form/TF_DetalheMovimentos.json"));
    m_report->setPipeline(&m_pipeline);
    CashFlowLayout::element(*m_report, u"lbOnde").setText(caption);
    // Only what a bank balance is made of converts by an index. The engine reads the fields of
    // hidden texts too: a hidden factor reads the amount.
    if (rows.fieldIndex(QStringLiteral("fator")) < 0) {
        CashFlowLayout::element(*m_report, u"lbFator").setVisible(false);
        report::Element& fator = CashFlowLayout::element(*m_report, u"FATOR");
        fator.setVisible(false);
        fator.setField(QStringLiteral("valor"));
    }
}

MovementListReport::~MovementListReport() = default;

} // namespace talus::reports
