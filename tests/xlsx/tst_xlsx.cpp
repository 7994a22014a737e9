/*
 * Exercises the spreadsheet writer, its automation layer and the replacement of files on disk,
 * with each test building its own objects. Tests of cell content save into a temporary folder and
 * compare what an independent reader finds there. Tests of failure look at the folder instead: the
 * earlier file must be unchanged and no temporary may remain. The limits, modes, pipes and signals
 * used here are POSIX ones.
 */
#include "platform/xlsx/Automation.h"
#include "platform/xlsx/DateSerial.h"
#include "platform/xlsx/PendingFiles.h"
#include "platform/xlsx/ReplacementFile.h"
#include "platform/xlsx/Workbook.h"
#include "platform/xlsx/XlsxError.h"
#include "tests/xlsx/XlsxReadBack.h"

#include <clocale>
#include <string>

#include <QDir>
#include <QScopeGuard>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace talus;
using talus::tests::ReadSheet;
using talus::tests::readXlsx;

namespace {

// A file that cannot be opened gives an empty array, so a lost file also fails a comparison with
// non-empty content.
QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Replaces earlier content. The file is closed on return, so its bytes are on disk before the
// caller goes on.
void writeFile(const QString& path, const QByteArray& data)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(data);
}

// Files of the folder other than the ones named: what a failed save left behind.
QStringList leftovers(const QTemporaryDir& dir, const QStringList& expected)
{
    // Hidden files are listed too, since a temporary with a leading dot would otherwise go
    // unnoticed.
    QStringList names = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
    for (const QString& name : expected)
        names.removeAll(name);
    return names;
}

// Writes beyond the limit fail with EFBIG, as on a full disk, while the object lives.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        // By default this signal ends the process at the first write past the limit. Ignored, it
        // lets the write return an error that the code under test can report.
        std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &m_saved);
        // Only the soft limit is lowered. The hard limit keeps its value, so the destructor may
        // raise the soft one again without privileges.
        rlimit limit = m_saved;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &m_saved); }

private:
    rlimit m_saved{};
};

// A sheet of a thousand rows: enough to pass a small file-size limit.
void fillRows(xlsx::Workbook& workbook, int rows)
{
    // Rows go upwards because the workbook refuses a row before the one it has reached.
    for (int row = 0; row < rows; ++row) {
        workbook.writeInteger(0, row, 0, row);
        workbook.writeText(0, row, 1, QStringLiteral("linha %1 com algum texto").arg(row));
    }
}

} // namespace

// Every private slot is a test of its own, except those ending in _data, which supply the rows
// that the slot of the same name runs through one by one.
class TestXlsx : public QObject
{
    Q_OBJECT
private slots:
    void dateSerials_data()
    {
        QTest::addColumn<QDateTime>("value");
        QTest::addColumn<double>("serial");
        // A serial counts days from this date, with the time of day as a fraction.
        QTest::newRow("day zero") << QDateTime(QDate(1899, 12, 30), QTime(0, 0)) << 0.0;
        // From day zero, 1 January is day 2, 1 February day 33 and, after the 28 days of February
        // 1900, 1 March day 61.
        QTest::newRow("first of March 1900") << QDateTime(QDate(1900, 3, 1), QTime(0, 0)) << 61.0;
        QTest::newRow("noon of a leap day")
            << QDateTime(QDate(2024, 2, 29), QTime(12, 0)) << 45351.5;
        // The fraction still runs forward below zero: one day back is -1, and 06:00 adds 0.25,
        // which gives -0.75.
        QTest::newRow("before day zero") << QDateTime(QDate(1899, 12, 29), QTime(6, 0)) << -0.75;
    }

    void dateSerials()
    {
        QFETCH(QDateTime, value);
        QFETCH(double, serial);
        QCOMPARE(xlsx::toSerial(value), serial);
    }

    // The workbook counts rows and columns from 0 and the reader from 1, so the integer written at
    // (1, 0) is looked up at (2, 1).
    void workbookCellsReadBackWithTheirTypes()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("tipos.xlsx"));
        xlsx::Workbook workbook;
        workbook.setFileName(path);
        workbook.setSheetName(0, QStringLiteral("Relatório"));
        workbook.writeText(0, 0, 0, QStringLiteral("Código"));
        workbook.writeText(0, 0, 1, QStringLiteral("Valor"));
        workbook.writeText(0, 0, 2, QStringLiteral("Data"));
        workbook.writeText(0, 0, 3, QStringLiteral("Histórico"));
        workbook.writeInteger(0, 1, 0, 42);
        workbook.writeNumber(0, 1, 1, 1234.5);
        // A date is stored as a plain number. Only the day format makes the reader report it as a
        // date below.
        workbook.writeNumber(0, 1, 2, xlsx::toSerial(QDate(2024, 3, 15)),
                             QStringLiteral("dd/mm/yyyy"));
        workbook.writeText(0, 1, 3, QStringLiteral("Tarifa bancária"));
        workbook.writeText(0, 2, 3, QString()); // stays empty
        workbook.setColumnWidth(0, 3, 30);
        QVERIFY(workbook.hasUnsavedCells());
        workbook.save();
        QVERIFY(!workbook.hasUnsavedCells());
        // A successful save must leave nothing but the workbook itself in the folder.
        QCOMPARE(leftovers(dir, {QStringLiteral("tipos.xlsx")}), QStringList());

        const QList<ReadSheet> sheets = readXlsx(path);
        QCOMPARE(sheets.size(), 1);
        const ReadSheet& sheet = sheets.first();
        QCOMPARE(sheet.name, QStringLiteral("Relatório"));
        QCOMPARE(sheet.at(1, 1).value.toString(), QStringLiteral("Código"));
        QCOMPARE(sheet.at(2, 1).type, QStringLiteral("int"));
        QCOMPARE(sheet.at(2, 1).value.toLongLong(), 42);
        QCOMPARE(sheet.at(2, 2).type, QStringLiteral("float"));
        QCOMPARE(sheet.at(2, 2).value.toDouble(), 1234.5);
        QCOMPARE(sheet.at(2, 3).type, QStringLiteral("date"));
        QCOMPARE(sheet.at(2, 3).value.toDateTime(), QDateTime(QDate(2024, 3, 15), QTime(0, 0)));
        QCOMPARE(sheet.at(2, 4).type, QStringLiteral("str"));
        QCOMPARE(sheet.at(2, 4).value.toString(), QStringLiteral("Tarifa bancária"));
        QVERIFY(!sheet.has(3, 4));
        // Column index 3 is letter D. The file holds the requested 30 plus the padding, 30.7109375
        // in all.
        QCOMPARE(sheet.widths.value(QStringLiteral("D")), 30.0 + 0.7109375); // with padding
    }

    // Saving does not end a workbook: its sheets stay, and a later save writes the old and the new
    // ones together. The first fill has two cells and the second only one, so a single cell read
    // back proves the clearing.
    void workbookKeepsItsSheetsBetweenSaves()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("duas.xlsx"));
        xlsx::Workbook workbook;
        workbook.setFileName(path);
        workbook.addSheet();
        workbook.writeText(0, 0, 0, QStringLiteral("primeira"));
        workbook.writeText(0, 1, 0, QStringLiteral("só na primeira"));
        workbook.save();
        QCOMPARE(readXlsx(path).size(), 2);

        workbook.clearSheet(0);
        workbook.addSheet();
        workbook.writeText(0, 0, 0, QStringLiteral("segunda"));
        workbook.save();
        const QList<ReadSheet> sheets = readXlsx(path);
        QCOMPARE(sheets.size(), 3);
        QCOMPARE(sheets[0].name, QStringLiteral("Sheet1"));
        QCOMPARE(sheets[1].name, QStringLiteral("Sheet2"));
        QCOMPARE(sheets[2].name, QStringLiteral("Sheet3"));
        QCOMPARE(sheets[0].cells.size(), 1); // nothing of the first fill is left
        QCOMPARE(sheets[0].at(1, 1).value.toString(), QStringLiteral("segunda"));
        QVERIFY(sheets[1].cells.isEmpty() && sheets[2].cells.isEmpty());
    }

    void workbookRefusesWhatTheFormatCannotHold_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("empty") << QString();
        // One character more than the 31 a sheet name may have.
        QTest::newRow("32 characters") << QString(32, u'x');
        QTest::newRow("a slash") << QStringLiteral("a/b");
        QTest::newRow("a bracket") << QStringLiteral("[a]");
        QTest::newRow("apostrophe first") << QStringLiteral("'a");
        // The test adds a second sheet, which is named Sheet2, and names are compared without
        // regard to case.
        QTest::newRow("another sheet's name, other case") << QStringLiteral("SHEET2");
    }

    void workbookRefusesWhatTheFormatCannotHold()
    {
        QFETCH(QString, name);
        xlsx::Workbook workbook;
        workbook.addSheet();
        QVERIFY_THROWS_EXCEPTION(xlsx::Error, workbook.setSheetName(0, name));
        // A refused name must leave the old one in place, so the check has to come before any
        // change.
        QCOMPARE(workbook.sheetName(0), QStringLiteral("Sheet1"));
        workbook.setSheetName(0, QString(31, u'x')); // the longest allowed
    }

    // A desktop with a decimal comma: numbers still written in the file's own form, also when
    // a row's outline level (which writes out the previous row) or the frozen panes are set.
    void numbersWrittenAlikeUnderADecimalComma()
    {
        // Copied into a string, because a later setlocale call may overwrite the text behind the
        // returned pointer.
        const std::string before = std::setlocale(LC_NUMERIC, nullptr);
        if (!std::setlocale(LC_NUMERIC, "pt_BR.UTF-8"))
            QSKIP("no pt_BR.UTF-8 locale here");
        // Restores the locale also when a failed comparison returns early, so the tests that
        // follow do not run under the decimal comma.
        const auto restore = qScopeGuard([&before] { std::setlocale(LC_NUMERIC, before.c_str()); });
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("virgula.xlsx"));
        xlsx::Workbook workbook;
        workbook.setFileName(file);
        workbook.freezePanes(0, 1, 1);
        workbook.writeNumber(0, 1, 1, -1234.5, QStringLiteral("#,##0.00;(#,##0.00)"));
        // Row 1 is still the current row here, so its -1234.5 is written out by this call. The
        // level set on row 3 does the same for 0.25.
        workbook.setRowLevel(0, 2, 1);
        workbook.writeNumber(0, 2, 1, 0.25, QStringLiteral("#,##0.00;(#,##0.00)"));
        workbook.setRowLevel(0, 3, 2);
        workbook.writeText(0, 3, 0, QStringLiteral("fim"));
        workbook.save();
        // Only the writing is meant to happen under the comma. The guard later sets the same
        // locale again, which changes nothing.
        std::setlocale(LC_NUMERIC, before.c_str());
        const QList<talus::tests::ReadSheet> sheets = talus::tests::readXlsx(file);
        QCOMPARE(sheets.size(), 1);
        QCOMPARE(sheets.first().at(2, 2).value.toDouble(), -1234.5);
        QCOMPARE(sheets.first().at(3, 2).value.toDouble(), 0.25);
    }

    // Rows are accepted in ascending order only, and once a fill has begun the sheet name and the
    // file name are fixed. Clearing the sheet lifts these restrictions.
    void workbookStreamsRowsInOrder()
    {
        QTemporaryDir dir;
        xlsx::Workbook workbook;
        workbook.setFileName(dir.filePath(QStringLiteral("ordem.xlsx")));
        workbook.writeText(0, 5, 1, QStringLiteral("b"));
        workbook.writeText(0, 5, 0, QStringLiteral("a")); // same row, any column
        QVERIFY_THROWS_EXCEPTION(xlsx::Error, workbook.writeText(0, 4, 0, QStringLiteral("x")));
        QVERIFY_THROWS_EXCEPTION(xlsx::Error,
                                 workbook.setSheetName(0, QStringLiteral("Tarde demais")));
        // Rows run from 0 to 1048575, so this is the first index past the end of a sheet.
        QVERIFY_THROWS_EXCEPTION(xlsx::Error, workbook.writeInteger(0, 1048576, 0, 1));
        QVERIFY_THROWS_EXCEPTION(xlsx::Error,
                                 workbook.setFileName(dir.filePath(QStringLiteral("outra.xlsx"))));
        workbook.clearSheet(0); // drops the fill: rows may start over
        QVERIFY(!workbook.hasUnsavedCells());
        workbook.setSheetName(0, QStringLiteral("Nova"));
        workbook.writeText(0, 0, 0, QStringLiteral("x"));
        workbook.save();
    }

    // The first three targets cannot be written because of what is, or is not, at their path. The
    // last two have a good path but run into the size limit.
    void failedSaveLeavesTheExistingFile_data()
    {
        QTest::addColumn<QString>("target"); // relative to the folder; %1 = the folder
        QTest::addColumn<int>("sizeLimit"); // bytes a file may hold; 0: no limit
        QTest::newRow("missing folder") << QStringLiteral("falta/planilha.xlsx") << 0;
        QTest::newRow("folder that is a file") << QStringLiteral("arquivo.txt/x.xlsx") << 0;
        QTest::newRow("target that is a folder") << QStringLiteral("pasta") << 0;
        QTest::newRow("full disk") << QStringLiteral("planilha.xlsx") << 4096;
        // The zip fits, the sheet's temporary XML (written by the library unchecked) not.
        QTest::newRow("sheet cut short in the library's temporary")
            << QStringLiteral("planilha.xlsx") << 65536;
    }

    void failedSaveLeavesTheExistingFile()
    {
        QFETCH(QString, target);
        QFETCH(int, sizeLimit);
        QTemporaryDir dir;
        QDir(dir.path()).mkdir(QStringLiteral("pasta"));
        writeFile(dir.filePath(QStringLiteral("arquivo.txt")), "texto");
        const QByteArray before = "a spreadsheet written earlier";
        writeFile(dir.filePath(QStringLiteral("planilha.xlsx")), before);
        // The subfolder is not listed, because leftovers() looks at files only. It gets its own
        // check at the end.
        const QStringList existing = {QStringLiteral("arquivo.txt"),
                                      QStringLiteral("planilha.xlsx")};

        xlsx::Workbook workbook;
        // Outside the expected exception: a bad target must be accepted here and reported by the
        // filling or the saving.
        workbook.setFileName(dir.filePath(target));
        {
            // Lives in an inner block, so the limit is lifted before the results are examined. The
            // files to be preserved were written before it was set.
            std::unique_ptr<FileSizeLimit> limit;
            if (sizeLimit > 0)
                limit = std::make_unique<FileSizeLimit>(sizeLimit);
            // Filling and saving stand together because the error may come from either.
            QVERIFY_THROWS_EXCEPTION(xlsx::Error, {
                fillRows(workbook, 2000);
                workbook.save();
            });
        }
        // The workbook still exists at this point, so the failure itself must have dropped the
        // cells and removed the temporaries, not the destructor.
        QVERIFY(!workbook.hasUnsavedCells());
        QCOMPARE(contents(dir.filePath(QStringLiteral("planilha.xlsx"))), before);
        QCOMPARE(leftovers(dir, existing), QStringList());
        QVERIFY(QFileInfo(dir.filePath(QStringLiteral("pasta"))).isDir());
    }

    void replacementKeepsPermissions()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("modo.xlsx"));
        writeFile(path, "old");
        // Owner read and write plus group read make 0640, a mode unlike the usual one for new
        // files, so a lost mode would show.
        QVERIFY(
            QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
        xlsx::Workbook workbook;
        workbook.setFileName(path);
        // A workbook without any cells can be saved too.
        workbook.save();
        struct stat info = {};
        QCOMPARE(::stat(QFile::encodeName(path).constData(), &info), 0);
        QCOMPARE(info.st_mode & 0777, 0640u);

        // A new file gets the mode of any new file.
        const mode_t mask = ::umask(022);
        ::umask(mask);
        const QString fresh = dir.filePath(QStringLiteral("nova.xlsx"));
        workbook.setFileName(fresh);
        workbook.save();
        QCOMPARE(::stat(QFile::encodeName(fresh).constData(), &info), 0);
        // The umask can only be read by setting it, hence the pair of calls above. With a mask of
        // 022 the expected mode is 0644.
        QCOMPARE(info.st_mode & 0777, 0666u & ~mask);
    }

    // The same path, ending in .pdf, serves all three formats, so the checks must go by content
    // and not by suffix.
    void completenessChecks()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("x.pdf"));
        // Has a header but lacks the end marker that the next version carries.
        writeFile(path, "%PDF-1.4\n1 0 obj\n");
        QVERIFY(!xlsx::ReplacementFile::isCompletePdf(path));
        writeFile(path, "%PDF-1.4\n1 0 obj\n%%EOF\n");
        QVERIFY(xlsx::ReplacementFile::isCompletePdf(path));
        // Starts with the signature of a zip entry, but the directory that closes an archive is
        // absent.
        writeFile(path, "PK\x03\x04 truncated");
        QVERIFY(!xlsx::ReplacementFile::isCompleteZip(path));
        QImage image(4, 4, QImage::Format_ARGB32);
        image.fill(Qt::white);
        // The format is named because the suffix would not lead to PNG.
        QVERIFY(image.save(path, "PNG"));
        QVERIFY(xlsx::ReplacementFile::isCompletePng(path));
        QFile png(path);
        // One byte less cuts into the closing chunk of the image, so even the smallest truncation
        // must be noticed.
        QVERIFY(png.resize(png.size() - 1));
        QVERIFY(!xlsx::ReplacementFile::isCompletePng(path));
    }

    // A link is followed to its final file, also when that does not exist yet: the link stays
    // and its target is written. Only regular files are replaced.
    void replacementFollowsLinksAndKeepsSpecialFiles()
    {
        QTemporaryDir dir;
        const QString link = dir.filePath(QStringLiteral("atalho.pdf"));
        const QString target = dir.filePath(QStringLiteral("alvo.pdf"));
        // The link holds a relative name, to be resolved against its own folder, and points to
        // nothing yet.
        QVERIFY(QFile::link(QStringLiteral("alvo.pdf"), link));
        {
            xlsx::ReplacementFile file(link);
            QCOMPARE(file.finalTarget(), target);
            // New content goes to the temporary path first, and commit() then puts it in place of
            // the target.
            writeFile(file.temporaryPath(), "novo");
            file.commit();
        }
        QVERIFY(QFileInfo(link).isSymLink());
        QCOMPARE(contents(target), QByteArray("novo"));
        const QString fifo = dir.filePath(QStringLiteral("fila"));
        QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        // The constructor already refuses the pipe, before anything could be written or replaced.
        QVERIFY_THROWS_EXCEPTION(xlsx::Error, xlsx::ReplacementFile{fifo});
        // System entries are included so that the pipe is listed. The three are the link, its
        // target and the pipe, which leaves no room for a temporary.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System).size(), 3);
    }

    // A signal that ends the process removes the temporaries it leaves, and still ends it.
    void signalRemovesTemporaries()
    {
        QTemporaryDir dir;
        const QString target = dir.filePath(QStringLiteral("saida.pdf"));
        // The signal must end a process, so a child takes it and the test itself survives to look
        // at the folder.
        const pid_t child = ::fork();
        if (child == 0) {
            // Called in the child only, so the signal handling of the test process stays as it
            // was.
            xlsx::PendingFiles::removeOnSignals();
            xlsx::ReplacementFile file(target);
            writeFile(file.temporaryPath(), "parcial");
            ::raise(SIGTERM);
            ::_exit(0); // not reached
        }
        int status = 0;
        // Waits for the child to be gone, since the folder may only be judged after its cleanup.
        QCOMPARE(::waitpid(child, &status, 0), child);
        // An ordinary exit, even with code 0, fails here: the process must really die from SIGTERM
        // once the temporaries are removed.
        QVERIFY(WIFSIGNALED(status));
        QCOMPARE(WTERMSIG(status), SIGTERM);
        // Neither the partial file nor the target may exist, as commit() was not reached.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
    }

    // Unlike the workbook underneath, this layer counts sheets, rows and columns from 1, as the
    // reader does.
    void automationWorkbookAsTheExportDrivesIt()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("automacao.xlsx"));
        auto excel = xlsx::automation::Application::create();
        QCOMPARE(excel->workbooks().count(), 0);
        QVERIFY_THROWS_EXCEPTION(xlsx::Error, excel->workbooks().add(-4143));
        xlsx::automation::Workbook& book =
            excel->workbooks().add(xlsx::automation::xlWBATWorksheet);
        QCOMPARE(excel->workbooks().count(), 1);
        xlsx::automation::Worksheet& sheet = book.worksheets().item(1);
        QCOMPARE(book.worksheets().count(), 1);
        QCOMPARE(sheet.columns(2).columnWidth(), xlsx::automation::standardColumnWidth);

        // Column by column, the header beside the first row, as the export goes.
        sheet.cells(1, 1).setValue(QStringLiteral("VALOR"));
        sheet.cells(2, 1).setValue(12.5);
        // Goes back to row 1 after row 2 was filled, an order the plain workbook refuses but this
        // layer has to accept.
        sheet.cells(1, 2).setValue(QStringLiteral("DATA"));
        sheet.cells(2, 2).setValue(QDateTime(QDate(2024, 1, 31), QTime(0, 0)));
        sheet.cells(3, 2).setValue(QDateTime(QDate(2024, 1, 31), QTime(8, 30)));
        // An empty text counts as no value: the cell reads as invalid before saving and is missing
        // from the file.
        sheet.cells(3, 1).setValue(QString());
        sheet.columns(2).setColumnWidth(13);
        QCOMPARE(sheet.cells(2, 1).value(), QVariant(12.5));
        QVERIFY(!sheet.cells(3, 1).value().isValid());
        // Indexes start at 1, so 0 is refused, as is a second workbook when only one is open.
        QVERIFY_THROWS_EXCEPTION(xlsx::Error, sheet.cells(0, 1));
        QVERIFY_THROWS_EXCEPTION(xlsx::Error, excel->workbooks().item(2));

        book.saveAs(path);
        excel->quit();
        // Quitting also closes the open workbook, so the references to the book and its sheet are
        // not used after it.
        QCOMPARE(excel->workbooks().count(), 0);

        const QList<ReadSheet> sheets = readXlsx(path);
        QCOMPARE(sheets.size(), 1);
        const ReadSheet& read = sheets.first();
        QCOMPARE(read.at(1, 1).value.toString(), QStringLiteral("VALOR"));
        QCOMPARE(read.at(2, 1).type, QStringLiteral("float"));
        QCOMPARE(read.at(2, 2).type, QStringLiteral("date"));
        QCOMPARE(read.at(3, 2).value.toDateTime(), QDateTime(QDate(2024, 1, 31), QTime(8, 30)));
        QVERIFY(!read.has(3, 1));
        QCOMPARE(read.widths.value(QStringLiteral("B")), 13.0 + 0.7109375);
    }
};

// Needs no display, as the tests use images but no windows. The moc file is included because the
// class with Q_OBJECT is declared in this source file.
QTEST_GUILESS_MAIN(TestXlsx)
#include "tst_xlsx.moc"
