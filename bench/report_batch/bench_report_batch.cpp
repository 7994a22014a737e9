// talus_bench_report_batch: the realized cash flow report as a batch run makes it (the
// report's run: Q_Relatorio, the balance queries of every fortnight, layout, PDF) for one year of
// the demo ERP's large data, against the same queries alone, measured in the same run.
#include "bench/common/BenchSupport.h"
#include "framework/ReportExporter.h"
#include "platform/app/Application.h"
#include "platform/db/Database.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Query.h"
#include "platform/dialogs/ScriptedDialogService.h"
#include "platform/report/Report.h"
#include "reports/cash_flow_realized/CashFlowRun.h"
#include "reports/cash_flow_realized/data/CashFlowFortnights.h"
#include "reports/cash_flow_realized/data/CashFlowQueries.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <functional>

#include <sys/resource.h>

using talus::bench::Timing;
using talus::db::Query;
using talus::reports::CashFlowParameters;
using talus::reports::CashFlowQueries;

namespace {
// Holds one stream for the whole program, built on first use, so buffered lines keep their order.
QTextStream& out()
{
    static QTextStream stream(stdout);
    return stream;
}

// Wall time first, then processor time, both with two decimals: 12.5 and 11.25 become "12.50 s
// (cpu 11.25 s)".
QString seconds(const Timing& t)
{
    return QStringLiteral("%1 s (cpu %2 s)").arg(t.wall, 0, 'f', 2).arg(t.cpu, 0, 'f', 2);
}

QString ratio(const Timing& a, const Timing& b)
{
    return QStringLiteral("%1 (cpu %2)")
        .arg(a.wall / b.wall, 0, 'f', 2)
        .arg(a.cpu / b.cpu, 0, 'f', 2);
}

// The process's peak resident memory so far.
double peakMegabytes()
{
    // The kernel keeps this figure as a high-water mark that does not go down, so a call at the
    // end covers all that ran before: 153600 kilobytes come out as 150.0.
    rusage usage = {};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0; // kilobytes on Linux
}
} // namespace

// Sets up the database and two pieces of work, the queries alone and the whole report, warms both
// up, times them in alternation and prints the figures with their goals. A failed step throws, and
// the process then returns 1 without a result table.
int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Times the realized cash flow report made as talus_report_batch makes it (the report "
        "report's run into a PDF file) for 2025 on the demo ERP's large data, against the same "
        "database work alone: the report rows and Q_Saldo fortnight by fortnight."));
    parser.addHelpOption();
    const QCommandLineOption dataDir(QStringLiteral("data-dir"),
                                     QStringLiteral("Where the generated database is kept."),
                                     QStringLiteral("folder"), QStringLiteral("bench-data"));
    const QCommandLineOption repeat(QStringLiteral("repeat"),
                                    QStringLiteral("Timed rounds; the best one counts."),
                                    QStringLiteral("count"), QStringLiteral("2"));
    const QCommandLineOption format(QStringLiteral("formato"),
                                    QStringLiteral("analitico (default) or sintetico."),
                                    QStringLiteral("format"), QStringLiteral("analitico"));
    parser.addOptions({dataDir, repeat, format});
    parser.process(application);
    // Text that is not a number converts to 0, so "abc", 0 and -3 all give one round. Without a
    // round there would be no timings to divide below.
    const int repeats = std::max(1, parser.value(repeat).toInt());
    // Only the exact word "sintetico" selects the synthetic form; every other value is taken as
    // analytic.
    const bool analytic = parser.value(format) != QLatin1String("sintetico");

    try {
        const QString path = talus::bench::largeDemo(parser.value(dataDir));
        talus::app::Application library;
        // Installed before any report work, so that what goes through the dialog service during a
        // timed round meets the scripted service.
        talus::dialogs::setService(std::make_unique<talus::dialogs::ScriptedDialogService>());
        talus::db::Database database(QStringLiteral("Data_Base"));
        database.params().setValue(QStringLiteral("SERVER NAME"), path);
        database.open();

        CashFlowParameters p;
        p.especie = QStringLiteral("0");
        p.dataInicial = QDate(2025, 1, 1);
        p.dataFinal = QDate(2025, 12, 31);
        // The base date is the last day of the period, here 31 December 2025.
        p.dataBase = p.dataFinal;
        const int fortnights = CashFlowQueries::fortnightCount(p);

        // The run's database work: the rows fortnight by fortnight, each fortnight's balances.
        talus::reports::CashFlowTable table;
        talus::reports::CashFlowFortnights fortnightRows;
        // Works on the outer table and reader by reference: each call opens the same two objects
        // again, and the row count can be read from the table afterwards.
        const auto queries = [&] {
            fortnightRows.open(table, p, talus::reports::CashFlowFortnights::Balances::Read);
            fortnightRows.fetchAll();
        };

        talus::reports::CashFlowRequest request;
        // Species and dates are copied from the parameters of the queries-only side. Both sides
        // must cover the same period, or their ratio compares different work.
        request.species = p.especie;
        request.start = p.dataInicial;
        request.end = p.dataFinal;
        request.base = p.dataBase;
        request.analytic = analytic;
        QTemporaryDir dir;
        int pages = 0;
        qint64 pdfBytes = 0;
        // Declared outside the lambda because the PDF and layout timings below work on the report
        // of the latest run. Each round builds the new run first and then destroys the old one,
        // inside the timed part.
        std::unique_ptr<talus::reports::CashFlowRun> run; // the last one, for its report
        const auto batch = [&] {
            const QString file = dir.filePath(QStringLiteral("fluxo.pdf"));
            // Drops the file of the previous round, so the size check below cannot pass on a
            // leftover.
            QFile::remove(file);
            run = std::make_unique<talus::reports::CashFlowRun>(request);
            // A refused start comes back as a value with a message, not as an exception; it is
            // turned into one here so that the benchmark stops.
            if (const auto refused = run->start())
                throw talus::db::DatabaseError(refused->message);
            talus::framework::ReportExporter exporter;
            exporter.setUnattended(true);
            run->writePdf(exporter, file);
            pages = run->report().pageCount();
            pdfBytes = QFileInfo(file).size();
            // An empty report would look like a very fast one, so it ends the benchmark instead of
            // being counted.
            if (pages == 0 || pdfBytes == 0)
                throw talus::db::DatabaseError(QStringLiteral("the report was not written"));
        };

        // One untimed round of each reads the file into the system's cache.
        queries();
        // Read after the queries have run, since they are what fills the table.
        const int rows = table.count();
        batch();
        Timing alone, whole, pdf, layout;
        for (int i = 0; i < repeats; ++i) {
            // The order within a round matters: the PDF and layout timings need the run that the
            // whole batch has just left behind.
            alone.measure(queries);
            whole.measure(batch);
            // Writes the report already held by the run a second time, under another name, so this
            // timing holds no queries.
            pdf.measure([&] { run->report().writePdf(dir.filePath(QStringLiteral("again.pdf"))); });
            // The run holds every fortnight by now: generating again lays the rows out into
            // pages, without the database and without painting.
            layout.measure([&] {
                // The page count must match the batch's, otherwise the layout rate would be worked
                // out from the wrong number of pages.
                if (!run->report().generate() || run->report().pageCount() != pages)
                    throw talus::db::DatabaseError(QStringLiteral("the layout changed"));
            });
        }
        Timing added;
        // What the report costs on top of its queries. With 6.0 s for the whole, 4.0 s for the
        // queries and 500 pages, 2.0 s remain: 250 pages per second here, against 83.3 for the
        // whole report. The two sides are timed separately, so the difference can reach zero or
        // less; the floor of 1e-9 below keeps the divisor positive.
        added.wall = whole.wall - alone.wall;
        added.cpu = whole.cpu - alone.cpu;
        out() << "2025, " << (analytic ? "analytic" : "synthetic") << ": " << rows
              << " report rows, " << fortnights << " fortnights, " << pages << " pages, "
              << pdfBytes / 1024 << " KiB of PDF\n"
              << "  queries alone (" << fortnights << " x Q_MovimentosQuinzena, Q_Saldo)       "
              << seconds(alone) << "\n"
              << "  whole batch report (queries, layout, PDF)          " << seconds(whole) << "\n"
              << "    of which writing the PDF                         " << seconds(pdf) << "\n"
              << "  whole / queries alone                              " << ratio(whole, alone)
              << "   goal: within 1.5 (aim 1.2)\n"
              << "  pages per second: whole report " << QString::number(pages / whole.wall, 'f', 1)
              << ", layout and PDF alone "
              << QString::number(pages / std::max(added.wall, 1e-9), 'f', 1) << "\n"
              << "  layout alone  " << QString::number(pages / std::max(layout.wall, 1e-9), 'f', 1)
              << " pages/s   goal: 600 or more (rows to page model, no painting)\n"
              << "  peak memory MB  " << QString::number(peakMegabytes(), 'f', 1)
              << "   goal: under 150 (the whole process, all rounds)" << Qt::endl;
        return 0;
    } catch (const std::exception& e) {
        // The message goes to the error stream, apart from the results, and control then falls
        // through to the return of 1.
        QTextStream(stderr) << "talus_bench_report_batch: " << e.what() << Qt::endl;
    }
    return 1;
}
