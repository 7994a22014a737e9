#include "reports/cash_flow_realized/MovementListReport.h"

#include "platform/report/Report.h"
#include "reports/cash_flow_realized/CashFlowLayout.h"

namespace talus::reports {

MovementListReport::MovementListReport(db::Query& rows, const QString& caption)
    : m_pipeline(QStringLiteral("ppDetalhe"), &rows, {QStringLiteral("data")})
{
    CashFlowLayout::initResources();
    m_report =
        report::Report::load(QStringLiteral(":/cash_flow_realized_form/TF_DetalheMovimentos.json"));
    m_report->setPipeline(&m_pipeline);
    CashFlowLayout::element(*m_report, u"lbOnde").setText(caption);
}

MovementListReport::~MovementListReport() = default;

} // namespace talus::reports
