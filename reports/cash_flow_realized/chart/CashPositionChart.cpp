#include "reports/cash_flow_realized/chart/CashPositionChart.h"

#include "platform/app/Error.h"
#include "platform/app/FormatSettings.h"
#include "platform/report/NumberFormat.h"
#include "platform/xlsx/ReplacementFile.h"

#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QCoreApplication>
#include <QGraphicsScene>
#include <QImage>
#include <QLineSeries>
#include <QPainter>
#include <QPdfWriter>
#include <QFile>
#include <QStackedBarSeries>

#include <algorithm>
#include <cerrno>

namespace talus::reports {

namespace {
QString text(const char* source)
{
    return QCoreApplication::translate("CashPositionChart", source);
}

constexpr QRgb kInflow = 0xff2e8b57;
constexpr QRgb kOutflow = 0xffc0392b;
constexpr QRgb kBalance = 0xff000080;

// About a dozen date labels, whatever the length of the period.
QCategoryAxis* dateAxis(const std::vector<CashPositionDay>& days)
{
    auto* axis = new QCategoryAxis;
    axis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    const int count = int(days.size());
    axis->setRange(-0.5, std::max(count, 1) - 0.5);
    const int step = std::max(1, (count + 11) / 12);
    const app::FormatSettings& format = app::FormatSettings::current();
    for (int i = 0; i < count; i += step)
        axis->append(format.dateToText(days[size_t(i)].date), i);
    return axis;
}

QCategoryAxis* amountAxis(const std::vector<CashPositionDay>& days)
{
    qint64 low = 0;
    qint64 high = 0;
    for (const CashPositionDay& day : days) {
        low = std::min({low, day.outflows, day.finalBalance});
        high = std::max({high, day.inflows, day.finalBalance});
    }
    const QList<double> ticks = CashPositionSeries::ticks(low / 100.0, high / 100.0);
    auto* axis = new QCategoryAxis;
    axis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    axis->setRange(ticks.first(), ticks.last());
    for (const double tick : ticks)
        axis->append(CashPositionChart::amountText(qRound64(tick * 100)), tick);
    return axis;
}
} // namespace

QString CashPositionChart::amountText(qint64 cents)
{
    const QString text = report::formatNumber(cents / 100.0, u"#,0.00;(#,0.00)");
    return text;
}

QString CashPositionChart::dayTip(const CashPositionDay& day)
{
    return text("%1\nEntradas: %2\nSaídas: %3\nMovimento: %4\nSaldo Final: %5")
        .arg(app::FormatSettings::current().dateToText(day.date), amountText(day.inflows),
             amountText(day.outflows), amountText(day.movement()), amountText(day.finalBalance));
}

std::unique_ptr<QChart> CashPositionChart::build(const std::vector<CashPositionDay>& days)
{
    auto chart = std::make_unique<QChart>();
    chart->setTitle(text("Fluxo de Caixa Realizado - Saldo Final Diário"));
    chart->legend()->setAlignment(Qt::AlignBottom);

    auto* inflows = new QBarSet(text("Entradas"));
    auto* outflows = new QBarSet(text("Saídas"));
    inflows->setColor(QColor::fromRgba(kInflow));
    outflows->setColor(QColor::fromRgba(kOutflow));
    inflows->setBorderColor(QColor::fromRgba(kInflow));
    outflows->setBorderColor(QColor::fromRgba(kOutflow));
    auto* bars = new QStackedBarSeries;
    auto* balance = new QLineSeries;
    balance->setName(text("Saldo Final"));
    balance->setPen(QPen(QColor::fromRgba(kBalance), 2.5));
    for (size_t i = 0; i < days.size(); ++i) {
        inflows->append(days[i].inflows / 100.0);
        outflows->append(days[i].outflows / 100.0);
        balance->append(double(i), days[i].finalBalance / 100.0);
    }
    bars->append(inflows);
    bars->append(outflows);
    bars->setBarWidth(0.8);
    chart->addSeries(bars);
    chart->addSeries(balance);

    QCategoryAxis* x = dateAxis(days);
    QCategoryAxis* y = amountAxis(days);
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    for (QAbstractSeries* series : chart->series()) {
        series->attachAxis(x);
        series->attachAxis(y);
    }
    return chart;
}

CashPositionChart::Format CashPositionChart::formatOf(const QString& fileName)
{
    return fileName.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive) ? Format::Pdf
                                                                          : Format::Png;
}

void CashPositionChart::write(const std::vector<CashPositionDay>& days, const QString& fileName)
{
    write(days, fileName, formatOf(fileName));
}

void CashPositionChart::write(const std::vector<CashPositionDay>& days, const QString& fileName,
                              Format format)
{
    const QRectF area(QPointF(0, 0), QSizeF(FileWidth, FileHeight));
    QGraphicsScene scene;
    QChart& chart = *build(days).release(); // the scene owns it from here
    scene.addItem(&chart);
    chart.setGeometry(area);
    scene.setSceneRect(area);
    const auto render = [&](QPaintDevice& device, const QRectF& target) {
        QPainter painter;
        if (!painter.begin(&device))
            return false;
        painter.setRenderHint(QPainter::Antialiasing);
        scene.render(&painter, target, area);
        return painter.end();
    };
    // Written aside and put in place once complete: a failure leaves the old file.
    xlsx::ReplacementFile replacement(fileName);
    QFile file(replacement.temporaryPath());
    const bool pdf = format == Format::Pdf;
    bool written = file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    if (written && pdf) {
        QPdfWriter writer(&file);
        writer.setTitle(chart.title());
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageOrientation(QPageLayout::Landscape);
        writer.setPageMargins(QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
        written = render(writer, QRectF());
    } else if (written) {
        QImage image(FileWidth, FileHeight, QImage::Format_ARGB32);
        image.fill(Qt::white);
        written = render(image, area) && image.save(&file, "PNG");
    }
    // Every write counts: a full disk shows in the flush or the file's error.
    errno = 0;
    written = written && file.flush() && file.error() == QFileDevice::NoError;
    const int cause = errno;
    file.close();
    if (!written || file.error() != QFileDevice::NoError)
        throw app::Error(
            cause != 0
                ? text("Não foi possível gravar o gráfico em %1: %2")
                      .arg(fileName, xlsx::systemCause(cause))
                : text("Não foi possível gravar o gráfico em %1").arg(fileName),
            file.errorString());
    replacement.commit(pdf ? &xlsx::ReplacementFile::isCompletePdf
                           : &xlsx::ReplacementFile::isCompletePng);
}

} // namespace talus::reports
