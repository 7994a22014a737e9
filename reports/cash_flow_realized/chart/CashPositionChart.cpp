/*
 * Turns a list of cash days, held in integer cents, into a Qt chart and saves it as a PNG or PDF
 * file. The build step adds the bars first, by day or by week according to the number of days,
 * then the balance line. While doing so it widens a shared low and high, from which the amount
 * axis is made at the end. A day's index in the list is its x position throughout, so bars, line
 * and date labels agree only if they come from the same list in the same order. Writing builds a
 * new chart, renders it through a scene into a temporary file, and puts that in place after the
 * checks.
 */
#include "reports/cash_flow_realized/chart/CashPositionChart.h"

#include "platform/app/Error.h"
#include "platform/app/FormatSettings.h"
#include "platform/report/NumberFormat.h"
#include "platform/xlsx/ReplacementFile.h"

#include <QAreaSeries>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QCoreApplication>
#include <QFile>
#include <QGraphicsScene>
#include <QImage>
#include <QLineSeries>
#include <QPainter>
#include <QPdfWriter>
#include <QStackedBarSeries>

#include <algorithm>
#include <cerrno>

namespace talus::reports {

namespace {
constexpr QRgb kInflow = 0xff2e8b57;
constexpr QRgb kOutflow = 0xffc0392b;
constexpr QRgb kBalance = 0xff000080;
// The part of a week's width its bar leaves free on each side.
constexpr double kWeekGap = 0.7;

// Dates on the first days of the months (or on fixed days of them for a short period).
QCategoryAxis* dateAxis(const std::vector<CashPositionDay>& days)
{
    // Column i is centred on x = i, so the range runs half a column past both ends: 31 days give
    // -0.5 to 30.5. An empty list counts as one column, giving -0.5 to 0.5 rather than a range of
    // no width.
    auto* axis = new QCategoryAxis;
    axis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    const int count = int(days.size());
    axis->setRange(-0.5, std::max(count, 1) - 0.5);
    const app::FormatSettings& format = app::FormatSettings::current();
    for (const int i : CashPositionSeries::dateTicks(days))
        axis->append(format.dateToText(days[size_t(i)].date), i);
    return axis;
}

QCategoryAxis* amountAxis(qint64 low, qint64 high)
{
    // The first and last tick become the ends of the axis, so the list must not be empty. Ticks
    // are in currency units, and the labels go back to cents by rounding: 1.15 * 100 is slightly
    // below 115 in floating point and would lose a cent if truncated.
    const QList<double> ticks = CashPositionSeries::ticks(low / 100.0, high / 100.0);
    auto* axis = new QCategoryAxis;
    axis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    axis->setRange(ticks.first(), ticks.last());
    for (const double tick : ticks)
        axis->append(CashPositionChart::amountText(qRound64(tick * 100)), tick);
    return axis;
}

// The chart title is rich text. Without escaping, the "<Todas>" of the subtitle would be read as a
// tag and not shown, and a company name with "&" or "<" could upset the markup.
QString htmlEscaped(const QString& text)
{
    return text.toHtmlEscaped();
}

// One bar per day, in the day's column.
QAbstractSeries* dailyBars(const std::vector<CashPositionDay>& days, qint64& low, qint64& high)
{
    auto* inflows = new QBarSet(QCoreApplication::translate("CashPositionChart", "Entradas"));
    auto* outflows = new QBarSet(QCoreApplication::translate("CashPositionChart", "Saídas"));
    inflows->setColor(QColor::fromRgba(kInflow));
    outflows->setColor(QColor::fromRgba(kOutflow));
    inflows->setBorderColor(QColor::fromRgba(kInflow));
    outflows->setBorderColor(QColor::fromRgba(kOutflow));
    // Each day appends a value to both sets, zero included, because a value's position in its set
    // is its column. Skipping a day would shift the later bars away from their dates. Outflows
    // carry a negative sign, so they can only lower the low end, and the stacked series draws them
    // downwards in the same column.
    for (const CashPositionDay& day : days) {
        inflows->append(day.inflows / 100.0);
        outflows->append(day.outflows / 100.0);
        low = std::min(low, day.outflows);
        high = std::max(high, day.inflows);
    }
    auto* bars = new QStackedBarSeries;
    bars->append(inflows);
    bars->append(outflows);
    bars->setBarWidth(0.8);
    return bars;
}

// One bar per calendar week, across the columns of its days: the outline of the bars above
// (or below) zero, filled down to zero.
QAreaSeries* weeklyBars(const std::vector<CashPositionWeek>& weeks, bool inflows, double lastColumn,
                        qint64& low, qint64& high)
{
    auto* outline = new QLineSeries;
    for (const CashPositionWeek& week : weeks) {
        const qint64 cents = inflows ? week.inflows : week.outflows;
        low = std::min(low, cents);
        high = std::max(high, cents);
        // The gap is split between the two sides, 0.35 each. A week over columns 0 to 4 is drawn
        // from -0.15 to 4.15, and a week of a single day is still 0.3 wide.
        const double left = week.firstDay - 0.5 + kWeekGap / 2;
        const double right = week.lastDay + 0.5 - kWeekGap / 2;
        // Four points trace one bar: up from zero, across, and back to zero. The line then runs
        // along zero to the next week, so the weeks must come in ascending order.
        outline->append(left, 0);
        outline->append(left, cents / 100.0);
        outline->append(right, cents / 100.0);
        outline->append(right, 0);
    }
    // The lower edge of the area spans the full width of the date axis, from half a column before
    // the first day to half a column after the last.
    auto* zero = new QLineSeries;
    zero->append(-0.5, 0);
    zero->append(lastColumn + 0.5, 0);
    auto* area = new QAreaSeries(outline, zero);
    // The area draws its two lines but does not own them.
    outline->setParent(area);
    zero->setParent(area);
    area->setName(inflows ? QCoreApplication::translate("CashPositionChart", "Entradas da semana")
                          : QCoreApplication::translate("CashPositionChart", "Saídas da semana"));
    const QColor colour = QColor::fromRgba(inflows ? kInflow : kOutflow);
    area->setColor(colour);
    area->setBorderColor(colour);
    return area;
}
} // namespace

// The second section of the pattern serves negative amounts: -123456 cents appear as 1234.56 in
// parentheses, without a minus sign.
QString CashPositionChart::amountText(qint64 cents)
{
    const QString text = report::formatNumber(cents / 100.0, u"#,0.00;(#,0.00)");
    return text;
}

QString CashPositionChart::dayTip(const CashPositionDay& day)
{
    return QCoreApplication::translate(
               "CashPositionChart", "%1\nEntradas: %2\nSaídas: %3\nMovimento: %4\nSaldo Final: %5")
        .arg(app::FormatSettings::current().dateToText(day.date), amountText(day.inflows),
             amountText(day.outflows), amountText(day.movement()), amountText(day.finalBalance));
}

QString CashPositionChart::subtitle(const std::vector<CashPositionDay>& days,
                                    const CashPositionCaption& caption)
{
    QDate start = caption.start;
    QDate end = caption.end;
    // Only the start decides: when it is invalid, both dates are taken from the days, even if the
    // caption has a valid end. This relies on the days being in date order.
    if (!start.isValid() && !days.empty()) {
        start = days.front().date;
        end = days.back().date;
    }
    const app::FormatSettings& format = app::FormatSettings::current();
    QString text = QCoreApplication::translate("CashPositionChart", "Período: %1 a %2")
                       .arg(format.dateToText(start), format.dateToText(end));
    // No value leaves the companies out of the subtitle, while an empty text means all of them and
    // prints "<Todas>". The name is filled in before it is appended, so a "%1" inside it is not
    // taken for a placeholder.
    if (caption.companies)
        text += QCoreApplication::translate("CashPositionChart", " - Empresas: %1")
                    .arg(caption.companies->isEmpty()
                             ? QCoreApplication::translate("CashPositionChart", "<Todas>")
                             : *caption.companies);
    return text;
}

std::unique_ptr<QChart> CashPositionChart::build(const std::vector<CashPositionDay>& days,
                                                 const CashPositionCaption& caption)
{
    auto chart = std::make_unique<QChart>();
    // Two lines: the chart's name, then what it shows (smaller).
    chart->setTitle(
        QStringLiteral("<b>%1</b><br><small>%2</small>")
            .arg(htmlEscaped(QCoreApplication::translate(
                     "CashPositionChart", "Fluxo de Caixa Realizado - Saldo Final Diário")),
                 htmlEscaped(subtitle(days, caption))));
    chart->legend()->setAlignment(Qt::AlignBottom);

    // Both ends start at zero, so the zero line stays within the range. With balances that are all
    // negative, high remains 0.
    qint64 low = 0;
    qint64 high = 0;
    if (int(days.size()) <= CashPositionSeries::DailyBarsUpTo) {
        chart->addSeries(dailyBars(days, low, high));
    } else {
        const std::vector<CashPositionWeek> weeks = CashPositionSeries::weeks(days);
        const double lastColumn = double(days.size()) - 1;
        chart->addSeries(weeklyBars(weeks, true, lastColumn, low, high));
        chart->addSeries(weeklyBars(weeks, false, lastColumn, low, high));
    }
    // Added after the bars so that the line is drawn over them.
    auto* balance = new QLineSeries;
    balance->setName(QCoreApplication::translate("CashPositionChart", "Saldo Final"));
    balance->setPen(QPen(QColor::fromRgba(kBalance), 2.5));
    for (size_t i = 0; i < days.size(); ++i) {
        balance->append(double(i), days[i].finalBalance / 100.0);
        low = std::min(low, days[i].finalBalance);
        high = std::max(high, days[i].finalBalance);
    }
    chart->addSeries(balance);

    // The amount axis needs the final low and high, so it is made after the last series has
    // widened them. Both axes must belong to the chart before a series can be attached to them.
    QCategoryAxis* x = dateAxis(days);
    QCategoryAxis* y = amountAxis(low, high);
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

// Without a caption the subtitle takes its period from the days and does not mention companies.
void CashPositionChart::write(const std::vector<CashPositionDay>& days, const QString& fileName)
{
    write(days, fileName, formatOf(fileName));
}

void CashPositionChart::write(const std::vector<CashPositionDay>& days, const QString& fileName,
                              Format format, const CashPositionCaption& caption)
{
    const QRectF area(QPointF(0, 0), QSizeF(FileWidth, FileHeight));
    QGraphicsScene scene;
    QChart& chart = *build(days, caption).release(); // the scene owns it from here
    scene.addItem(&chart);
    chart.setGeometry(area);
    scene.setSceneRect(area);
    // Shared by both formats. It reports failure when painting cannot begin on the device or does
    // not end properly.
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
        writer.setTitle(QCoreApplication::translate(
                            "CashPositionChart", "Fluxo de Caixa Realizado - Saldo Final Diário") +
                        QStringLiteral(" - ") + subtitle(days, caption));
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageOrientation(QPageLayout::Landscape);
        writer.setPageMargins(QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
        // A null target means the whole page area, with the proportions kept. A4 landscape less
        // its margins is 277 by 190 mm, so the 16:9 drawing fills the width and is about 156 mm
        // high.
        written = render(writer, QRectF());
    } else if (written) {
        QImage image(FileWidth, FileHeight, QImage::Format_ARGB32);
        // A new image holds uninitialised pixels, so it is filled before the scene is painted on
        // it.
        image.fill(Qt::white);
        written = render(image, area) && image.save(&file, "PNG");
    }
    // Every write counts: a full disk shows in the flush or the file's error.
    errno = 0;
    written = written && file.flush() && file.error() == QFileDevice::NoError;
    // Saved before closing, which may change errno. A failure earlier than the flush leaves it at
    // 0, and the message then names the file without a system cause.
    const int cause = errno;
    file.close();
    if (!written || file.error() != QFileDevice::NoError)
        throw app::Error(
            cause != 0 ? QCoreApplication::translate("CashPositionChart",
                                                     "Não foi possível gravar o gráfico em %1: %2")
                             .arg(fileName, xlsx::systemCause(cause))
                       : QCoreApplication::translate("CashPositionChart",
                                                     "Não foi possível gravar o gráfico em %1")
                             .arg(fileName),
            file.errorString());
    // Reached only after the file was written and closed without error. The check passed along
    // must match the format that was drawn, not the ending of the file name.
    replacement.commit(pdf ? &xlsx::ReplacementFile::isCompletePdf
                           : &xlsx::ReplacementFile::isCompletePng);
}

} // namespace talus::reports
