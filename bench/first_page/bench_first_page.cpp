// talus_bench_first_page: the realized cash flow report in its real window on one year of the
// demo ERP's large data (analytic, all companies), off screen: from the click on "Visualiza"
// until the preview has painted its first page, and until it has made its last page, against
// a plain aggregate scan of the same bank movements measured in the same run.
#include "bench/common/BenchSupport.h"
#include "framework/PageViewer.h"
#include "framework/U_Preview.h"
#include "host/ErpConnection.h"
#include "platform/app/Application.h"
#include "platform/db/Database.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Query.h"
#include "platform/dialogs/ScriptedDialogService.h"
#include "platform/report/Report.h"
#include "reports/cash_flow_realized/CashFlowRun.h"
#include "reports/cash_flow_realized/ui/NullableDateEdit.h"
#include "reports/cash_flow_realized/ui/U_RFluxoCaixaDiarioRealizado.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTextStream>
#include <QTimer>
#include <QToolButton>

#include <algorithm>

using talus::db::Query;
using talus::framework::PageViewer;
using talus::reports::TF_RFluxoCaixaDiarioRealizado;

namespace {

QTextStream& out()
{
    static QTextStream stream(stdout);
    return stream;
}

const QDate kStart(2025, 1, 1);
const QDate kEnd(2025, 12, 31);

double baselineScan()
{
    Query scan;
    scan.loadStatement(QStringLiteral(":/bench_queries/sql"), QStringLiteral("ScanMovimentos"));
    scan.paramByName(QStringLiteral("data_inicial")).setAsDate(kStart);
    scan.paramByName(QStringLiteral("data_final")).setAsDate(kEnd);
    QElapsedTimer clock;
    clock.start();
    scan.open();
    scan.close();
    return double(clock.nsecsElapsed()) / 1e9;
}

// Seconds from the click to the first page painted in the preview, and to the last page made.
struct PreviewTimes
{
    double firstPage = -1;
    double whole = -1;
    int pages = 0;
};

// Watches the preview the click opens: its first paint with a page, the end of its generation.
class PreviewWatch : public QObject
{
public:
    explicit PreviewWatch(const QElapsedTimer& clock) : m_clock(clock) {}
    PreviewTimes times;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && times.firstPage < 0) {
            PageViewer* viewer = this->viewer();
            if (viewer && watched == viewer->viewport() && viewer->pageCount() > 0)
                times.firstPage = seconds();
        }
        return false;
    }

    // Polled from the event loop: once the preview has made its pages, it closes.
    void poll()
    {
        PageViewer* viewer = this->viewer();
        if (!viewer || times.whole >= 0)
            return;
        if (viewer->isBusy()) {
            m_generating = true;
            return;
        }
        if (!m_generating || !viewer->report() || viewer->report()->pageCount() == 0)
            return;
        times.whole = seconds();
        times.pages = viewer->report()->pageCount();
        talus::framework::F_Preview->close();
    }

private:
    PageViewer* viewer() const
    {
        auto* preview = talus::framework::F_Preview;
        return preview ? preview->findChild<PageViewer*>(QStringLiteral("ppViewer1")) : nullptr;
    }
    double seconds() const { return double(m_clock.nsecsElapsed()) / 1e9; }

    const QElapsedTimer& m_clock;
    bool m_generating = false; // the preview's generation has started
};

PreviewTimes previewOnce(TF_RFluxoCaixaDiarioRealizado& form)
{
    QElapsedTimer clock;
    PreviewWatch watch(clock);
    qApp->installEventFilter(&watch);
    QTimer poll;
    poll.setInterval(1);
    QObject::connect(&poll, &QTimer::timeout, &watch, [&] { watch.poll(); });
    poll.start();
    clock.start();
    form.findChild<QToolButton*>(QStringLiteral("B_Visualiza"))->click();
    qApp->removeEventFilter(&watch);
    if (watch.times.firstPage < 0 || watch.times.whole < 0)
        throw talus::db::DatabaseError(
            QStringLiteral("the preview showed no page (first %1, whole %2)")
                .arg(watch.times.firstPage)
                .arg(watch.times.whole));
    return watch.times;
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Times the realized cash flow report's preview (analytic, all companies, 2025, large "
        "demo data) from the click until its first page is painted and until its last page is "
        "made, against a plain scan of the bank movements. Run it with "
        "QT_QPA_PLATFORM=offscreen."));
    parser.addHelpOption();
    const talus::bench::LargeDemoOptions options;
    options.addTo(parser);
    parser.process(application);
    const int repeats = options.repeats(parser);
    try {
        QString server;
        if (parser.isSet(options.pg))
            server = options.server(parser);
        else
            server = talus::bench::largeDemo(parser.value(options.dataDir));
        talus::app::Application library;
        talus::dialogs::setService(std::make_unique<talus::dialogs::ScriptedDialogService>());
        talus::db::Database database(QStringLiteral("Data_Base"));
        database.params().setValue(QStringLiteral("SERVER NAME"), server);
        database.setAfterConnect(talus::host::enableErpRole);
        database.open();

        TF_RFluxoCaixaDiarioRealizado form;
        form.show();
        form.AdrockDateTimeEdit1->setDate(kStart);
        form.AdrockDateTimeEdit3->setDate(kEnd);
        form.AdrockDateTimeEdit2->setDate(kEnd);
        form.setFormatIndex(1);

        // The report's database work alone, for the same request: every fortnight's rows,
        // bank blocks and final balances, read by the run without laying out a page.
        const auto wholeReport = [&form] {
            QElapsedTimer timer;
            timer.start();
            talus::reports::CashFlowRun run(form.request());
            if (const auto refused = run.start())
                throw talus::db::DatabaseError(refused->message);
            run.fetchAll();
            return timer.nsecsElapsed() / 1e9;
        };

        // One untimed round of each reads the data into the caches.
        baselineScan();
        previewOnce(form);
        wholeReport();
        double scan = 1e300;
        double report = 1e300;
        PreviewTimes best{1e300, 1e300, 0};
        for (int i = 0; i < repeats; ++i) {
            scan = std::min(scan, baselineScan());
            report = std::min(report, wholeReport());
            const PreviewTimes times = previewOnce(form);
            best.firstPage = std::min(best.firstPage, times.firstPage);
            best.whole = std::min(best.whole, times.whole);
            best.pages = times.pages;
        }
        out() << (parser.isSet(options.pg) ? "PostgreSQL" : "SQLite")
              << ": 2025, analytic, all companies, " << best.pages << " pages\n"
              << "  baseline scan (sum by day)          " << QString::number(scan, 'f', 3) << " s\n"
              << "  first page painted                  " << QString::number(best.firstPage, 'f', 3)
              << " s\n"
              << "  last page made                      " << QString::number(best.whole, 'f', 3)
              << " s\n"
              << "  first page / baseline scan  " << QString::number(best.firstPage / scan, 'f', 1)
              << "   goal: within 3\n"
              << "  whole report (the run's database work) " << QString::number(report, 'f', 3)
              << " s\n"
              << "  whole preview / baseline scan  " << QString::number(best.whole / scan, 'f', 1)
              << "\n"
              << "  whole preview / whole report  " << QString::number(best.whole / report, 'f', 2)
              << "   goal: within 1.3" << Qt::endl;
        return 0;
    } catch (const std::exception& e) {
        QTextStream(stderr) << "talus_bench_first_page: " << e.what() << Qt::endl;
    }
    return 1;
}
