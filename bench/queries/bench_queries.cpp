// talus_bench_queries: the realized cash flow report's database work on the demo ERP's large
// data, against a plain aggregate scan of the same bank movements, at full and quarter size;
// or, with --pg, on the demo loaded into a PostgreSQL server.
#include "bench/common/BenchSupport.h"
#include "host/ErpConnection.h"
#include "platform/db/Database.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Query.h"
#include "reports/cash_flow_realized/CashFlowRun.h"
#include "reports/cash_flow_realized/data/CashFlowFortnights.h"
#include "reports/cash_flow_realized/data/CashFlowQueries.h"
#include "reports/cash_flow_realized/drilldown/MovementListReader.h"
#include "reports/cash_flow_realized/drilldown/MovementListSource.h"
#include "reports/cash_flow_realized/reconciliation/CashFlowReconciliation.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTextStream>
#include <QThread>

#include <algorithm>
#include <functional>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using talus::bench::Timing;
using talus::db::Query;
using talus::reports::CashFlowFortnights;
using talus::reports::CashFlowParameters;
using talus::reports::CashFlowQueries;

namespace {
const QString kAlias = QStringLiteral("Data_Base");

QTextStream& out()
{
    static QTextStream stream(stdout);
    return stream;
}

struct Scale
{
    QString name;
    int movementsPerDay;
};

// The five movement sources of Q_Relatorio, taken from its own text, summed by day only.
QStringList sourcesByDay()
{
    Query report(kAlias);
    CashFlowQueries::load(report, CashFlowQueries::Relatorio);
    const QString text = report.statement();
    const qsizetype next = text.indexOf(QLatin1String("\nliquido ("));
    const qsizetype end = next < 0 ? -1 : text.lastIndexOf(QLatin1String("\n),"), next);
    if (end < 0)
        throw talus::db::DatabaseError(QStringLiteral("Q_Relatorio: movement sources not found"));
    return {text.left(end) + QStringLiteral("\n)"),
            QStringLiteral("SELECT data, sum(valor) AS valor FROM movimentos GROUP BY data")};
}

void bindPeriod(Query& query, const CashFlowParameters& p)
{
    for (const QString& name : query.paramNames()) {
        const QString lower = name.toLower();
        if (lower == QLatin1String("data_inicial"))
            query.paramByName(name).setAsDate(p.dataInicial);
        else if (lower == QLatin1String("data_final"))
            query.paramByName(name).setAsDate(p.dataFinal);
        else if (lower == QLatin1String("data_base"))
            query.paramByName(name).setAsDate(p.dataBase);
        else if (lower == QLatin1String("especie"))
            query.paramByName(name).setAsString(p.especie);
        else
            query.paramByName(name).setAsInteger(0);
    }
}

struct Result
{
    qint64 movements = 0;
    int fortnights = 0;
    int reportRows = 0;
    int reconciliationDays = 0;
    Timing scan, sameJoins, sources, report, whole, reconciliation;
};

Result measure(const QString& path, int repeats)
{
    talus::db::Database database(kAlias);
    database.params().setValue(QStringLiteral("SERVER NAME"), path);
    database.setAfterConnect(talus::host::enableErpRole);
    database.open();

    CashFlowParameters p;
    p.especie = QStringLiteral("0");
    p.dataInicial = QDate(2025, 1, 1);
    p.dataFinal = QDate(2025, 12, 31);
    p.dataBase = p.dataFinal;

    Result result;
    Query count(kAlias);
    count.sql() << QStringLiteral("SELECT count(*) FROM talus_fin.movimento_bancario")
                << QStringLiteral(" WHERE data BETWEEN :data_inicial AND :data_final");
    bindPeriod(count, p);
    count.open();
    result.movements = count.field(0).asInteger();
    result.fortnights = CashFlowQueries::fortnightCount(p);

    Query scan(kAlias);
    scan.loadStatement(QStringLiteral(":/bench_queries/sql"), QStringLiteral("ScanMovimentos"));
    bindPeriod(scan, p);
    Query sameJoins(kAlias);
    sameJoins.loadStatement(QStringLiteral(":/bench_queries/sql"), QStringLiteral("SameJoinsScan"));
    bindPeriod(sameJoins, p);
    Query sources(kAlias);
    sources.sql() = sourcesByDay();
    bindPeriod(sources, p);
    Query Q_Relatorio(kAlias);
    talus::reports::CashFlowTable rows;

    const auto run = [](Query& query) {
        query.close();
        query.open();
    };
    // The report form's path: the rows fortnight by fortnight, each fortnight's balances; the
    // final balance line adds those up without the database.
    CashFlowFortnights fortnights;
    const auto whole = [&] {
        fortnights.open(rows, p, CashFlowFortnights::Balances::Read, kAlias);
        fortnights.fetchAll();
    };
    // The reconciliation window opened from the preview: the run has read every fortnight.
    talus::reports::CashFlowRequest request;
    request.species = p.especie;
    request.start = p.dataInicial;
    request.end = p.dataFinal;
    request.base = p.dataBase;
    request.analytic = true;
    talus::reports::CashFlowRun reportRun(request);
    if (const auto refused = reportRun.start())
        throw talus::db::DatabaseError(refused->message);
    reportRun.fetchAll();
    const auto reconciliation = [&] {
        result.reconciliationDays =
            int(talus::reports::CashFlowReconciliation::days(reportRun).size());
    };
    // One untimed round reads the file into the system's cache.
    run(scan);
    run(sameJoins);
    run(sources);
    whole();
    reconciliation();
    result.reportRows = rows.count();
    for (int i = 0; i < repeats; ++i) {
        result.scan.measure([&] { run(scan); });
        result.sameJoins.measure([&] { run(sameJoins); });
        result.sources.measure([&] { run(sources); });
        result.report.measure([&] { CashFlowQueries::openRelatorio(Q_Relatorio, p); });
        result.whole.measure(whole);
        result.reconciliation.measure(reconciliation);
    }
    return result;
}

QString seconds(const Timing& t)
{
    return QStringLiteral("%1 s (cpu %2 s)").arg(t.wall, 0, 'f', 3).arg(t.cpu, 0, 'f', 3);
}

// The server does the work on PostgreSQL: the client's CPU time says nothing there.
QString wallSeconds(const Timing& t)
{
    return QStringLiteral("%1 s").arg(t.wall, 0, 'f', 3);
}

// The peak resident memory, in MB, of talus_report_query listing what the bank block's total
// of the year's last fortnight adds (the largest listing: every account's movements of the
// year), its CSV thrown away; -1 when the tool does not end well.
double listingPeakMb(const QString& database, const QStringList& extra = {})
{
    const QString tool = QDir(QCoreApplication::applicationDirPath())
                             .filePath(QStringLiteral("talus_report_query"));
    const QStringList arguments = QStringList{tool,
                                              QStringLiteral("--db"),
                                              database,
                                              QStringLiteral("--inicio"),
                                              QStringLiteral("2025-01-01"),
                                              QStringLiteral("--fim"),
                                              QStringLiteral("2025-12-31"),
                                              QStringLiteral("--base"),
                                              QStringLiteral("2025-12-31")} +
                                  extra;
    std::vector<QByteArray> encoded;
    for (const QString& argument : arguments)
        encoded.push_back(argument.toLocal8Bit());
    std::vector<char*> argv;
    for (QByteArray& argument : encoded)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return -1;
    // The child's own high-water mark, read while it runs: its ru_maxrss would start from this
    // process's resident memory, which the kernel carries over when a spawned child execs.
    const QString statusFile = QStringLiteral("/proc/%1/status").arg(child);
    qint64 peakKb = 0;
    int status = 0;
    for (;;) {
        QFile proc(statusFile);
        if (proc.open(QIODevice::ReadOnly)) {
            for (const QByteArray& line : proc.readAll().split('\n')) {
                if (line.startsWith("VmHWM:"))
                    peakKb = std::max(peakKb, line.mid(6).trimmed().split(' ').value(0).toLongLong());
            }
        }
        const pid_t done = waitpid(child, &status, WNOHANG);
        if (done == child)
            break;
        if (done < 0)
            return -1;
        usleep(10000);
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1;
    return double(peakKb) / 1024.0;
}

void printListingPeak(const QString& database)
{
    const QStringList largest{QStringLiteral("--detalhe"), QStringLiteral("--banco"),
                              QStringLiteral("--quinzena"), QStringLiteral("24")};
    const QStringList firstDay{QStringLiteral("--detalhe"), QStringLiteral("--banco"),
                               QStringLiteral("--quinzena"), QStringLiteral("0"),
                               QStringLiteral("--dia"), QStringLiteral("1")};
    out() << "  listing of the first day, peak MB   "
          << QString::number(listingPeakMb(database, firstDay), 'f', 1) << "\n"
          << "  detail listing peak MB  "
          << QString::number(listingPeakMb(database, largest), 'f', 1)
          << "   goal: under 100 (the bank block's total of fortnight 24, every movement "
             "of the year)"
          << Qt::endl;
}

// The movement list window's reading of the largest list (the bank block's total of the year's
// last fortnight, every movement of every account): how soon its first rows show, and the
// whole list, on a second connection as the window reads it.
void printMovementList(const QString& path)
{
    talus::db::Database database(kAlias);
    database.params().setValue(QStringLiteral("SERVER NAME"), path);
    database.setAfterConnect(talus::host::enableErpRole);
    database.open();
    CashFlowParameters p;
    p.especie = QStringLiteral("0");
    p.dataInicial = QDate(2025, 1, 1);
    p.dataFinal = QDate(2025, 12, 31);
    p.dataBase = p.dataFinal;
    talus::reports::DrillTarget target;
    target.kind = talus::reports::DrillTarget::Kind::Account;
    target.cell.quinzena = CashFlowQueries::fortnightCount(p) - 1;
    QElapsedTimer clock;
    clock.start();
    talus::reports::MovementListReader reader(
        kAlias, [&](Query& query, const auto& onColumns, const auto& onRow) {
            talus::reports::MovementListSource::read(query, target, p, onColumns, onRow);
        });
    qint64 rows = 0;
    double first = -1;
    for (;;) {
        const talus::reports::MovementListReader::Batch batch = reader.take();
        rows += qint64(batch.rows.size());
        if (first < 0 && rows > 0)
            first = double(clock.nsecsElapsed()) / 1e9;
        if (batch.error)
            std::rethrow_exception(batch.error);
        if (batch.finished)
            break;
        QThread::msleep(10);
    }
    out() << "  movement list first rows  " << QString::number(first, 'f', 2)
          << " s   goal: within 1 (the largest list: " << rows << " rows in "
          << QString::number(double(clock.nsecsElapsed()) / 1e9, 'f', 2) << " s)" << Qt::endl;
}

// The demo as loaded into a server (tests/pg/pg_harness.sh run --scale large -- ...).
int measureServer(const QString& server, int repeats)
{
    const Result r = measure(server, repeats);
    out() << "\nPostgreSQL: " << r.movements << " bank movements in 2025, " << r.fortnights
          << " fortnights, " << r.reportRows << " report rows\n"
          << "  baseline scan (sum by day)          " << wallSeconds(r.scan) << "\n"
          << "  five sources, sum by day            " << wallSeconds(r.sources) << "\n"
          << "  Q_Relatorio                         " << wallSeconds(r.report) << "\n"
          << "  whole report (" << r.fortnights << " x Q_MovimentosQuinzena, Q_Saldo) "
          << wallSeconds(r.whole) << "\n"
          << "  whole report / baseline scan        "
          << QString::number(r.whole.wall / r.scan.wall, 'f', 1) << "   goal: within 25\n"
          << "  reconciliation (" << r.reconciliationDays << " days, fortnights read) "
          << wallSeconds(r.reconciliation) << "\n"
          << "  reconciliation / whole report  "
          << QString::number(r.reconciliation.wall / r.whole.wall, 'f', 2) << "   goal: within 2\n"
          << "  same-joins scan (five sources by day, fastest form) " << wallSeconds(r.sameJoins)
          << "\n"
          << "  whole report / same-joins scan  "
          << QString::number(r.whole.wall / r.sameJoins.wall, 'f', 2) << "   goal: within 1.5\n"
          << "  Q_Relatorio / five sources by day   "
          << QString::number(r.report.wall / r.sources.wall, 'f', 1) << "   goal: within 2"
          << Qt::endl;
    printListingPeak(server);
    printMovementList(server);
    return 0;
}

QString ratio(const Timing& a, const Timing& b)
{
    return QStringLiteral("%1 (cpu %2)")
        .arg(a.wall / b.wall, 0, 'f', 1)
        .arg(a.cpu / b.cpu, 0, 'f', 1);
}
} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Times the realized cash flow report's database work (the report rows and Q_Saldo "
        "fortnight by fortnight, as the report form reads them) on the demo ERP's large data "
        "against a plain scan "
        "of the bank movements, at full and at a quarter of the data."));
    parser.addHelpOption();
    const talus::bench::LargeDemoOptions options;
    options.addTo(parser);
    parser.process(application);
    const int repeats = options.repeats(parser);

    try {
        if (parser.isSet(options.pg))
            return measureServer(options.server(parser), repeats);
        const Scale full{QStringLiteral("full"), 3800};
        const Scale quarter{QStringLiteral("quarter"), 950};
        const QString fullPath =
            talus::bench::largeDemo(parser.value(options.dataDir), full.movementsPerDay);
        const QString quarterPath =
            talus::bench::largeDemo(parser.value(options.dataDir), quarter.movementsPerDay);

        QList<QPair<Scale, Result>> results;
        for (const auto& [scale, path] :
             {qMakePair(quarter, quarterPath), qMakePair(full, fullPath)}) {
            const Result r = measure(path, repeats);
            results.append({scale, r});
            out() << "\n"
                  << scale.name << " data: " << r.movements << " bank movements in 2025, "
                  << r.fortnights << " fortnights, " << r.reportRows << " report rows\n"
                  << "  baseline scan (sum by day)          " << seconds(r.scan) << "\n"
                  << "  five sources, sum by day            " << seconds(r.sources) << "\n"
                  << "  Q_Relatorio                         " << seconds(r.report) << "\n"
                  << "  whole report (" << r.fortnights << " x Q_MovimentosQuinzena, Q_Saldo) "
                  << seconds(r.whole) << "\n"
                  << "  whole report / baseline scan        " << ratio(r.whole, r.scan)
                  << "   goal: within 10\n"
                  << "  reconciliation (" << r.reconciliationDays << " days, fortnights read) "
                  << seconds(r.reconciliation) << "\n"
                  << "  reconciliation / whole report  " << ratio(r.reconciliation, r.whole)
                  << "   goal: within 2\n"
                  << "  same-joins scan (five sources by day, fastest form) "
                  << seconds(r.sameJoins) << "\n"
                  << "  whole report / same-joins scan  "
                  << QString::number(r.whole.wall / r.sameJoins.wall, 'f', 2)
                  << "   goal: within 1.5\n"
                  << "  Q_Relatorio / five sources by day   " << ratio(r.report, r.sources)
                  << "   goal: within 2\n";
        }
        const Result& q = results.at(0).second;
        const Result& f = results.at(1).second;
        out() << "\ngrowth from quarter to full data: movements x"
              << QString::number(double(f.movements) / double(q.movements), 'f', 2)
              << ", baseline scan x" << QString::number(f.scan.cpu / q.scan.cpu, 'f', 2)
              << ", whole report x" << QString::number(f.whole.cpu / q.whole.cpu, 'f', 2)
              << " (cpu)" << Qt::endl;
        out() << "\nfull data:\n";
        printListingPeak(fullPath);
        printMovementList(fullPath);
        return 0;
    } catch (const talus::db::DatabaseError& e) {
        QTextStream(stderr) << "talus_bench_queries: " << e.message() << Qt::endl;
    }
    return 1;
}
