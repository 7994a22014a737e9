/*
 * Exercises the spreadsheet and PDF exports end to end: each export writes into a temporary
 * folder, and the result is read back with readXlsx or pdftotext and compared with known rows. One
 * SQLite table and one small in-memory report, built once in initTestCase, feed the tests, while a
 * scripted dialog service records the messages and supplies the answers. The first tests drive
 * ReportExporter directly, the later ones click through the export dialog, and the last opens that
 * dialog from TF_Print_Form5. The dialog service, the report and the error list are shared, so
 * init clears the recorded state before each test. Answers have to be queued before the export
 * that asks; without one the question counts as answered Yes.
 */
#include "framework/C_Print_Form5.h"
#include "framework/ReportExporter.h"
#include "framework/U_RelatorioExportar.h"
#include "platform/app/Application.h"
#include "platform/app/Error.h"
#include "platform/app/FormatSettings.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/dialogs/ScriptedDialogService.h"
#include "platform/report/DataPipeline.h"
#include "platform/report/Report.h"
#include "platform/xlsx/Automation.h"
#include "platform/xlsx/XlsxError.h"
#include "tests/xlsx/XlsxReadBack.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <csignal>
#include <sys/resource.h>

using namespace talus;
using namespace talus::framework;
using dialogs::Answer;
using dialogs::MessageKind;
using talus::tests::ReadSheet;
using talus::tests::readXlsx;

namespace {

// The message texts are compared whole, including the space before the line break, so a change of
// wording in the exporter has to be made here too.
const QString kOverwrite =
    QStringLiteral("O Arquivo informado já existe. \r\nDeseja sobrescrever o arquivo existente?");
const QString kDone = QStringLiteral("Exportação concluída! \r\nDeseja visualizar a planilha?");
const QString kExcel2Error = QStringLiteral(
    "Erro ao Gerar Arquivo! Por favor verifique se esta instalado o programa: Office ou "
    "OpenOffice.");
const QString kExported = QStringLiteral("Relatório exportado com sucesso");

// Gives an empty array when the file cannot be opened, so a comparison with "anterior" fails for a
// deleted file just as it does for a changed one.
QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The file is closed, and so flushed, when the function returns; the export that follows finds the
// complete old content on disk. An open failure is silent and shows up only in the later
// comparison of contents.
void writeFile(const QString& path, const QByteArray& data)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(data);
}

// Needs the pdftotext program on the path. The "-" argument sends the text to standard output. If
// the program is absent the result is empty, and the caller's search for a text fails.
QString pdfText(const QString& path)
{
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
    pdftotext.waitForFinished(30000);
    return QString::fromUtf8(pdftotext.readAllStandardOutput());
}

// Writes beyond a few kilobytes fail with EFBIG, as on a full disk, while the object lives.
class FullDisk
{
public:
    FullDisk()
    {
        // The default action of SIGXFSZ ends the process. Ignored, it lets the write call return
        // an error, which is what the exporter has to handle. The signal stays ignored after the
        // object is gone.
        std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &m_saved);
        // Copying the saved limits leaves the hard limit alone, and only the soft limit is
        // lowered. An ordinary process may raise its soft limit again up to the hard one, so the
        // destructor can restore it.
        rlimit limit = m_saved;
        // The limit is in bytes and applies to each file the process writes. A test needs output
        // larger than 2048 bytes to fail, while the 8 bytes of "anterior" would still fit.
        limit.rlim_cur = 2048;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    // The limit covers the whole process, so the object should live only around the export under
    // test; files written later would fail as well.
    ~FullDisk() { setrlimit(RLIMIT_FSIZE, &m_saved); }

private:
    // Limits as they were before the constructor lowered them.
    rlimit m_saved{};
};

// The detail band is bound to HISTORICO, which has to match the column name of the pipeline made
// in initTestCase. The title text and the rows are what the PDF tests search for.
constexpr char kLayout[] = R"json({"name": "rptExportado", "documentName": "Exportado",
  "title": {"height": 12, "elements": [{"type": "label", "x": 0, "y": 0, "width": 150,
    "height": 8, "text": "Fluxo de Caixa Exportado", "font": {"size": 12}}]},
  "detail": {"height": 6, "elements": [{"type": "dbText", "x": 0, "y": 0, "width": 80,
    "height": 5, "field": "HISTORICO"}]}})json";

} // namespace

// Qt Test runs the private slots in the order they are declared, and a slot with a matching _data
// function once per row of its table. The other members are helpers and shared state.
class TestPrintFormExport : public QObject
{
    Q_OBJECT
private:
    // Declared first and therefore destroyed last, after the database whose file it holds.
    QTemporaryDir m_dbDir;
    std::unique_ptr<db::Database> m_database;
    std::unique_ptr<app::Application> m_application;
    // Not owned: initTestCase hands the service itself to dialogs::setService and keeps this
    // pointer to queue answers and read messages.
    dialogs::ScriptedDialogService* m_dialogs = nullptr;
    // Exceptions that reach the application's handler, for instance from a button click in the
    // dialog, where the test cannot catch them itself.
    QStringList m_errors;
    // The report is given a plain pointer to this pipeline. Being declared before m_report, it is
    // destroyed after it.
    std::unique_ptr<report::MemoryPipeline> m_rows;
    std::unique_ptr<report::Report> m_report;

    // The rows of every type the exports tell apart; the calculated column is of a numeric
    // type other than double or integer (as BCD and currency fields are).
    std::unique_ptr<db::Query> movimentos(const QString& where = {})
    {
        // The where text is placed between the table name and the order by clause, so callers pass
        // a complete clause, such as " where codigo = 2". The fixed order makes row numbers
        // predictable: the record with codigo 1 lands in sheet row 2, below the header.
        auto query = std::make_unique<db::Query>();
        query->sql() << QStringLiteral("select codigo, valor, data, momento, historico, saldo,")
                     << QStringLiteral(" vencimento, valor_texto, data_texto from movimento")
                     << where << QStringLiteral(" order by codigo");
        query->open();
        // Added after open as the tenth field, behind the nine selected ones, with 12.5 as its
        // value. It therefore shows up in sheet column 10.
        query->appendField(QStringLiteral("valor_bcd"), QMetaType::Float,
                           QVariant::fromValue(12.5f));
        return query;
    }

    // Each attempt to start a program, in order, with its arguments. No program is really started.
    QList<QPair<QString, QStringList>> launches;
    // Names of the programs the scripted starter claims to have started; for others it reports
    // failure, which makes the launcher go on to its next candidate.
    QStringList startable;
    // Has to be called before an export whose question may be answered Yes, or the launcher would
    // try real programs. The starter refers to this object's lists, so changes to startable made
    // after the call still take effect.
    void scriptLauncher(ReportExporter& exporter)
    {
        launches.clear();
        exporter.launcher().setStarter([this](const QString& program, const QStringList& args) {
            launches.append({program, args});
            return startable.contains(program);
        });
    }

    // The texts in the order shown. Comparing the whole list also proves that no further message
    // appeared.
    QStringList messageTexts() const
    {
        QStringList texts;
        for (const auto& message : m_dialogs->messages())
            texts << message.text;
        return texts;
    }

private slots:
    void initTestCase()
    {
        // The conversions depend on these two settings: "12,5" counts as a number and "15/03/2024"
        // as a date only with a decimal comma and day first. Fixing them keeps the results
        // independent of the machine's locale.
        app::FormatSettings::current().setShortDateFormat(QStringLiteral("dd/MM/yyyy"));
        app::FormatSettings::current().setDecimalSeparator(u',');
        // Creates an empty file, which SQLite accepts as an empty database.
        QFile file(m_dbDir.filePath(u"t.db"_qs));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        m_database = std::make_unique<db::Database>(QStringLiteral("Data_Base"));
        m_database->setLoadsErpExtension(false);
        m_database->params().setValue(QStringLiteral("SERVER NAME"), m_dbDir.filePath(u"t.db"_qs));
        m_database->open();
        db::Query make;
        // The three records cover the cases: 1 has texts that look like a number and a date, 2 has
        // a negative number, a midnight time and a text that is no number, and 3 is null except
        // for its code and value.
        for (const char* statement :
             {"create table movimento (codigo integer, valor real, data date, momento datetime,"
              " historico text, saldo real, vencimento date, valor_texto text, data_texto text)",
              "insert into movimento values (1, 1234.5, '2024-03-15', '2024-03-15 08:30:00',"
              " 'Tarifa bancária', null, null, '12,5', '15/03/2024')",
              "insert into movimento values (2, -10.25, '2024-03-16', '2024-03-16 00:00:00',"
              " 'Depósito', 100, '2024-04-01', 'abc', '')",
              "insert into movimento values (3, 3, null, null, null, null, null, null, null)"}) {
            make.sql() = QStringList{QString::fromUtf8(statement)};
            make.execSQL();
        }
        m_application = std::make_unique<app::Application>();
        // Collects errors instead of letting the application show them, so that a test can require
        // the list to be empty.
        m_application->setOnException(
            m_application.get(),
            [this](QObject*, const std::exception& e) { m_errors << QString::fromUtf8(e.what()); });
        auto scripted = std::make_unique<dialogs::ScriptedDialogService>();
        // Taken before the move below, after which the unique_ptr is empty.
        m_dialogs = scripted.get();
        dialogs::setService(std::move(scripted));

        // These rows are separate from the table: the PDF tests print them, while the spreadsheet
        // tests read movimento.
        m_rows = std::make_unique<report::MemoryPipeline>(QStringLiteral("Movimentos"),
                                                          QStringList{QStringLiteral("HISTORICO")});
        for (const char* text : {"Recebimento de duplicata", "Tarifa bancária"})
            m_rows->appendRow({QString::fromUtf8(text)});
        m_report = report::Report::fromJson(QByteArray(kLayout), QStringLiteral("exportado"));
        m_report->setPipeline(m_rows.get());
    }
    void cleanupTestCase()
    {
        // m_dialogs must not be used after this, because the service it points to is being
        // replaced.
        dialogs::setService(nullptr);
        m_application.reset();
        m_database.reset();
    }
    void init()
    {
        // Messages, errors and startable programs left by one test would otherwise be counted in
        // the next. The list of launches is not cleared here but in scriptLauncher.
        m_errors.clear();
        m_dialogs->clear();
        startable.clear();
    }

    // exportar_excel2 ----------------------------------------------------------------------

    void excel2WritesCellsByFieldType()
    {
        // Checks the cell type as well as the value, since a number or date stored as text would
        // look right but could not be calculated with.
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("movimentos.xlsx"));
        auto query = movimentos();
        ReportExporter exporter;
        scriptLauncher(exporter);
        m_dialogs->queueAnswer(Answer::No);
        exporter.exportarExcel2(*query, path);

        QCOMPARE(m_dialogs->messages().size(), 1);
        QCOMPARE(m_dialogs->messages()[0].kind, MessageKind::Question);
        QCOMPARE(m_dialogs->messages()[0].title, QStringLiteral(".:: Processo Concluído ::."));
        QCOMPARE(m_dialogs->messages()[0].text, kDone);
        // The answer No must end the export without trying a single program.
        QVERIFY(launches.isEmpty());

        const QList<ReadSheet> sheets = readXlsx(path);
        QCOMPARE(sheets.size(), 2);
        QCOMPARE(sheets[0].name, QStringLiteral("Relatório"));
        // A workbook from this export has a second sheet, left empty, behind the report.
        QVERIFY(sheets[1].cells.isEmpty());
        const ReadSheet& sheet = sheets[0];
        const QStringList header = {
            u"codigo"_qs, u"valor"_qs,      u"data"_qs,        u"momento"_qs,    u"historico"_qs,
            u"saldo"_qs,  u"vencimento"_qs, u"valor_texto"_qs, u"data_texto"_qs, u"valor_bcd"_qs};
        for (int c = 0; c < header.size(); ++c)
            QCOMPARE(sheet.at(1, c + 1).value.toString(), header[c]);

        struct Expected
        {
            int row, column;
            const char* type;
            QVariant value;
        };
        // Day zero of the spreadsheet date count. A null date is written as the number 0 with a
        // date format and so reads back as this day.
        const QDateTime zero(QDate(1899, 12, 30), QTime(0, 0));
        // Columns follow the select list. For example, {3, 6} is saldo of the record with codigo
        // 2: the real 100 has no fraction and reads back as an integer, whereas -10.25 in {3, 2}
        // stays a float.
        const Expected expected[] = {
            {2, 1, "int", qint64(1)},
            {2, 2, "float", 1234.5},
            {2, 3, "date", QDateTime(QDate(2024, 3, 15), QTime(0, 0))},
            {2, 4, "date", QDateTime(QDate(2024, 3, 15), QTime(8, 30))},
            {2, 5, "str", u"Tarifa bancária"_qs},
            {2, 6, "int", qint64(0)}, // a null number is 0
            {2, 7, "date", zero},     // a null date is 0 too
            {2, 8, "str", u"12,5"_qs},
            {2, 9, "str", u"15/03/2024"_qs},
            {2, 10, "str", u"12,5"_qs}, // the other numeric type, as its text
            {3, 2, "float", -10.25},
            {3, 6, "int", qint64(100)},
            {4, 3, "date", zero},
        };
        // The where text names the failing cell, because the line number alone would be the same
        // for the whole table.
        for (const Expected& e : expected) {
            const QByteArray where = QByteArray::number(e.row) + "," + QByteArray::number(e.column);
            QVERIFY2(sheet.has(e.row, e.column), where.constData());
            QVERIFY2(sheet.at(e.row, e.column).type == QString::fromLatin1(e.type),
                     (where + " " + sheet.at(e.row, e.column).type.toUtf8()).constData());
            QCOMPARE(sheet.at(e.row, e.column).value, e.value);
        }
        QVERIFY(!sheet.has(4, 5)); // a null text is an empty cell
        // Three records fill rows 2 to 4, so row 5 has to be empty.
        QVERIFY(!sheet.has(5, 1));
        // The export walks the caller's own query and leaves it after the last record.
        QVERIFY(query->eof());
    }

    void excel2KeepsTheWorkbookBetweenExports()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("duas.xlsx"));
        auto query = movimentos();
        // The same exporter serves both exports, because the workbook lives in it. Each export
        // adds a sheet and puts the new report first: two sheets after the first run, three after
        // the second.
        ReportExporter exporter;
        scriptLauncher(exporter);
        m_dialogs->queueAnswer(Answer::No);
        exporter.exportarExcel2(*query, path);
        QCOMPARE(readXlsx(path).size(), 2);
        m_dialogs->queueAnswer(Answer::No);
        auto fewer = movimentos(QStringLiteral(" where codigo = 2"));
        exporter.exportarExcel2(*fewer, path); // no question about the existing file
        const QList<ReadSheet> sheets = readXlsx(path);
        QCOMPARE(sheets.size(), 3);
        QCOMPARE(sheets[0].name, QStringLiteral("Relatório"));
        // The second query returns only the record with codigo 2, which therefore stands in row 2
        // directly below the header.
        QCOMPARE(sheets[0].at(2, 1).value.toLongLong(), 2);
        QVERIFY(!sheets[0].has(3, 1)); // the first export's rows are gone
        QCOMPARE(messageTexts(), (QStringList{kDone, kDone}));
    }

    // SQLite hands computed dates (the report's period) over as ISO text: still dates.
    void excel2WritesIsoTextDatesAsDates()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("datas.xlsx"));
        db::Query query;
        // Only a complete and valid ISO date is converted. 31 February does not exist, 31/01/2026
        // is in the local format, and the last text goes on after the date, so these three stay
        // text.
        query.sql() << QStringLiteral(
                           "select '2026-01-31' as dia, '2026-01-31 10:15:00' as momento,")
                    << QStringLiteral(" '2026-02-31' as impossivel, '31/01/2026' as local,")
                    << QStringLiteral(" '2026-01-31 e mais' as texto");
        query.open();
        ReportExporter exporter;
        m_dialogs->queueAnswer(Answer::No);
        exporter.exportarExcel2(query, path);
        const ReadSheet sheet = readXlsx(path).first();
        QCOMPARE(sheet.at(2, 1).type, QStringLiteral("date"));
        QCOMPARE(sheet.at(2, 1).value, QVariant(QDateTime(QDate(2026, 1, 31), QTime(0, 0))));
        // The cell format follows the text: a date alone gets no time part, a date with a time
        // shows both.
        QCOMPARE(sheet.at(2, 1).format, QStringLiteral("dd/mm/yyyy"));
        QCOMPARE(sheet.at(2, 2).type, QStringLiteral("date"));
        QCOMPARE(sheet.at(2, 2).value, QVariant(QDateTime(QDate(2026, 1, 31), QTime(10, 15))));
        QCOMPARE(sheet.at(2, 2).format, QStringLiteral("dd/mm/yyyy hh:mm:ss"));
        for (int column : {3, 4, 5})
            QCOMPARE(sheet.at(2, column).type, QStringLiteral("str"));
        QCOMPARE(sheet.at(2, 3).value.toString(), QStringLiteral("2026-02-31"));
    }

    void excel2EmptyDatasetWritesTheHeader()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("vazia.xlsx"));
        auto query = movimentos(QStringLiteral(" where codigo < 0"));
        ReportExporter exporter;
        m_dialogs->queueAnswer(Answer::No);
        exporter.exportarExcel2(*query, path);
        const ReadSheet sheet = readXlsx(path).first();
        // Ten cells are the ten field names and nothing else. exportarExcel differs here: without
        // a record it writes no header either.
        QCOMPARE(sheet.cells.size(), 10);
        QCOMPARE(sheet.at(1, 1).value.toString(), QStringLiteral("codigo"));
        QCOMPARE(messageTexts(), QStringList{kDone});
    }

    void excel2OpensTheSpreadsheetOnYes_data()
    {
        // tried is the expected order of attempts. The launcher stops at the first program that
        // starts, so "libreoffice" alone in startable gives two attempts, localc and then
        // libreoffice.
        QTest::addColumn<QStringList>("startable");
        QTest::addColumn<QStringList>("tried");
        QTest::addColumn<bool>("warned");
        QTest::newRow("LibreOffice Calc")
            << QStringList{u"localc"_qs} << QStringList{u"localc"_qs} << false;
        QTest::newRow("LibreOffice without localc")
            << QStringList{u"libreoffice"_qs} << QStringList{u"localc"_qs, u"libreoffice"_qs}
            << false;
        QTest::newRow("desktop default")
            << QStringList{u"xdg-open"_qs}
            << QStringList{u"localc"_qs, u"libreoffice"_qs, u"xdg-open"_qs} << false;
        QTest::newRow("nothing starts")
            << QStringList() << QStringList{u"localc"_qs, u"libreoffice"_qs, u"xdg-open"_qs}
            << true;
    }

    void excel2OpensTheSpreadsheetOnYes()
    {
        QFETCH(QStringList, startable);
        QFETCH(QStringList, tried);
        QFETCH(bool, warned);
        QTemporaryDir dir;
        // A relative name whose text could pass for an option reaches the program absolute.
        const QString oldDir = QDir::currentPath();
        // The current folder belongs to the whole process, so it is changed only around the
        // export.
        QDir::setCurrent(dir.path());
        const QString name = QStringLiteral("-abrir.xlsx");
        auto query = movimentos();
        ReportExporter exporter;
        scriptLauncher(exporter);
        // The fetched variable hides the member of the same name, and the starter reads the
        // member.
        this->startable = startable;
        exporter.exportarExcel2(*query, name); // the question is answered Yes
        // Put back before the first check: a failing QCOMPARE returns at once and would leave the
        // later tests in a folder that is about to be deleted.
        QDir::setCurrent(oldDir);

        QStringList programs;
        for (const auto& [program, args] : launches) {
            programs << program;
            // The file has to be the last argument for each program and absolute, so that the
            // leading "-" cannot be read as an option.
            QCOMPARE(args.last(), dir.filePath(name));
        }
        QCOMPARE(programs, tried);
        // The first candidate, localc, gets the file and nothing else. For later candidates only
        // the last argument is checked.
        QCOMPARE(launches.first().second.size(), 1);
        // The first message is the question whether to open the spreadsheet; a warning follows
        // only when no program could be started.
        QCOMPARE(m_dialogs->messages().size(), warned ? 2 : 1);
        if (warned) {
            const auto& warning = m_dialogs->messages().last();
            QCOMPARE(warning.kind, MessageKind::Warning);
            QCOMPARE(warning.title, QStringLiteral(".:: Advertência ::."));
            QCOMPARE(warning.text,
                     QStringLiteral("Não foi possível iniciar o Microsoft Excel ou o OpenOffice."
                                    "\r\nVerifique se algum destes softwares estão instalado!"));
        }
    }

    void excel2FailureShowsItsBoxAndKeepsTheFile_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<bool>("fullDisk");
        // One row fails because the target folder does not exist, the other while the data is
        // being written over an existing file.
        QTest::newRow("missing folder") << QStringLiteral("falta/x.xlsx") << false;
        QTest::newRow("full disk") << QStringLiteral("existente.xlsx") << true;
    }

    void excel2FailureShowsItsBoxAndKeepsTheFile()
    {
        QFETCH(QString, target);
        QFETCH(bool, fullDisk);
        QTemporaryDir dir;
        // Written before the limit is lowered, and present in both rows so that the same checks
        // apply to them.
        writeFile(dir.filePath(QStringLiteral("existente.xlsx")), "anterior");
        auto query = movimentos();
        ReportExporter exporter;
        {
            // The pointer makes the limit optional, and the block lifts it before the later
            // export, which has to succeed.
            std::unique_ptr<FullDisk> full;
            if (fullDisk)
                full = std::make_unique<FullDisk>();
            exporter.exportarExcel2(*query, dir.filePath(target));
        }
        // A single message means that the question about opening the file was not asked. The error
        // itself does not leave exportarExcel2 here; the user sees a box instead.
        QCOMPARE(m_dialogs->messages().size(), 1);
        QCOMPARE(m_dialogs->messages()[0].kind, MessageKind::Information);
        QCOMPARE(m_dialogs->messages()[0].text, kExcel2Error);
        QCOMPARE(contents(dir.filePath(QStringLiteral("existente.xlsx"))), "anterior");
        // Hidden files are listed too, so a temporary file left behind by the failed export would
        // be noticed.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
                 QStringList{QStringLiteral("existente.xlsx")});
        // The component is still usable.
        m_dialogs->queueAnswer(Answer::No);
        exporter.exportarExcel2(*query, dir.filePath(QStringLiteral("depois.xlsx")));
        QCOMPARE(readXlsx(dir.filePath(QStringLiteral("depois.xlsx"))).first().name,
                 QStringLiteral("Relatório"));
    }

    // exportar_excel -----------------------------------------------------------------------

    void excelConvertsTextsAndWidensColumns()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("automacao.xlsx"));
        auto query = movimentos();
        ReportExporter exporter;
        // Stands for the window whose cursor the export may change while it works; it has to show
        // the arrow again afterwards.
        QWidget holder;
        exporter.exportarExcel(*query, path, 0, &holder);
        QCOMPARE(messageTexts(), QStringList{kExported});
        QCOMPARE(holder.cursor().shape(), Qt::ArrowCursor);

        const QList<ReadSheet> sheets = readXlsx(path);
        // Unlike exportarExcel2, this export leaves no second, empty sheet.
        QCOMPARE(sheets.size(), 1);
        const ReadSheet& sheet = sheets[0];
        QCOMPARE(sheet.at(1, 10).value.toString(), QStringLiteral("valor_bcd"));
        struct Expected
        {
            int row, column;
            const char* type;
            QVariant value;
        };
        // The difference from exportarExcel2 is in columns 8 to 10: texts that read as a number or
        // date in the local format become one, so "12,5" is stored as 12.5, while "abc" remains
        // text.
        const Expected expected[] = {
            {2, 1, "int", qint64(1)},
            {2, 2, "float", 1234.5},
            {2, 3, "date", QDateTime(QDate(2024, 3, 15), QTime(0, 0))},
            {2, 4, "date", QDateTime(QDate(2024, 3, 15), QTime(8, 30))},
            {2, 5, "str", u"Tarifa bancária"_qs},
            {2, 8, "float", 12.5}, // text in the locale's number format
            {2, 9, "date", QDateTime(QDate(2024, 3, 15), QTime(0, 0))}, // and in its date format
            {2, 10, "float", 12.5},
            {3, 4, "date", QDateTime(QDate(2024, 3, 16), QTime(0, 0))},
            {3, 8, "str", u"abc"_qs},
        };
        for (const Expected& e : expected) {
            const QByteArray where = QByteArray::number(e.row) + "," + QByteArray::number(e.column);
            QVERIFY2(sheet.has(e.row, e.column), where.constData());
            QVERIFY2(sheet.at(e.row, e.column).type == QString::fromLatin1(e.type),
                     (where + " " + sheet.at(e.row, e.column).type.toUtf8()).constData());
            QCOMPARE(sheet.at(e.row, e.column).value, e.value);
        }
        QVERIFY(!sheet.has(2, 6)); // null: an empty cell
        QVERIFY(!sheet.has(3, 9));
        // Header length + 3, values + 10; null values do not widen, short ones fit.
        const auto width = [&](const char* column) {
            // Columns without a stored width count as 8.43, the usual default width of a
            // spreadsheet column.
            return sheet.widths.value(QString::fromLatin1(column), 8.43);
        };
        // "Tarifa bancária" has 15 characters, which gives 25; the stored width is about one more.
        // The shorter "Depósito" in the next row does not narrow the column again.
        QCOMPARE(qRound(width("E")), 25 + 1);                 // "Tarifa bancária" + 10, padded
        QCOMPARE(qRound(width("D")), 29 + 1);                 // "15/03/2024 08:30:00" + 10
        // The 11 characters of the header give 14, and the 4 of "12,5" fit in that, so the value
        // adds nothing.
        QCOMPARE(qRound(width("H")), 11 + 3 + 1);             // "valor_texto" + 3
        // Both "saldo" with 5 characters and the value 100 with 3 fit the default width, so
        // neither the 3 nor the 10 is added.
        QVERIFY(!sheet.widths.contains(QStringLiteral("F"))); // "saldo": nothing widens it
    }

    void excelColumnCount_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("written");
        // Zero stands for all fields, the nine selected ones and the calculated one.
        QTest::newRow("0 exports every field") << 0 << 10;
        QTest::newRow("3 exports the first three") << 3 << 3;
    }

    void excelColumnCount()
    {
        QFETCH(int, count);
        QFETCH(int, written);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("colunas.xlsx"));
        auto query = movimentos();
        ReportExporter().exportarExcel(*query, path, count);
        const ReadSheet sheet = readXlsx(path).first();
        int headers = 0;
        // Counts header cells from the left up to the first gap.
        while (sheet.has(1, headers + 1))
            ++headers;
        QCOMPARE(headers, written);
        // The data rows have to stop at the same column as the header.
        QVERIFY(!sheet.has(2, written + 1));
        QVERIFY(sheet.has(4, 1)); // every row
    }

    void excelEmptyDatasetAndBadCounts()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("vazia.xlsx"));
        auto empty = movimentos(QStringLiteral(" where codigo < 0"));
        ReportExporter exporter;
        exporter.exportarExcel(*empty, path, 0);
        const QList<ReadSheet> sheets = readXlsx(path);
        QCOMPARE(sheets.size(), 1);
        QVERIFY(sheets[0].cells.isEmpty()); // no header without a record
        QCOMPARE(messageTexts(), QStringList{kExported});

        // The first export's success message has to go, or the check for no messages at the end
        // would fail.
        m_dialogs->clear();
        auto query = movimentos();
        const QString other = dir.filePath(QStringLiteral("outra.xlsx"));
        // The dataset has ten fields, so 11 is just past the end. Both bad counts have to be
        // refused before a file is created or a message is shown.
        QVERIFY_THROWS_EXCEPTION(std::exception, exporter.exportarExcel(*query, other, 11));
        QVERIFY_THROWS_EXCEPTION(std::exception, exporter.exportarExcel(*query, other, -1));
        QVERIFY(!QFile::exists(other));
        QVERIFY(m_dialogs->messages().isEmpty());
    }

    void excelFailureRestoresTheCursorAndKeepsTheFile()
    {
        QTemporaryDir dir;
        auto query = movimentos();
        ReportExporter exporter;
        QWidget holder;
        // Here the error reaches the caller, whereas exportarExcel2 turns the same missing folder
        // into a message box. The cursor has to be restored on this path as well.
        QVERIFY_THROWS_EXCEPTION(
            xlsx::Error, exporter.exportarExcel(
                             *query, dir.filePath(QStringLiteral("falta/x.xlsx")), 0, &holder));
        QCOMPARE(holder.cursor().shape(), Qt::ArrowCursor);
        // An automation server that cannot start: the error goes on, nothing is said.
        exporter.setAutomationFactory([]() -> std::unique_ptr<xlsx::automation::Application> {
            throw xlsx::Error(QStringLiteral("servidor de automação indisponível"));
        });
        QVERIFY_THROWS_EXCEPTION(
            xlsx::Error,
            exporter.exportarExcel(*query, dir.filePath(QStringLiteral("y.xlsx")), 0, &holder));
        QCOMPARE(holder.cursor().shape(), Qt::ArrowCursor);
        QVERIFY(m_dialogs->messages().isEmpty());
    }

    // Overwrite question, for both exports that ask it ------------------------------------

    void overwriteQuestion_data()
    {
        QTest::addColumn<bool>("pdf");
        QTest::addColumn<bool>("yes");
        QTest::newRow("spreadsheet, No") << false << false;
        QTest::newRow("spreadsheet, Yes") << false << true;
        QTest::newRow("PDF, No") << true << false;
        QTest::newRow("PDF, Yes") << true << true;
    }

    void overwriteQuestion()
    {
        QFETCH(bool, pdf);
        QFETCH(bool, yes);
        QTemporaryDir dir;
        // No extension, so the same name serves both formats and the export has to write to
        // exactly the path it is given.
        const QString path = dir.filePath(QStringLiteral("existente"));
        writeFile(path, "anterior");
        auto query = movimentos();
        ReportExporter exporter;
        m_dialogs->queueAnswer(yes ? Answer::Yes : Answer::No);
        if (pdf)
            exporter.exportarPdf(*m_report, path);
        else
            exporter.exportarExcel(*query, path, 0);
        // Read by index because the answer Yes leads to a second message, the one about success.
        QCOMPARE(m_dialogs->messages()[0].kind, MessageKind::Warning);
        QCOMPARE(m_dialogs->messages()[0].buttons, dialogs::Buttons::YesNo);
        QCOMPARE(m_dialogs->messages()[0].text, kOverwrite);
        if (!yes) {
            QCOMPARE(m_dialogs->messages().size(), 1);
            QCOMPARE(contents(path), "anterior");
        } else {
            QCOMPARE(messageTexts(), (QStringList{kOverwrite, kExported}));
            // The first bytes tell the formats apart: a PDF starts with "%PDF-", and an xlsx file
            // is a ZIP archive, which starts with "PK".
            QVERIFY(contents(path).startsWith(pdf ? "%PDF-" : "PK"));
        }
    }

    // exportar_pdf -------------------------------------------------------------------------

    void pdfWritesTheReportAndKeepsTheDevice()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("relatorio.pdf"));
        // The report is shared with other tests, so it is set to a different device first; the
        // check below then proves that this export made the change.
        m_report->setDeviceType(QStringLiteral("Screen"));
        ReportExporter().exportarPdf(*m_report, path);
        QCOMPARE(messageTexts(), QStringList{kExported});
        const QString text = pdfText(path);
        QVERIFY2(text.contains(QStringLiteral("Fluxo de Caixa Exportado")), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("Tarifa bancária")));
        // The export leaves its settings on the report instead of putting "Screen" back, so later
        // printing of the same object starts from the PDF device and this file name.
        QCOMPARE(m_report->deviceType(), QStringLiteral("PDFFile"));
        QCOMPARE(m_report->outputFileName(), path);
        QVERIFY(!m_report->showPrintDialog());
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
                 QStringList{QStringLiteral("relatorio.pdf")});
    }

    void pdfFailureSaysNoSuccess()
    {
        QTemporaryDir dir;
        // The folder does not exist, so there is no file to ask about and the error comes without
        // a message.
        const QString path = dir.filePath(QStringLiteral("falta/relatorio.pdf"));
        QVERIFY_THROWS_EXCEPTION(std::exception, ReportExporter().exportarPdf(*m_report, path));
        QVERIFY(m_dialogs->messages().isEmpty());

        const QString existing = dir.filePath(QStringLiteral("cheio.pdf"));
        writeFile(existing, "anterior");
        {
            // Only the export runs under the limit. The question about overwriting comes first,
            // and the write fails after the answer.
            FullDisk full;
            QVERIFY_THROWS_EXCEPTION(std::exception,
                                     ReportExporter().exportarPdf(*m_report, existing));
        }
        // Agreeing to overwrite must not cost the user the old file when the new one cannot be
        // completed.
        QCOMPARE(contents(existing), "anterior");
        QCOMPARE(messageTexts(), QStringList{kOverwrite}); // answered Yes; no success
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
                 QStringList{QStringLiteral("cheio.pdf")});
    }

    // Unattended exports (the batch tool) -----------------------------------------------------

    // A row per file an unattended export cannot write: it asks nothing, shows no box, raises
    // an error that names the file, and the file that was there stays as it was.
    void unattendedFailureRaisesAndAsksNothing_data()
    {
        QTest::addColumn<bool>("pdf");
        QTest::addColumn<QString>("target");
        QTest::addColumn<bool>("fullDisk");
        // Both formats go through the same two failures. For the spreadsheet it is exportarExcel2
        // that runs, the export that shows a box when attended.
        QTest::newRow("xlsx, missing folder") << false << QStringLiteral("falta/x.xlsx") << false;
        QTest::newRow("xlsx, full disk") << false << QStringLiteral("existente") << true;
        QTest::newRow("pdf, missing folder") << true << QStringLiteral("falta/x.pdf") << false;
        QTest::newRow("pdf, full disk") << true << QStringLiteral("existente") << true;
    }

    void unattendedFailureRaisesAndAsksNothing()
    {
        QFETCH(bool, pdf);
        QFETCH(QString, target);
        QFETCH(bool, fullDisk);
        QTemporaryDir dir;
        const QString existing = dir.filePath(QStringLiteral("existente"));
        writeFile(existing, "anterior");
        const QString path = dir.filePath(target);
        auto query = movimentos();
        ReportExporter exporter;
        exporter.setUnattended(true);
        QString message;
        // Leaving the try block by an exception destroys the FullDisk object before the handler
        // runs, so the limit is already lifted when the checks begin. An exception of another type
        // is not caught and fails the test.
        try {
            std::unique_ptr<FullDisk> full;
            if (fullDisk)
                full = std::make_unique<FullDisk>();
            if (pdf)
                exporter.exportarPdf(*m_report, path);
            else
                exporter.exportarExcel2(*query, path);
        } catch (const app::Error& e) {
            message = e.message();
        }
        // Without an exception the message stays empty, so this check also fails when the export
        // wrongly reports success.
        QVERIFY2(message.contains(path), qPrintable(message));
        QVERIFY(m_dialogs->messages().isEmpty());
        QCOMPARE(contents(existing), "anterior");
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
                 QStringList{QStringLiteral("existente")});
    }

    void unattendedExportReplacesWithoutAsking()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("movimentos.xlsx"));
        writeFile(path, "anterior");
        auto query = movimentos();
        ReportExporter exporter;
        exporter.setUnattended(true);
        exporter.exportarExcel2(*query, path);
        // The same exporter writes the PDF next to the spreadsheet, so the silence is checked for
        // both kinds of file.
        exporter.exportarPdf(*m_report, dir.filePath(QStringLiteral("movimentos.xlsx.pdf")));
        QCOMPARE(readXlsx(path).first().name, QStringLiteral("Relatório"));
        // No question and no notice: an unattended caller reports once all its files are in.
        QCOMPARE(messageTexts(), QStringList());
    }

    // The export dialog --------------------------------------------------------------------

    void dialogOpensWithExcelAndAnEmptyPath()
    {
        // Kept on the heap so that it can be destroyed in the middle of the test and the global
        // pointer checked afterwards.
        auto dialog = std::make_unique<TF_RelatorioExportar>();
        dialog->show();
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Exportar"));
        auto* format = dialog->findChild<QComboBox*>(QStringLiteral("cxComboFormaExportar"));
        QCOMPARE(format->currentText(), QStringLiteral("Excel"));
        QCOMPARE(format->count(), 2);
        QCOMPARE(format->itemText(1), QStringLiteral("PDF"));
        QVERIFY(dialog->findChild<QLineEdit*>(QStringLiteral("caminho"))->text().isEmpty());
        auto* salvar = dialog->findChild<QToolButton*>(QStringLiteral("B_Localiza"));
        QCOMPARE(salvar->text(), QStringLiteral("&Salvar"));
        QCOMPARE(salvar->toolTip(), QStringLiteral("Salvar"));
        for (const char* hidden : {"b_detalhe", "b_imprime", "b_grafico"})
            QVERIFY(!dialog->findChild<QToolButton*>(QString::fromLatin1(hidden))->isVisible());
        QVERIFY(dialog->findChild<QToolButton*>(QStringLiteral("B_Sair"))->isVisible());
        QVERIFY(dialog->exportInstance());
        // Creating the dialog also creates a form that does the exporting. The global
        // F_Print_Form5 points to it, though it is not shown, and becomes null again once the
        // dialog is gone.
        QCOMPARE(F_Print_Form5, dialog->exportInstance());
        QVERIFY(!dialog->exportInstance()->isVisible());
        dialog.reset();
        QVERIFY(!F_Print_Form5);
    }

    void dialogSaveWithoutPathSaysSo()
    {
        QTemporaryDir dir;
        auto query = movimentos();
        TF_RelatorioExportar dialog;
        dialog.Q_Registro = query.get();
        dialog.ppRelatorio = m_report.get();
        dialog.show();
        dialog.activateWindow();
        // hasFocus is true only in the active window, so the focus check at the end needs this
        // wait.
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        dialog.findChild<QToolButton*>(QStringLiteral("B_Localiza"))->click();
        QCOMPARE(m_dialogs->messages().size(), 1);
        QCOMPARE(m_dialogs->messages()[0].kind, MessageKind::Information);
        QCOMPARE(m_dialogs->messages()[0].text,
                 QStringLiteral(
                     "Não foi informado o caminho para salvar o arquivo. Por favor, verifique!"));
        // Focus can arrive through the event loop after the message is closed, hence the repeated
        // check.
        QTRY_VERIFY(dialog.findChild<QLineEdit*>(QStringLiteral("caminho"))->hasFocus());
    }

    void dialogSavesUnderTheNameTheFormatGives_data()
    {
        QTest::addColumn<int>("format");
        QTest::addColumn<QString>("typed");      // into the path field
        QTest::addColumn<QString>("fromDialog"); // into the save dialog instead, when set
        QTest::addColumn<QString>("written");
        // PDF always appends ".pdf", even to a name that has it. The save dialog supplies ".xlsx"
        // whatever the format, so "rel" becomes "rel.xlsx" and then "rel.xlsx.pdf". A typed name
        // for Excel is used unchanged.
        QTest::newRow("PDF, no extension") << 1 << u"rel"_qs << QString() << u"rel.pdf"_qs;
        QTest::newRow("PDF, ending in .pdf")
            << 1 << u"rel.pdf"_qs << QString() << u"rel.pdf.pdf"_qs;
        QTest::newRow("PDF, from the save dialog")
            << 1 << QString() << u"rel"_qs << u"rel.xlsx.pdf"_qs;
        QTest::newRow("Excel, no extension") << 0 << u"planilha"_qs << QString() << u"planilha"_qs;
        QTest::newRow("Excel, from the save dialog")
            << 0 << QString() << u"planilha"_qs << u"planilha.xlsx"_qs;
    }

    void dialogSavesUnderTheNameTheFormatGives()
    {
        QFETCH(int, format);
        QFETCH(QString, typed);
        QFETCH(QString, fromDialog);
        QFETCH(QString, written);
        QTemporaryDir dir;
        auto query = movimentos();
        TF_RelatorioExportar dialog;
        dialog.Q_Registro = query.get();
        dialog.ppRelatorio = m_report.get();
        dialog.show();
        // Chosen before the save dialog opens, so that the suffix check below covers the PDF
        // format too.
        dialog.findChild<QComboBox*>(QStringLiteral("cxComboFormaExportar"))
            ->setCurrentIndex(format);
        auto* path = dialog.findChild<QLineEdit*>(QStringLiteral("caminho"));
        if (fromDialog.isEmpty()) {
            path->setText(dir.filePath(typed));
        } else {
            m_dialogs->queueSaveFileName(dir.filePath(fromDialog));
            dialog.findChild<QToolButton*>(QStringLiteral("b_arquivo"))->click();
            QCOMPARE(m_dialogs->lastSaveSuffix(), QStringLiteral("xlsx"));
        }
        m_dialogs->queueAnswer(Answer::No); // do not open the spreadsheet
        dialog.findChild<QToolButton*>(QStringLiteral("B_Localiza"))->click();
        // An exception in the click handler goes to the application's handler and not to this
        // test, so the list is the place to look for it.
        QVERIFY(m_errors.isEmpty());
        // Comparing the whole folder proves both the name and that nothing else was written.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{written});
        if (format == 1)
            QVERIFY(pdfText(dir.filePath(written)).contains(QStringLiteral("Exportado")));
        else
            QCOMPARE(readXlsx(dir.filePath(written)).first().name, QStringLiteral("Relatório"));
        QVERIFY(dialog.isVisible()); // the dialog stays open
    }

    void dialogSavesTwiceWithOneMoreSheet()
    {
        QTemporaryDir dir;
        auto query = movimentos();
        TF_RelatorioExportar dialog;
        // ppRelatorio stays unset, since the default format, Excel, needs only the query.
        dialog.Q_Registro = query.get();
        dialog.show();
        const QString path = dir.filePath(QStringLiteral("duas.xlsx"));
        dialog.findChild<QLineEdit*>(QStringLiteral("caminho"))->setText(path);
        auto* salvar = dialog.findChild<QToolButton*>(QStringLiteral("B_Localiza"));
        m_dialogs->queueAnswer(Answer::No);
        salvar->click();
        // The dialog keeps one exporter for its lifetime, so the sheets grow from two to three as
        // they do when the exporter is used directly.
        QCOMPARE(readXlsx(path).size(), 2);
        m_dialogs->queueAnswer(Answer::No);
        salvar->click();
        QCOMPARE(readXlsx(path).size(), 3);
        QCOMPARE(messageTexts(), (QStringList{kDone, kDone})); // never asked to overwrite
    }

    void dialogKeys()
    {
        TF_RelatorioExportar dialog;
        dialog.show();
        dialog.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        auto* path = dialog.findChild<QLineEdit*>(QStringLiteral("caminho"));
        path->setFocus();
        QTRY_VERIFY(path->hasFocus());
        QTest::keyClick(path, Qt::Key_Return);
        // Return moves the focus on instead of saving, so Escape is then sent to whichever control
        // received it.
        QVERIFY(!path->hasFocus());
        QTest::keyClick(dialog.focusWidget(), Qt::Key_Escape);
        QTRY_VERIFY(!dialog.isVisible());
    }

    void exportarRelatorioOpensTheDialogForItsLifetime()
    {
        auto query = movimentos();
        TF_Print_Form5 form;
        form.show();
        bool seen = false;
        // The dialog processes pending messages while it is made: wait until it shows.
        QTimer poll;
        int polls = 0;
        // exportar_relatorio returns only after the dialog is closed, so the checks have to run
        // from a timer started before the call. The handler uses local variables by reference,
        // which is sound because poll is itself local and ends with them.
        connect(&poll, &QTimer::timeout, this, [&] {
            ++polls;
            if (F_RelatorioExportar && F_RelatorioExportar->isVisible()) {
                // Stopped before the dialog is closed, so that the handler cannot run again while
                // the dialog is being taken down.
                poll.stop();
                // Results are gathered in a flag, because a QCOMPARE in here would only return
                // from the lambda. The global form has to be the dialog's own instance, not the
                // form that opened it.
                seen = F_RelatorioExportar->windowModality() == Qt::ApplicationModal &&
                       F_RelatorioExportar->Q_Registro == query.get() &&
                       F_RelatorioExportar->ppRelatorio == m_report.get() &&
                       F_RelatorioExportar->NumeroTotalColunas == 7 &&
                       F_Print_Form5 == F_RelatorioExportar->exportInstance();
                F_RelatorioExportar->close();
            } else if (polls > 500 && F_RelatorioExportar) {
                F_RelatorioExportar->close();
            }
        });
        poll.start(10);
        // The 7 is expected back as NumeroTotalColunas in the handler above.
        form.exportar_relatorio(query.get(), m_report.get(), 7);
        QVERIFY(seen);
        QVERIFY(!F_RelatorioExportar);
        // Null although form still exists: the pointer followed the dialog's instance and was
        // cleared with it.
        QVERIFY(!F_Print_Form5);
    }
};

// Supplies main with the application object that the widgets need. The moc output is included
// below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestPrintFormExport)
#include "tst_printform_export.moc"
