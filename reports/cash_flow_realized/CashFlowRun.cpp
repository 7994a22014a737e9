#include "reports/cash_flow_realized/CashFlowRun.h"

#include "framework/ReportExporter.h"
#include "platform/app/FormatSettings.h"
#include "platform/report/Element.h"
#include "platform/report/Group.h"
#include "platform/report/Report.h"
#include "reports/cash_flow_realized/CashFlowChecks.h"
#include "reports/cash_flow_realized/chart/CashPositionChart.h"
#include "reports/cash_flow_realized/data/CashFlowSheet.h"
#include "reports/cash_flow_realized/data/CashFlowSheetWorkbook.h"
#include "reports/cash_flow_realized/data/FinalBalance.h"
#include "reports/cash_flow_realized/drilldown/CashFlowDrillDown.h"
#include "reports/cash_flow_realized/layout/CashFlowLayout.h"
#include "session/U_Funcoes.h"

#include <QCoreApplication>

namespace talus::reports {

namespace {
using dialogs::MessageKind;

CashFlowRefusal companyRefusal(MessageKind kind, const QString& message, int line)
{
    return CashFlowRefusal{CashFlowField::Companies, kind, message, line};
}
} // namespace

CashFlowRun::CashFlowRun(CashFlowRequest request)
    : m_request(std::move(request)),
      ppRelatorio(QStringLiteral("ppRelatorio"), m_table),
      ppBDEPipelineSaldo(QStringLiteral("ppBDEPipelineSaldo")),
      ppBDEPipeline(QStringLiteral("ppBDEPipelineSaldoFinal"), FinalBalance::fields()),
      m_logo([] { return session::LogotipoEmpresa(); })
{
    ppRelatorio.setFetchMore([this] { return m_fortnights.fetchMore(); });
    m_report = CashFlowLayout::load();
    m_report->setPipeline(&ppRelatorio);
    CashFlowLayout::element(*m_report, u"SR_SaldoBanco")
        .childReport()
        ->setPipeline(&ppBDEPipelineSaldo);
    CashFlowLayout::element(*m_report, u"SR_SaldoFinal").childReport()->setPipeline(&ppBDEPipeline);
    m_report->setBeforePrint([this] { beforePrint(); });
    m_report->findGroup(u"ppGroup3")->header().setBeforePrint([this] { fortnightHeader(); });
    CashFlowDrillDown::tagBands(*m_report, ppRelatorio, ppBDEPipelineSaldo);
    CashFlowLayout::applyOptions(*m_report, m_request.showsDayColumns(), m_request.analytic);
}

CashFlowRun::~CashFlowRun() = default;

CashFlowParameters CashFlowRun::parameters() const
{
    CashFlowParameters p;
    p.empresaLocal = m_request.localCompany;
    p.codigoEmpresa = m_companyCodes.isEmpty() ? 0 : 1;
    p.especie = m_request.species;
    p.dataInicial = m_request.start;
    p.dataFinal = m_request.end;
    p.dataBase = m_request.base;
    return p;
}

std::optional<CashFlowRefusal> CashFlowRun::start()
{
    finish();
    if (auto refused = CashFlowChecks::period(m_request.start, m_request.end))
        return refused;
    auto species = CashFlowChecks::species(m_request.species);
    if (auto* refused = std::get_if<CashFlowRefusal>(&species))
        return *refused;
    m_speciesCaption = std::get<QString>(species);
    auto local = CashFlowChecks::localCompany(m_request.localCompany);
    if (auto* refused = std::get_if<CashFlowRefusal>(&local))
        return *refused;
    m_localCompanyCaption = std::get<QString>(local);
    if (auto refused = checkCompanies())
        return refused;
    CashFlowLayout::element(*m_report, u"ppLbl_DescricaoEmpresaAnalitico")
        .setText(m_companiesCaption);
    m_fortnights.open(m_table, parameters(), CashFlowFortnights::Balances::Read);
    if (m_table.isEmpty()) {
        finish();
        return CashFlowRefusal{
            CashFlowField::None, MessageKind::Warning,
            QStringLiteral("Não existem dados para serem impressos com os parâmetros informados.!"),
            0};
    }
    return std::nullopt;
}

// As the form has always done: key 1 is emptied, then each listed company is checked and
// recorded in turn, so a refusal leaves those before it recorded.
std::optional<CashFlowRefusal> CashFlowRun::checkCompanies()
{
    m_companiesCaption.clear();
    m_companyCodes.clear();
    session::ApagaClausulaIn(1);
    QString lastName;
    for (int number = 1; number <= m_request.companies.size(); ++number) {
        const QString& line = m_request.companies.at(number - 1);
        if (line.trimmed().isEmpty())
            continue;
        if (!CashFlowChecks::isCode(line))
            return companyRefusal(
                MessageKind::Error,
                QStringLiteral("Empresa: a linha %1 (\"%2\") não é um código numérico.")
                    .arg(number)
                    .arg(line),
                number);
        CashFlowQueries::openEmpresa(m_empresa, line);
        if (m_empresa.isEmpty())
            return companyRefusal(
                MessageKind::Error,
                QStringLiteral("Empresa (") + line + QStringLiteral(") não cadastrada!"), number);
        const auto codigo =
            qint32(m_empresa.fieldByName(QStringLiteral("codigo_empresa")).asInteger());
        session::InsereClausulaIn(1, QVariant(codigo));
        if (!m_companyCodes.isEmpty())
            m_companiesCaption += QStringLiteral(" - ");
        m_companiesCaption += QString::number(codigo);
        m_companyCodes.append(codigo);
        lastName = m_empresa.fieldByName(QStringLiteral("razao_social")).asString();
    }
    if (m_companyCodes.isEmpty())
        m_companiesCaption = QStringLiteral("<Todas>");
    else if (m_companyCodes.size() == 1)
        m_companiesCaption = lastName;
    return std::nullopt;
}

void CashFlowRun::recordCompanies() const
{
    session::ApagaClausulaIn(1);
    for (const qint32 codigo : m_companyCodes)
        session::InsereClausulaIn(1, QVariant(codigo));
}

void CashFlowRun::finish()
{
    ppBDEPipelineSaldo.setRows(nullptr);
    ppBDEPipeline.setRows({});
    m_fortnights.close();
    m_table.close();
    m_balancesOf.reset();
}

void CashFlowRun::fetchAll()
{
    recordCompanies();
    m_fortnights.fetchAll();
}

std::vector<CashPositionDay> CashFlowRun::cashPosition()
{
    // The whole period, also the fortnights the report has not read yet.
    fetchAll();
    return CashPositionSeries::ofTable(m_table, calendar());
}

void CashFlowRun::writePdf(framework::ReportExporter& exporter, const QString& fileName)
{
    exporter.exportarPdf(*m_report, fileName);
}

void CashFlowRun::writeRows(framework::ReportExporter& exporter, const QString& fileName)
{
    fetchAll();
    db::Query rows;
    m_table.toQuery(rows);
    exporter.exportarExcel2(rows, fileName);
}

void CashFlowRun::writePrintedSheet(const QString& fileName)
{
    fetchAll();
    CashFlowSheetWorkbook::write(CashFlowSheet::of(m_table, m_request.start, m_request.end),
                                 fileName);
}

void CashFlowRun::writeChart(const QString& fileName)
{
    CashPositionChart::write(cashPosition(), fileName);
}

void CashFlowRun::writeChart(const QString& fileName, CashPositionChart::Format format)
{
    CashPositionChart::write(cashPosition(), fileName, format);
}

void CashFlowRun::beforePrint()
{
    m_balancesOf.reset();
    const report::Report& report = *m_report;
    // The printed title keeps the layout's language, whatever the session's: the form's radio
    // buttons say the same words translated.
    const QString formatCaption = m_request.analytic ? QStringLiteral("Analítico")
                                                     : QStringLiteral("Sintético");
    CashFlowLayout::element(report, u"ppLbl_TipoRelatorioAnalitico")
        .setText(CashFlowLayout::title(formatCaption));
    CashFlowLayout::element(report, u"Lbl_DescricaoEmpresaLocalAnalitico")
        .setText(m_localCompanyCaption);
    CashFlowLayout::element(report, u"Lbl_DataBaseAnalitico")
        .setText(app::FormatSettings::current().dateTimeToText(m_request.base.startOfDay()));
    CashFlowLayout::element(report, u"ppLBL_EspecieAnalitico").setText(m_speciesCaption);
    report::Element& logo = CashFlowLayout::element(report, u"ppImageAnalitico");
    if (logo.isVisible() && !m_logoAsked) {
        m_logoAsked = true;
        // A company without a logo, or a logo that cannot be read, leaves the image empty.
        if (const std::unique_ptr<QImage> picture = m_logo ? m_logo() : nullptr)
            logo.setImage(*picture);
    }
    CashFlowLayout::element(report, u"ppNomeUsuarioAnalitico")
        .setText(QStringLiteral("Usuário: ") + session::UsuarioBanco());
}

void CashFlowRun::fortnightHeader()
{
    const ReportRow* row = ppRelatorio.currentRow();
    if (!row)
        return;
    const int quinzena = row->quinzena;
    const CashFlowCalendar days = calendar();
    const QStringList captions = days.captions(quinzena);
    for (int k = 1; k <= CashFlowCalendar::Days; ++k)
        CashFlowLayout::element(*m_report, QStringLiteral("lbData%1").arg(k))
            .setText(captions.at(k - 1));
    CashFlowLayout::element(*m_report, u"lbPeriodoQuinzena").setText(days.period(quinzena));
    // The header prints again on each continuation page of the fortnight: the blocks it
    // set for this fortnight in this run still hold.
    if (m_balancesOf == quinzena)
        return;
    const CashFlowTable::Fortnight* fortnight = m_table.fortnight(quinzena);
    ppBDEPipelineSaldo.setRows(fortnight ? &fortnight->accounts : nullptr);
    ppBDEPipeline.setRows(fortnight ? QList<QVariantList>{FinalBalance::values(
                                          fortnight->finalBalance)}
                                    : QList<QVariantList>{});
    m_balancesOf = quinzena;
}

} // namespace talus::reports
