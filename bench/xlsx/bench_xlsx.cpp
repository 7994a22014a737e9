// talus_bench_xlsx: the report forms' spreadsheet export (exportar_excel2, through the form's
// spreadsheet component) of a 100,000-row, 10-column dataset of mixed types from the demo
// ERP, against a plain program that writes the same cells with libxlsxwriter in
// constant-memory mode. Each side runs in a process of its own, so each peak memory is its
// own; both read the rows from the same query, loaded before the clock starts.
#include "framework/ReportExporter.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/dialogs/ScriptedDialogService.h"
#include "platform/numbers/NumberText.h"
#include "platform/xlsx/DateSerial.h"
#include "reports/cash_flow_realized/drilldown/MovementListModel.h"
#include "reports/cash_flow_realized/drilldown/MovementListWorkbook.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTextStream>

#include <xlsxwriter.h>

#include <sys/resource.h>

#include <algorithm>
#include <memory>
#include <stdexcept>

using talus::db::Query;

namespace {

// This number is also part of the database's file name, so changing it generates a new database
// instead of reusing one of another size.
constexpr int kMovementsPerDay = 1200; // small scale: about 107,000 bank movements
// The database is opened under this alias and each query names it, so they all meet on the same
// database.
const char* const kAlias = "Data_Base";

// In a child process this stream is the reply that measure() takes apart, so nothing but the
// result line may be printed here while a side runs.
QTextStream& out()
{
    static QTextStream stream(stdout);
    return stream;
}

// User and system time of this process together. Whole seconds and microseconds are summed apart:
// 1 s 700000 us of user time and 0 s 500000 us of system time give 1 + 1.2 = 2.2.
double cpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// A line of /proc/self/status in kB: VmRSS now, VmHWM the peak so far.
qint64 statusKb(const char* key)
{
    QFile status(QStringLiteral("/proc/self/status"));
    // A result of -1 means that the file could not be opened or has no such line.
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    // The colon belongs to the prefix, so a key cannot match a longer key that merely begins with
    // it.
    const QByteArray prefix = QByteArray(key) + ':';
    for (const QByteArray& line : status.readAll().split('\n')) {
        // What follows the colon is padding, the number and its unit: from "VmHWM:   20480 kB" the
        // trim and the split leave 20480.
        if (line.startsWith(prefix))
            return line.mid(prefix.size()).trimmed().split(' ').first().toLongLong();
    }
    return -1;
}

// Returns the path of the generated database, making it on the first call. The generator writes
// under a ".part" name that is renamed only after success, so a run broken off halfway does not
// leave a partial database under the name that later runs reuse.
QString generate(const QString& folder)
{
    const QString path =
        QDir(folder).filePath(QStringLiteral("erp_small_%1_per_day.db").arg(kMovementsPerDay));
    // An existing file is taken as it is, without a look at its contents; delete it to have the
    // data made anew.
    if (QFileInfo::exists(path))
        return path;
    QDir().mkpath(folder);
    out() << "generating " << path << " ..." << Qt::endl;
    QProcess generator;
    generator.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // The generator is looked up beside this executable, so both must be in the same folder.
    generator.start(
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("talus_erp_gen")),
        {QStringLiteral("--out"), path + QStringLiteral(".part"), QStringLiteral("--replace"),
         QStringLiteral("--scale"), QStringLiteral("small"), QStringLiteral("--movements-per-day"),
         QString::number(kMovementsPerDay)});
    // Waits without a time limit. The wait also fails when the generator could not be started, so
    // the exit code is only looked at after a finished process.
    if (!generator.waitForFinished(-1) || generator.exitCode() != 0)
        throw std::runtime_error("talus_erp_gen failed");
    // SQLite's write-ahead log and shared-memory files are named after the database, so under the
    // ".part" name they would be left behind by the rename.
    QFile::remove(path + QStringLiteral(".part-wal"));
    QFile::remove(path + QStringLiteral(".part-shm"));
    // QFile::rename does not replace an existing file; the check at the top has already
    // established that the target name is free.
    if (!QFile::rename(path + QStringLiteral(".part"), path))
        throw std::runtime_error("cannot rename the generated database");
    return path;
}

// Ten columns of four kinds, with the types declared so the query reads them typed.
void openDataset(Query& rows, int count)
{
    // A temporary table is visible only to the connection that created it, so this query and the
    // caller's must work through the same alias.
    Query make(QString::fromLatin1(kAlias));
    make.sql() = QStringList{QStringLiteral(
        "create temp table bench_rows (sequencial integer, empresa integer, conta integer,"
        " especie integer, data date, valor real, valor_absoluto real, documento text,"
        " historico text, lancado datetime)")};
    make.execSQL();
    // The column order is relied on elsewhere: makeMovementList() reads the date as column 4, the
    // amount as 5, the document as 7 and the history as 8. Ordering before the limit gives every
    // side the same rows.
    make.sql() = QStringList{
        QStringLiteral("insert into bench_rows select sequencial_movimento_bancario,"
                       " codigo_empresa, sequencial_conta_corrente, codigo_especie_movimento,"
                       " data, valor, abs(valor), documento, historico, data || ' 12:34:56'"
                       " from movimento_bancario order by sequencial_movimento_bancario"
                       " limit %1")
            .arg(count)};
    make.execSQL();
    rows.sql() = QStringList{QStringLiteral("select * from bench_rows")};
    rows.open();
    // The limit silently yields fewer rows when the source runs short: asking for 200000 out of
    // about 107,000 movements stops here instead of timing a smaller export.
    if (rows.recordCount() != count)
        throw std::runtime_error("the demo ERP has fewer movements than asked");
}

// The same cells as the export writes, straight into libxlsxwriter.
void writeDirect(Query& rows, const QString& path)
{
    // As the export does: libxlsxwriter's printf must write "2689.58" under any locale.
    const talus::numbers::CNumericLocale cNumbers;
    // The scope object holds until the function returns, so it also covers the closing of the
    // workbook, where the file is put together.
    const talus::numbers::CNumericLocale::Scope scope(cNumbers);
    lxw_workbook_options options = {};
    // In this mode libxlsxwriter keeps only the current row in memory and writes it out when a
    // later one begins. Cells must therefore come row by row in ascending order, as the loops
    // below do.
    options.constant_memory = LXW_TRUE;
    options.use_zip64 = LXW_TRUE;
    lxw_workbook* workbook = workbook_new_opt(QFile::encodeName(path).constData(), &options);
    lxw_worksheet* sheet = workbook_add_worksheet(workbook, "Relatório");
    workbook_add_worksheet(workbook, "Sheet2");
    lxw_format* date = workbook_add_format(workbook);
    // A spreadsheet date is a plain number; without a number format the cell would show the serial
    // instead of a day.
    format_set_num_format(date, "dd/mm/yyyy");
    lxw_format* dateTime = workbook_add_format(workbook);
    format_set_num_format(dateTime, "dd/mm/yyyy hh:mm:ss");

    const int columns = rows.fieldCount();
    // The kind of each column is taken once from the query's field, so every cell of a column is
    // written the same way, whatever its own variant holds.
    std::vector<QMetaType::Type> types;
    for (int c = 0; c < columns; ++c) {
        // The field names fill row 0, which is why record r goes to sheet row r + 1 below.
        worksheet_write_string(sheet, 0, lxw_col_t(c), rows.fieldName(c).toUtf8().constData(),
                               nullptr);
        types.push_back(rows.field(c).type());
    }
    for (int r = 0; r < rows.recordCount(); ++r) {
        for (int c = 0; c < columns; ++c) {
            const QVariant& value = rows.valueAt(r, c);
            const auto row = lxw_row_t(r + 1);
            const auto column = lxw_col_t(c);
            switch (types[c]) {
            // Integers and reals share one path because a sheet stores both as doubles; whole
            // numbers stay exact up to 2 to the power of 53.
            case QMetaType::Double:
            case QMetaType::LongLong:
                worksheet_write_number(sheet, row, column, value.toDouble(), nullptr);
                break;
            case QMetaType::QDate:
                worksheet_write_number(sheet, row, column, talus::xlsx::toSerial(value.toDate()),
                                       date);
                break;
            case QMetaType::QDateTime:
                worksheet_write_number(sheet, row, column,
                                       talus::xlsx::toSerial(value.toDateTime()), dateTime);
                break;
            default:
                worksheet_write_string(sheet, row, column, value.toString().toUtf8().constData(),
                                       nullptr);
            }
        }
    }
    // Closing is what assembles and compresses the file and releases the workbook, so write errors
    // surface here, and this time belongs to the measured work.
    if (workbook_close(workbook) != LXW_NO_ERROR)
        throw std::runtime_error("libxlsxwriter could not write the file");
}

// Runs the export as a form would, with a scripted answer in place of the user, and judges the
// outcome by the messages it left.
void writeThroughExport(Query& rows, const QString& path)
{
    auto scripted = std::make_unique<talus::dialogs::ScriptedDialogService>();
    // The service takes ownership in the next line, so this plain pointer is kept to queue the
    // answer and read the messages. It stays usable as long as no other service is installed.
    auto* dialogs = scripted.get();
    talus::dialogs::setService(std::move(scripted));
    // Must be queued before the export starts, since the question comes up during that call.
    dialogs->queueAnswer(talus::dialogs::Answer::No); // do not open the spreadsheet
    talus::framework::ReportExporter exporter;
    exporter.exportarExcel2(rows, path);
    // Success is exactly one message, the question whether to open the file. Any other outcome is
    // a failure, and the text of the last message becomes the error.
    if (dialogs->messages().size() != 1 ||
        dialogs->messages().first().kind != talus::dialogs::MessageKind::Question)
        throw std::runtime_error("the export failed: " +
                                 dialogs->messages().last().text.toStdString());
}

// With the header row this still fits a worksheet, which ends at 1,048,576 rows.
constexpr int kListRows = 1000000;
// Must equal the number of columns set in makeMovementList(); it is used only for the cell rate,
// where 1,000,000 x 15 makes 15,000,000 cells.
constexpr int kListColumns = 15;

// A movement list of a million rows in the drill-down's columns, made from the dataset's rows
// over and over (each row numbered anew), as the list window holds it.
std::unique_ptr<talus::reports::MovementListModel> makeMovementList(Query& rows)
{
    auto made = std::make_unique<talus::reports::MovementListModel>();
    talus::reports::MovementListModel& list = *made;
    // The values of each row below are given by position, so this list and the one in push_back
    // must keep the same order and length.
    list.setColumns({{QStringLiteral("data_coluna"), QMetaType::QString},
                     {QStringLiteral("data"), QMetaType::QString},
                     {QStringLiteral("origem"), QMetaType::QString},
                     {QStringLiteral("descricao_tipo"), QMetaType::QString},
                     {QStringLiteral("codigo_grupo_empenho"), QMetaType::LongLong},
                     {QStringLiteral("descricao_grupo"), QMetaType::QString},
                     {QStringLiteral("codigo_empenho"), QMetaType::LongLong},
                     {QStringLiteral("descricao"), QMetaType::QString},
                     {QStringLiteral("codigo_empresa"), QMetaType::LongLong},
                     {QStringLiteral("conta"), QMetaType::QString},
                     {QStringLiteral("documento"), QMetaType::QString},
                     {QStringLiteral("historico"), QMetaType::QString},
                     {QStringLiteral("especie"), QMetaType::QString},
                     {QStringLiteral("valor"), QMetaType::Double},
                     {QStringLiteral("sequencial_movimento_bancario"), QMetaType::LongLong}});
    std::vector<QVariantList> batch;
    // Rows are handed over 10000 at a time, so only one small batch exists beside the list;
    // clearing keeps the vector's capacity for the next batch.
    batch.reserve(10000);
    for (int n = 0; n < kListRows; ++n) {
        // Wraps around the dataset: with 100000 rows, n = 250000 reads row 50000.
        const int r = n % rows.recordCount();
        const QString day = rows.valueAt(r, 4).toDate().toString(Qt::ISODate);
        // The remainders vary the codes a little: r % 3 gives groups 10 to 12 and r % 7 gives 101
        // to 107. The last column uses n and not r, so it stays unique although the source rows
        // repeat.
        batch.push_back({day, day, QStringLiteral("Extrato Bancário"),
                         QStringLiteral("Saldo Movimento"), qint64(10 + r % 3),
                         QStringLiteral("RECEITAS OPERACIONAIS"), qint64(101 + r % 7),
                         QStringLiteral("VENDAS A VISTA"), rows.valueAt(r, 1),
                         QStringLiteral("%1-%2").arg(rows.valueAt(r, 2).toLongLong()).arg(r % 10),
                         rows.valueAt(r, 7), rows.valueAt(r, 8), QStringLiteral("CREDITO"),
                         rows.valueAt(r, 5), qint64(n + 1)});
        if (batch.size() == 10000) {
            list.appendRows(batch);
            batch.clear();
        }
    }
    // Takes what is left after the last full batch. A million rows make exactly 100 batches, so at
    // the present size this one is empty.
    list.appendRows(batch);
    return made;
}

// One side, in this process: prints "seconds cpu peak_kb loaded_kb size".
int runSide(const QString& side, const QString& database, const QString& output, int count)
{
    // The settings must be in place before open(), and the database stays open until the side is
    // done, because the dataset lives in a temporary table.
    talus::db::Database db(QString::fromLatin1(kAlias));
    db.setLoadsErpExtension(false);
    db.params().setValue(QStringLiteral("SERVER NAME"), database);
    db.open();
    Query rows(QString::fromLatin1(kAlias));
    openDataset(rows, count);
    // The list's rows are made before the clock: only its writing is timed.
    std::unique_ptr<talus::reports::MovementListModel> list;
    if (side == QLatin1String("movement-list"))
        list = makeMovementList(rows);
    // Taken once the rows are in memory and before any writing, so the reader can tell the weight
    // of the data from the peak of the export.
    const qint64 loaded = statusKb("VmRSS");

    QElapsedTimer clock;
    const double cpuStart = cpuSeconds();
    clock.start();
    // Any name other than "direct" and "movement-list" ends in the last branch, which is how the
    // side called "export" gets there. The movement list is recognised by its model having been
    // made.
    if (side == QLatin1String("direct"))
        writeDirect(rows, output);
    else if (list) {
        if (!talus::reports::MovementListWorkbook::write(*list, output))
            throw std::runtime_error("the movement list was not written");
    }
    else
        writeThroughExport(rows, output);
    // The clock is read before anything is printed, so only the writing counts, including the
    // closing of the file.
    const double wall = double(clock.nsecsElapsed()) / 1e9;
    const double cpu = cpuSeconds() - cpuStart;
    // The order of these five values is a contract with measure(), which picks them by position.
    // The peak is read after the writing and covers the whole life of the process, loading
    // included.
    out() << wall << ' ' << cpu << ' ' << statusKb("VmHWM") << ' ' << loaded << ' '
          << QFileInfo(output).size() << Qt::endl;
    return 0;
}

// The results of one side over its rounds, filled by measure(). The name is also what the child
// process gets as its --side argument.
struct Side
{
    QString name;
    // Starts far above any real time, so the first round replaces it through std::min.
    double wall = 1e300;
    double cpu = 1e300;
    // Zero stands for "not measured yet"; a starting zero would otherwise win every minimum.
    qint64 peakKb = 0;
    qint64 loadedKb = 0;
    qint64 size = 0;
};

// Runs one round of a side by starting this same executable again with the internal options, then
// merges its result line into the side. A fresh process each time keeps the peak memory of one
// round out of the next.
void measure(Side& side, const QString& database, const QString& output, int count)
{
    QProcess child;
    // Only the error stream is passed through to the terminal; standard output stays captured for
    // the parsing below.
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--side"), side.name, QStringLiteral("--database"), database,
                 QStringLiteral("--output"), output, QStringLiteral("--rows"),
                 QString::number(count)});
    if (!child.waitForFinished(-1) || child.exitCode() != 0)
        throw std::runtime_error("the " + side.name.toStdString() + " side failed");
    const QStringList values = QString::fromUtf8(child.readAllStandardOutput())
                                   .trimmed()
                                   .split(QRegularExpression(QStringLiteral("\\s+")));
    // Anything else printed by the child would shift the positions, so the count is checked before
    // a value is read.
    if (values.size() != 5)
        throw std::runtime_error("unexpected output of the " + side.name.toStdString() + " side");
    // The best time of the repeats (the machine is shared); the peak of the same kind.
    side.wall = std::min(side.wall, values[0].toDouble());
    // Wall and processor time are minimised separately, so the two may come from different rounds.
    side.cpu = std::min(side.cpu, values[1].toDouble());
    side.peakKb =
        side.peakKb ? std::min(side.peakKb, values[2].toLongLong()) : values[2].toLongLong();
    // The loaded size and the file size are simply those of the latest round.
    side.loadedKb = values[3].toLongLong();
    side.size = values[4].toLongLong();
}

// Expects kilobytes, so callers that hold bytes divide by 1024 first: 1536 gives "1.5 MB".
QString megabytes(qint64 kb)
{
    return QStringLiteral("%1 MB").arg(double(kb) / 1024.0, 0, 'f', 1);
}

} // namespace

// Plays two parts: started plainly it makes the data, launches the sides and prints the
// comparison; started with --side it measures that one side and prints a single line. Failures in
// either part return 1, which is also how a child reports its failure to the parent.
int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Spreadsheet export of demo ERP rows against a direct constant-memory libxlsxwriter "
        "write of the same cells."));
    parser.addHelpOption();
    const QCommandLineOption dataDir(QStringLiteral("data-dir"),
                                     QStringLiteral("Folder for the generated data."),
                                     QStringLiteral("folder"), QDir::tempPath());
    const QCommandLineOption rowsOption(QStringLiteral("rows"), QStringLiteral("Rows to export."),
                                        QStringLiteral("n"), QStringLiteral("100000"));
    const QCommandLineOption repeats(QStringLiteral("repeats"),
                                     QStringLiteral("Runs of each side."), QStringLiteral("n"),
                                     QStringLiteral("5"));
    // This option and the next two are filled in by measure() when it starts a child.
    const QCommandLineOption side(QStringLiteral("side"), QStringLiteral("internal"),
                                  QStringLiteral("side"));
    const QCommandLineOption database(QStringLiteral("database"), QStringLiteral("internal"),
                                      QStringLiteral("file"));
    const QCommandLineOption output(QStringLiteral("output"), QStringLiteral("internal"),
                                    QStringLiteral("file"));
    parser.addOptions({dataDir, rowsOption, repeats, side, database, output});
    parser.process(application);
    const int count = parser.value(rowsOption).toInt();

    try {
        // Comes before generate(), because the child is given a database that already exists and
        // its output must hold nothing but the result.
        if (parser.isSet(side))
            return runSide(parser.value(side), parser.value(database), parser.value(output), count);

        const QString folder = parser.value(dataDir);
        const QString file = generate(folder);
        Side direct{QStringLiteral("direct")};
        Side ours{QStringLiteral("export")};
        Side movementList{QStringLiteral("movement-list")};
        // The two sides take turns within each round, so a slow spell of the machine tends to
        // touch both and not just one.
        for (int i = 0; i < std::max(1, parser.value(repeats).toInt()); ++i) {
            measure(direct, file, QDir(folder).filePath(QStringLiteral("bench_direct.xlsx")),
                    count);
            measure(ours, file, QDir(folder).filePath(QStringLiteral("bench_export.xlsx")), count);
        }
        // Its rows are made in the process: only the writing is timed. Two rounds: a minute.
        for (int i = 0; i < std::min(2, std::max(1, parser.value(repeats).toInt())); ++i)
            measure(movementList, file,
                    QDir(folder).filePath(QStringLiteral("bench_movement_list.xlsx")), count);
        out() << "Spreadsheet export: " << count << " rows x 10 columns (" << count * 10
              << " cells) of the demo ERP, small scale, " << kMovementsPerDay
              << " movements per day\n";
        for (const Side* s : {&direct, &ours}) {
            out() << QStringLiteral("  %1: %2 s (cpu %3 s), peak %4, rows loaded %5, file %6\n")
                         .arg(s == &direct ? QStringLiteral("libxlsxwriter direct   ")
                                           : QStringLiteral("exportar_excel2        "))
                         .arg(s->wall, 0, 'f', 3)
                         .arg(s->cpu, 0, 'f', 3)
                         .arg(megabytes(s->peakKb), megabytes(s->loadedKb),
                              megabytes(s->size / 1024));
        }
        // Export divided by direct: 1.2 s against 1.0 s prints 1.20 and meets the goal.
        out() << QStringLiteral("  time ratio export/direct: %1 (cpu %2); goal at most 1.3\n")
                     .arg(ours.wall / direct.wall, 0, 'f', 2)
                     .arg(ours.cpu / direct.cpu, 0, 'f', 2);
        // Both peaks include the same loaded rows, so the difference leaves mainly what the export
        // itself needs.
        out() << QStringLiteral("  peak memory export - direct: %1; goal at most 20 MB\n")
                     .arg(megabytes(ours.peakKb - direct.peakKb));
        // The two exports differ in size, so they are compared in cells per second: 100000 rows in
        // 0.5 s make 2,000,000, and a million rows of 15 columns in 10 s make 1,500,000.
        const double benchRate = double(count) * 10 / ours.wall;
        const double listRate = double(kListRows) * kListColumns / movementList.wall;
        out() << QStringLiteral("Movement list export: %1 rows x %2 columns in %3 s (cpu %4 s), "
                                "peak %5, file %6; %7 cells/s against %8 cells/s\n")
                     .arg(kListRows)
                     .arg(kListColumns)
                     .arg(movementList.wall, 0, 'f', 3)
                     .arg(movementList.cpu, 0, 'f', 3)
                     .arg(megabytes(movementList.peakKb), megabytes(movementList.size / 1024))
                     .arg(listRate, 0, 'f', 0)
                     .arg(benchRate, 0, 'f', 0);
        // The dataset's rate is on top, so a value above 1 means that the movement list is the
        // slower one; the rates of the example above give 1.33.
        out() << QStringLiteral("  movement list xlsx / bench xlsx rate  %1   goal: within 2\n")
                     .arg(benchRate / listRate, 0, 'f', 2);
        // The last lines end in a plain newline, which does not flush a text stream, so it is done
        // here.
        out().flush();
    } catch (const std::exception& e) {
        QTextStream(stderr) << "bench_xlsx: " << e.what() << Qt::endl;
        return 1;
    }
    return 0;
}
