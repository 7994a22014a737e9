#pragma once

#include "platform/report/DataPipeline.h"
#include "reports/cash_flow_realized/reconciliation/CashFlowReconciliation.h"

#include <QDate>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

namespace talus::report {
class Report;
}

namespace talus::reports {

// The printed reconciliation (forms/TF_Conciliacao.json): landscape, one line per day with
// the columns of ReconciliationColumns under headings that wrap, the period's total line, and
// a title that names the period (and the companies, when listed). A cause that is zero is
// left blank, so the causes of a day stand out; a rest the causes leave prints in red.
class ReconciliationReport
{
public:
    ReconciliationReport(const QList<ReconciliationDay>& days, const QString& caption);
    ~ReconciliationReport();

    report::Report& report() { return *m_report; }
    // Generates the pages and writes them to fileName; raises ReportError.
    void writePdf(const QString& fileName);

    // "Período: 01/03/2025 a 31/03/2025", with " - Empresas: 1 - 2" when companies are given.
    static QString caption(const QDate& start, const QDate& end,
                           const std::optional<QString>& companies);
    // The layout's element of a column: its heading, its figure, its total.
    static QString headingElement(int column);
    static QString figureElement(int column);
    static QString totalElement(int column);

private:
    report::MemoryPipeline m_rows;
    std::unique_ptr<report::Report> m_report;
};

} // namespace talus::reports
