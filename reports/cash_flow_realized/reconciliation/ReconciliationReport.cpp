/*
 * Turns the days of a reconciliation into rows in memory and prints them through a layout loaded
 * from a resource. The constructor builds the rows, loads the layout, and fills in the title,
 * caption and headings; writePdf() then generates the pages and writes them. ReconciliationColumns
 * supplies the keys, and these tie a pipeline field to its elements in the layout.
 */
#include "reports/cash_flow_realized/reconciliation/ReconciliationReport.h"

#include "platform/app/FormatSettings.h"
#include "platform/report/Element.h"
#include "platform/report/Report.h"
#include "reports/cash_flow_realized/layout/CashFlowLayout.h"
#include "reports/cash_flow_realized/reconciliation/ReconciliationColumns.h"

#include <QCoreApplication>

#include <cmath>

namespace talus::reports {

namespace {
const char* const kContext = "TF_Conciliacao";
constexpr QLatin1String kLayout(":/cash_flow_realized_form/TF_Conciliacao.json");
// Relies on the unexplained rest being the last of the columns.
constexpr int kUnexplained = ReconciliationColumns::Count - 1;

QStringList fields()
{
    QStringList names{QStringLiteral("data")};
    for (int c = 0; c < ReconciliationColumns::Count; ++c)
        names << ReconciliationColumns::key(c);
    return names;
}

// Values follow the order of fields(), the date first and then the columns by index; change both
// together.
QList<QVariantList> rowsOf(const QList<ReconciliationDay>& days)
{
    QList<QVariantList> rows;
    rows.reserve(days.size());
    for (const ReconciliationDay& day : days) {
        QVariantList row{QVariant(day.data)};
        for (int c = 0; c < ReconciliationColumns::Count; ++c)
            row << ReconciliationColumns::value(day, c);
        rows.append(std::move(row));
    }
    return rows;
}
} // namespace

ReconciliationReport::ReconciliationReport(const QList<ReconciliationDay>& days,
                                           const QString& caption)
    : m_rows(QStringLiteral("ppConciliacao"), fields(), rowsOf(days))
{
    CashFlowLayout::initResources();
    m_report = report::Report::load(kLayout);
    // The report gets a pointer to m_rows. m_rows is declared before m_report in the class, so it
    // is destroyed after it.
    m_report->setPipeline(&m_rows);
    const QString title = QCoreApplication::translate(kContext, "Conciliação do Saldo Final");
    m_report->setDocumentName(title);
    CashFlowLayout::element(*m_report, u"lbTitulo").setText(title);
    CashFlowLayout::element(*m_report, u"lbPeriodo").setText(caption);
    CashFlowLayout::element(*m_report, u"lb_data").setText(ReconciliationColumns::dateHeading());
    CashFlowLayout::element(*m_report, u"lbTotal")
        .setText(QCoreApplication::translate(kContext, "Total"));
    for (int c = 0; c < ReconciliationColumns::Count; ++c) {
        CashFlowLayout::element(*m_report, headingElement(c))
            .setText(ReconciliationColumns::heading(c));
        CashFlowLayout::element(*m_report, figureElement(c));
        // Balances are states at a date, so adding them over the days would mean nothing; the
        // other columns get a total element.
        if (!ReconciliationColumns::isBalance(c))
            CashFlowLayout::element(*m_report, totalElement(c));
    }
    report::Element& unexplained = CashFlowLayout::element(*m_report, figureElement(kUnexplained));
    const QString unexplainedField = ReconciliationColumns::key(kUnexplained);
    m_report->detail().setBeforePrint([this, &unexplained, unexplainedField] {
        // Half a cent is the limit: a floating-point residue of 0.004 stays black, a rest of 0.01
        // or -0.01 turns red. The colour is set both ways because the same element serves the
        // following rows and would otherwise stay red.
        const bool rest = std::abs(m_rows.value(unexplainedField).toDouble()) >= 0.005;
        unexplained.setColor(rest ? QColor(0xc0, 0, 0) : QColor(Qt::black));
    });
}

// Defined here because the header only forward-declares report::Report, and unique_ptr needs the
// complete type to delete it.
ReconciliationReport::~ReconciliationReport() = default;

void ReconciliationReport::writePdf(const QString& fileName)
{
    m_report->generate();
    m_report->writePdf(fileName);
}

QString ReconciliationReport::caption(const QDate& start, const QDate& end,
                                      const std::optional<QString>& companies)
{
    const app::FormatSettings& format = app::FormatSettings::current();
    QString text = QCoreApplication::translate(kContext, "Período: %1 a %2")
                       .arg(format.dateToText(start), format.dateToText(end));
    if (companies)
        text += QCoreApplication::translate(kContext, " - Empresas: %1").arg(*companies);
    return text;
}

QString ReconciliationReport::headingElement(int column)
{
    return QStringLiteral("lb_") + ReconciliationColumns::key(column);
}

// The figure's element has the same name as its pipeline field; the heading and the total add a
// prefix to it.
QString ReconciliationReport::figureElement(int column)
{
    return ReconciliationColumns::key(column);
}

QString ReconciliationReport::totalElement(int column)
{
    return QStringLiteral("total_") + ReconciliationColumns::key(column);
}

} // namespace talus::reports
