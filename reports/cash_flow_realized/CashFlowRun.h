#pragma once

#include "platform/db/Query.h"
#include "platform/report/DataPipeline.h"
#include "reports/cash_flow_realized/CashFlowCalendar.h"
#include "reports/cash_flow_realized/CashFlowRequest.h"
#include "reports/cash_flow_realized/chart/CashPositionChart.h"
#include "reports/cash_flow_realized/chart/CashPositionSeries.h"
#include "reports/cash_flow_realized/data/CashFlowFortnights.h"
#include "reports/cash_flow_realized/data/CashFlowPipelines.h"
#include "reports/cash_flow_realized/data/CashFlowTable.h"

#include <QImage>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace talus::framework {
class ReportExporter;
}
namespace talus::report {
class Report;
}

namespace talus::reports {

// One run of the realized cash flow report, apart from any window: the request is checked,
// the chosen companies recorded, the report's rows read fortnight by fortnight (the first
// page waits for one fortnight's work), and the report laid out from them with each
// fortnight's balances; its outputs are the report (preview, print), its PDF, its rows'
// XLSX and the cash position chart. The form, the batch tool, the drill-down and the chart
// share a run instead of the form's fields.
class CashFlowRun
{
public:
    // The company's logo for the header, asked once per run when the header shows it.
    using LogoSource = std::function<std::unique_ptr<QImage>()>;

    explicit CashFlowRun(CashFlowRequest request);
    ~CashFlowRun();
    CashFlowRun(const CashFlowRun&) = delete;
    CashFlowRun& operator=(const CashFlowRun&) = delete;

    const CashFlowRequest& request() const { return m_request; }
    // The statements' parameters: Empresa is 1 when companies are listed.
    CashFlowParameters parameters() const;
    CashFlowCalendar calendar() const { return {m_request.start, m_request.end}; }

    void setLogoSource(LogoSource source) { m_logo = std::move(source); }
    // Told after each fortnight of the rows was read.
    void setFortnightProgress(CashFlowFortnights::Progress progress)
    {
        m_fortnights.setProgress(std::move(progress));
    }

    // Checks the request in the form's order (period, species, local company, companies, each
    // recorded under key 1 of TALUS.CLAUSULA_IN as it passes) and reads the rows up to the
    // first fortnight that has some. A refusal says why nothing can be printed ("Não existem
    // dados..." included); database errors propagate.
    std::optional<CashFlowRefusal> start();
    // Ends the run: the rows are dropped (also by the destructor).
    void finish();

    // The header's texts as start() found them.
    QString companiesCaption() const { return m_companiesCaption; } // "<Todas>", a name, codes
    bool companiesListed() const { return !m_companyCodes.isEmpty(); }
    QString speciesCaption() const { return m_speciesCaption; }
    // Records the run's companies again under key 1 (another run on the connection may have
    // changed them), for statements that read them after start().
    void recordCompanies() const;

    // The report, laid out for the request; pages are made when an output asks.
    report::Report& report() { return *m_report; }
    // The report's rows, bank blocks and final balances: the fortnights read so far.
    const CashFlowTable& table() const { return m_table; }
    // Reads the fortnights not read yet (the run's companies recorded again first).
    void fetchAll();
    // The final balance of each day of the period, with the day's inflows and outflows.
    std::vector<CashPositionDay> cashPosition();

    // Outputs to files through the exporter (which asks before replacing, unless unattended).
    void writePdf(framework::ReportExporter& exporter, const QString& fileName);
    void writeRows(framework::ReportExporter& exporter, const QString& fileName);
    // "Relatório como impresso": every fortnight read first. Raises xlsx::Error.
    void writePrintedSheet(const QString& fileName);
    void writeChart(const QString& fileName);
    void writeChart(const QString& fileName, CashPositionChart::Format format);

    // The report's events: the header texts; the fortnight's dates and balance blocks.
    void beforePrint();
    void fortnightHeader();

private:
    std::optional<CashFlowRefusal> checkCompanies();

    CashFlowRequest m_request;
    CashFlowTable m_table;
    db::Query m_empresa; // qryEmpresa
    ReportRowsPipeline ppRelatorio;
    BalanceRowsPipeline ppBDEPipelineSaldo;
    report::MemoryPipeline ppBDEPipeline;
    std::unique_ptr<report::Report> m_report;
    CashFlowFortnights m_fortnights;
    LogoSource m_logo;
    QString m_companiesCaption;
    QString m_speciesCaption;
    QString m_localCompanyCaption;
    QList<qint32> m_companyCodes;
    bool m_logoAsked = false;
    std::optional<int> m_balancesOf; // the fortnight the balance pipelines hold
};

} // namespace talus::reports
