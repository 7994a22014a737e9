// Renders a 1,000-page banded report (40 rows of 15 numeric columns a page, A4 landscape) to
// PDF through the report engine, and in the same run a bare QPainter loop that draws the same
// texts at the same places with no layout work. Prints pages per second and the ratio, and
// checks both page counts with pdfinfo.
//
// Data: 40,000 rows generated here (a fixed linear congruential sequence: amounts from
// -5,000.00 to 45,000.00, one in seven zero). Usage: bench_report [pages] [output folder]

#include "platform/report/DataPipeline.h"
#include "platform/report/NumberFormat.h"
#include "platform/report/Report.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextStream>

#include <cstdio>
#include <ctime>

using namespace talus::report;

namespace {

constexpr int RowsPerPage = 40;
constexpr int Columns = 15;
constexpr double LeftMargin = 18;
constexpr double TopMargin = 6.35;
constexpr double HeaderHeight = 15;
constexpr double RowHeight = 4.4; // 40 rows fill the 177.3 mm between header and footer
constexpr double FooterHeight = 5;
const QString AmountFormat = QStringLiteral("#,0.00;(#,0.00)");

double columnLeft(int column)
{
    return 48.3 + 13.5 * column;
}

QStringList fieldNames()
{
    QStringList names = {QStringLiteral("DESCRICAO")};
    for (int c = 1; c <= Columns; ++c)
        names.append(QStringLiteral("DATA_%1").arg(c));
    return names;
}

QList<QVariantList> makeRows(int count)
{
    QList<QVariantList> rows;
    rows.reserve(count);
    quint32 seed = 12345;
    for (int r = 0; r < count; ++r) {
        QVariantList row = {QStringLiteral("Item de fluxo %1").arg(r + 1)};
        for (int c = 0; c < Columns; ++c) {
            seed = seed * 1103515245u + 12345u;
            const quint32 n = (seed >> 8) % 5000000u;
            row.append(n % 7 == 0 ? 0.0 : (double(n) - 500000.0) / 100.0);
        }
        rows.append(row);
    }
    return rows;
}

QFont arial(double points, bool bold = false)
{
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

Element& addText(Band& band, Element::Kind kind, const QString& name, const QRectF& mm,
                 const QFont& font, Qt::Alignment alignment = Qt::AlignLeft)
{
    Element& e = band.addElement(kind, name);
    e.setGeometry(mm);
    e.setFont(font);
    e.setAlignment(alignment | Qt::AlignTop);
    return e;
}

std::unique_ptr<Report> makeReport(DataPipeline& pipeline)
{
    auto report = std::make_unique<Report>(QStringLiteral("bench"));
    PageSetup& page = report->pageSetup();
    page.orientation = QPageLayout::Landscape;
    page.margins = QMarginsF(LeftMargin, TopMargin, 12, TopMargin);
    report->setPipeline(&pipeline);

    Band& header = report->pageHeader();
    header.setHeight(HeaderHeight);
    addText(header, Element::Kind::Label, QStringLiteral("title"), QRectF(0, 0, 120, 6),
            arial(14, true))
        .setText(QStringLiteral("Fluxo de Caixa Realizado"));
    for (int c = 0; c < Columns; ++c) {
        addText(header, Element::Kind::Label, QStringLiteral("cap%1").arg(c + 1),
                QRectF(columnLeft(c), 10, 12.4, 4), arial(6), Qt::AlignHCenter)
            .setText(QStringLiteral("Dia %1").arg(c + 1));
    }

    Band& detail = report->detail();
    detail.setHeight(RowHeight);
    addText(detail, Element::Kind::DBText, QStringLiteral("desc"), QRectF(0, 0.5, 45.6, 3.4),
            arial(6))
        .setField(QStringLiteral("DESCRICAO"));
    for (int c = 0; c < Columns; ++c) {
        Element& e = addText(detail, Element::Kind::DBText, QStringLiteral("Data%1").arg(c + 1),
                             QRectF(columnLeft(c), 0.5, 12.4, 3.4), arial(5), Qt::AlignRight);
        e.setField(QStringLiteral("DATA_%1").arg(c + 1));
        e.setDisplayFormat(AmountFormat);
        e.setBlankWhenZero(true);
    }

    Band& footer = report->pageFooter();
    footer.setHeight(FooterHeight);
    Element& pageNumber = addText(footer, Element::Kind::SystemVariable, QStringLiteral("page"),
                                  QRectF(200, 1, 67, 4), arial(8), Qt::AlignRight);
    pageNumber.setVariable(Element::Variable::PageSet);
    pageNumber.setText(QStringLiteral("Página %1 de %2"));
    return report;
}

// The same texts at the same places, drawn straight from the rows.
void bareLoop(const QString& file, const QList<QVariantList>& rows, int pages)
{
    QPdfWriter writer(file);
    writer.setPageLayout(
        QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF()));
    QPainter painter(&writer);
    const double k = writer.resolution() / 25.4;
    const QFont title = arial(14, true), caption = arial(6), description = arial(6),
                amount = arial(5), foot = arial(8);
    const QFontMetricsF titleM(title, &writer), captionM(caption, &writer),
        descriptionM(description, &writer), amountM(amount, &writer), footM(foot, &writer);
    const NumberFormat format(AmountFormat);
    const QLocale locale;
    QStringList captions;
    for (int c = 0; c < Columns; ++c)
        captions.append(QStringLiteral("Dia %1").arg(c + 1));
    const double footerTop = 210 - TopMargin - FooterHeight;

    for (int p = 0; p < pages; ++p) {
        if (p > 0)
            writer.newPage();
        painter.setFont(title);
        painter.drawText(QPointF(LeftMargin * k, TopMargin * k + titleM.ascent()),
                         QStringLiteral("Fluxo de Caixa Realizado"));
        painter.setFont(caption);
        for (int c = 0; c < Columns; ++c) {
            const double x = (LeftMargin + columnLeft(c)) * k +
                             (12.4 * k - captionM.horizontalAdvance(captions[c])) / 2;
            painter.drawText(QPointF(x, (TopMargin + 10) * k + captionM.ascent()), captions[c]);
        }
        for (int r = 0; r < RowsPerPage; ++r) {
            const QVariantList& row = rows[p * RowsPerPage + r];
            const double top = (TopMargin + HeaderHeight + r * RowHeight + 0.5) * k;
            painter.setFont(description);
            painter.drawText(QPointF(LeftMargin * k, top + descriptionM.ascent()),
                             row[0].toString());
            painter.setFont(amount);
            for (int c = 0; c < Columns; ++c) {
                const QString text = format.format(row[c + 1].toDouble(), locale, true);
                if (text.isEmpty())
                    continue;
                const double right = (LeftMargin + columnLeft(c) + 12.4) * k;
                painter.drawText(
                    QPointF(right - amountM.horizontalAdvance(text), top + amountM.ascent()), text);
            }
        }
        painter.setFont(foot);
        const QString number = QStringLiteral("Página %1 de %2").arg(p + 1).arg(pages);
        painter.drawText(QPointF((LeftMargin + 267) * k - footM.horizontalAdvance(number),
                                 (footerTop + 1) * k + footM.ascent()),
                         number);
    }
    painter.end();
}

struct Timing
{
    double wall = 0; // seconds
    double cpu = 0;  // seconds of this process's CPU time
    void keepBest(const Timing& t)
    {
        wall = wall == 0 ? t.wall : std::min(wall, t.wall);
        cpu = cpu == 0 ? t.cpu : std::min(cpu, t.cpu);
    }
};

double cpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + now.tv_nsec / 1e9;
}

class Stopwatch
{
public:
    Stopwatch() : m_cpu(cpuSeconds()) { m_wall.start(); }
    Timing lap() // time since the last lap
    {
        const double cpu = cpuSeconds();
        const Timing t{m_wall.restart() / 1000.0, cpu - m_cpu};
        m_cpu = cpu;
        return t;
    }

private:
    QElapsedTimer m_wall;
    double m_cpu;
};

int pdfPages(const QString& file)
{
    QProcess process;
    process.start(QStringLiteral("pdfinfo"), {file});
    if (!process.waitForFinished(120000) || process.exitCode() != 0)
        return -1;
    const auto match = QRegularExpression(QStringLiteral("Pages:\\s*(\\d+)"))
                           .match(QString::fromUtf8(process.readAllStandardOutput()));
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    const int pages = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 1000;
    QTemporaryDir temporary;
    const QString folder = argc > 2 ? QString::fromLocal8Bit(argv[2]) : temporary.path();
    QDir().mkpath(folder);
    const QString engineFile = QDir(folder).filePath(QStringLiteral("bench_engine.pdf"));
    const QString bareFile = QDir(folder).filePath(QStringLiteral("bench_bare.pdf"));

    const QList<QVariantList> rows = makeRows(pages * RowsPerPage);
    MemoryPipeline pipeline(QStringLiteral("bench"), fieldNames(), rows);
    auto report = makeReport(pipeline);
    report->setDeviceType(QStringLiteral("PDFFile"));
    report->setOutputFileName(engineFile);

    // Two rounds each, alternating, keeping the better time: the machine is shared, so the
    // process's CPU time is reported beside the wall-clock time.
    Timing engine, generation, bare;
    for (int round = 0; round < 2; ++round) {
        Stopwatch watch;
        bareLoop(bareFile, rows, pages);
        bare.keepBest(watch.lap());
        report->generate();
        const Timing generated = watch.lap();
        report->writePdf(engineFile);
        const Timing written = watch.lap();
        generation.keepBest(generated);
        engine.keepBest(Timing{generated.wall + written.wall, generated.cpu + written.cpu});
    }

    const int enginePages = pdfPages(engineFile);
    const int barePages = pdfPages(bareFile);
    QTextStream out(stdout);
    out << "banded report to PDF: " << pages << " pages, " << RowsPerPage << " rows x " << Columns
        << " numeric columns a page\n";
    const auto cell = [](double value, int width, int decimals) {
        return QStringLiteral("%1").arg(value, width, 'f', decimals);
    };
    out << QStringLiteral("%1 %2 %3 %4 %5\n")
               .arg(QString(), -26)
               .arg(QStringLiteral("wall s"), 9)
               .arg(QStringLiteral("pages/s"), 11)
               .arg(QStringLiteral("cpu s"), 9)
               .arg(QStringLiteral("pages/s"), 11);
    auto line = [&](const char* name, const Timing& t) {
        out << QStringLiteral("%1").arg(QLatin1String(name), -26) << ' ' << cell(t.wall, 9, 2)
            << ' ' << cell(pages / t.wall, 11, 1) << ' ' << cell(t.cpu, 9, 2) << ' '
            << cell(pages / t.cpu, 11, 1) << '\n';
    };
    line("engine (generate + PDF)", engine);
    line("  of which generation", generation);
    line("bare QPainter loop", bare);
    const double wallRatio = engine.wall / bare.wall;
    const double cpuRatio = engine.cpu / bare.cpu;
    out << "ratio engine / bare: wall " << cell(wallRatio, 0, 2) << ", cpu " << cell(cpuRatio, 0, 2)
        << " (goal <= 1.50)\n";
    out << "goals on cpu time: 200 pages/s " << (pages / engine.cpu >= 200 ? "met" : "missed")
        << ", ratio " << (cpuRatio <= 1.5 ? "met" : "missed") << '\n';
    out << "pdfinfo pages: engine " << enginePages << ", bare " << barePages << " (expected "
        << pages << ")\n";
    if (enginePages != pages || barePages != pages || report->pageCount() != pages) {
        out << "PAGE COUNT MISMATCH\n";
        return 1;
    }
    return 0;
}
