#include "../queries/ErpFixture.h"
#include "../xlsx/XlsxReadBack.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
QString batchProgram()
{
    return QDir(QString::fromLocal8Bit(qgetenv("TALUS_BIN_DIR")))
        .filePath(QStringLiteral("talus_report_batch"));
}

struct Outcome
{
    int exitCode = -1;
    QString errors; // standard error
};

// fileLimit: the largest file the run may write, in bytes (0: no limit); a larger write fails
// as on a full disk.
Outcome runBatch(const QStringList& arguments, qint64 fileLimit = 0)
{
    QProcess batch;
    if (fileLimit > 0)
        batch.setChildProcessModifier([fileLimit] {
            std::signal(SIGXFSZ, SIG_IGN);
            rlimit limit{rlim_t(fileLimit), rlim_t(fileLimit)};
            setrlimit(RLIMIT_FSIZE, &limit);
        });
    batch.start(batchProgram(), arguments);
    Outcome outcome;
    if (!batch.waitForFinished(120000) || batch.exitStatus() != QProcess::NormalExit)
        return outcome;
    outcome.exitCode = batch.exitCode();
    outcome.errors = QString::fromUtf8(batch.readAllStandardError());
    return outcome;
}

QString queryProgram()
{
    return QDir(QString::fromLocal8Bit(qgetenv("TALUS_BIN_DIR")))
        .filePath(QStringLiteral("talus_report_query"));
}

QString run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return QStringLiteral("(%1 failed: %2)")
            .arg(program, QString::fromUtf8(process.readAllStandardError()));
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Rows of the workbook's first sheet and its texts (inline or shared), read with Python's
// standard library rather than with the writer under test.
QString workbookSummary(const QString& file)
{
    const QString script = QStringLiteral(R"py(
import re, sys, zipfile
z = zipfile.ZipFile(sys.argv[1])
sheet = z.read('xl/worksheets/sheet1.xml').decode('utf-8')
strings = z.read('xl/sharedStrings.xml').decode('utf-8') if 'xl/sharedStrings.xml' in z.namelist() else ''
print(len(re.findall(r'<row ', sheet)))
print('|'.join(re.findall(r'<t[^>]*>([^<]*)</t>', sheet + strings)))
)py");
    return run(QStringLiteral("python3"), {QStringLiteral("-c"), script, file});
}

// March 2025 with the base date on the 20th, for the reconciliation's fixture.
QStringList reconciliationPeriod(const QString& database)
{
    return {QStringLiteral("--db"),     database,
            QStringLiteral("--inicio"), QStringLiteral("01/03/2025"),
            QStringLiteral("--fim"),    QStringLiteral("2025-03-31"),
            QStringLiteral("--base"),   QStringLiteral("2025-03-20")};
}

qint64 cents(double value)
{
    return qRound64(value * 100);
}

QString rows()
{
    return account(900, 1, QStringLiteral("12345"), QStringLiteral("6"),
                   QStringLiteral("Conta Movimento"), QStringLiteral("1000.00")) +
           receipt(1, day(3), QStringLiteral("1000.00"), QStringLiteral("R"),
                   QStringLiteral("101")) +
           accountLine(2, 900, day(5), QStringLiteral("1234.50"), 2, QStringLiteral("201"));
}
} // namespace

// talus_report_batch: the report form run from the command line, its checks and messages on
// standard error, its exit status, and the files it writes read back by other tools.
class TestReportBatch : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<ErpFixture> m_erp;
    QTemporaryDir m_dir;

    QStringList march(const QStringList& more) const
    {
        return QStringList{QStringLiteral("--db"),     m_erp->path(),
                           QStringLiteral("--inicio"), QStringLiteral("01/03/2025"),
                           QStringLiteral("--fim"),    QStringLiteral("2025-03-31"),
                           QStringLiteral("--base"),   QStringLiteral("2025-03-31")} +
               more;
    }

private slots:
    void initTestCase() { m_erp = std::make_unique<ErpFixture>(rows()); }
    void cleanupTestCase() { m_erp.reset(); }

    void writesThePdfAndTheRows()
    {
        const QString pdf = m_dir.filePath(QStringLiteral("fluxo.pdf"));
        const QString xlsx = m_dir.filePath(QStringLiteral("fluxo.xlsx"));
        const Outcome outcome =
            runBatch(march({QStringLiteral("--formato"), QStringLiteral("analitico"),
                            QStringLiteral("--pdf"), pdf, QStringLiteral("--xlsx"), xlsx}));
        QCOMPARE(outcome.exitCode, 0);
        QVERIFY2(outcome.errors.contains(QStringLiteral("Relatório exportado com sucesso")),
                 qPrintable(outcome.errors));
        // Nobody is there to answer: a batch run asks nothing.
        QVERIFY2(!outcome.errors.contains(QStringLiteral("Deseja")), qPrintable(outcome.errors));
        const QString text = run(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
        QVERIFY2(text.contains(QStringLiteral("Fluxo de Caixa Realizado Analítico")),
                 qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("Vendas")));
        QVERIFY(text.contains(QStringLiteral("Fornecedores")));
        QVERIFY(text.contains(QStringLiteral("Saldo Final")));
        QVERIFY(text.contains(QStringLiteral("01/03/2025")));
        // Q_Relatorio's two rows under a header line.
        const QStringList summary = workbookSummary(xlsx).split(u'\n');
        QCOMPARE(summary.value(0), QStringLiteral("3"));
        QVERIFY2(summary.value(1).contains(QStringLiteral("Recebimentos")),
                 qPrintable(summary.value(1)));
        QVERIFY(summary.value(1).contains(QStringLiteral("Extrato Bancário")));
    }

    // An English session speaks English, but the printed report keeps its layout's texts: its
    // title is not half translated.
    void printedTitleKeepsTheLayoutsLanguage()
    {
        const QString pdf = m_dir.filePath(QStringLiteral("english.pdf"));
        const Outcome outcome =
            runBatch(march({QStringLiteral("--formato"), QStringLiteral("analitico"),
                            QStringLiteral("--language"), QStringLiteral("3"),
                            QStringLiteral("--pdf"), pdf}));
        QCOMPARE(outcome.exitCode, 0);
        const QString text = run(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
        QVERIFY2(text.contains(QStringLiteral("Fluxo de Caixa Realizado Analítico")),
                 qPrintable(text));
        QVERIFY2(!text.contains(QStringLiteral("Detailed")), qPrintable(text));
    }

    // --grafico draws the cash position chart into a PNG or PDF by the file's ending.
    void writesTheChart()
    {
        const QString png = m_dir.filePath(QStringLiteral("saldo.png"));
        Outcome outcome = runBatch(
            march({QStringLiteral("--pdf"), m_dir.filePath(QStringLiteral("saldo-relatorio.pdf")),
                   QStringLiteral("--grafico"), png}));
        QCOMPARE(outcome.exitCode, 0);
        const QImage image(png);
        QCOMPARE(image.size(), QSize(1600, 900));
        // The receipt's bar (green) and the balance line (navy) are drawn.
        bool green = false;
        bool navy = false;
        for (int y = 0; y < image.height(); y += 2) {
            for (int x = 0; x < image.width(); x += 2) {
                const QColor c = image.pixelColor(x, y);
                green = green || (c.green() > 120 && c.red() < 80 && c.blue() < 120);
                navy = navy || (c.blue() > 100 && c.red() < 40 && c.green() < 40);
            }
        }
        QVERIFY(green && navy);

        const QString pdf = m_dir.filePath(QStringLiteral("saldo.PDF"));
        outcome = runBatch(
            march({QStringLiteral("--pdf"), m_dir.filePath(QStringLiteral("saldo-relatorio2.pdf")),
                   QStringLiteral("--grafico"), pdf}));
        QCOMPARE(outcome.exitCode, 0);
        const QString text = run(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
        for (const QString& expected : {QStringLiteral("Saldo Final"), QStringLiteral("Entradas"),
                                        QStringLiteral("Saídas"), QStringLiteral("01/03/2025")})
            QVERIFY2(text.contains(expected), qPrintable(text));
    }

    // --xlsx-relatorio, alone: the report as printed, a dated column per day of the period and
    // its lines in the printed order, the bank block and the final balance included.
    void writesTheReportAsPrinted()
    {
        QTemporaryDir dir;
        const QString xlsx = dir.filePath(QStringLiteral("impresso.xlsx"));
        const Outcome outcome = runBatch(march({QStringLiteral("--formato"),
                                                QStringLiteral("analitico"),
                                                QStringLiteral("--xlsx-relatorio"), xlsx}));
        QCOMPARE(outcome.exitCode, 0);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
                 QStringList{QStringLiteral("impresso.xlsx")});
        const QList<talus::tests::ReadSheet> sheets = talus::tests::readXlsx(xlsx);
        QCOMPARE(sheets.size(), 1);
        const talus::tests::ReadSheet& sheet = sheets.first();
        QCOMPARE(sheet.at(1, 2).value.toDateTime().date(), QDate(2025, 3, 1));
        QCOMPARE(sheet.at(1, 32).value.toDateTime().date(), QDate(2025, 3, 31));
        QVERIFY(!sheet.has(1, 33));
        QStringList labels;
        for (auto cell = sheet.cells.cbegin(); cell != sheet.cells.cend(); ++cell) {
            if (cell.key().second == 1)
                labels.append(cell->value.toString().trimmed());
        }
        for (const char* label : {"Vendas", "Fornecedores", "Saldo Movimento", "Saldo Final"})
            QVERIFY2(labels.contains(QString::fromUtf8(label)), qPrintable(labels.join(u'|')));
        // The receipt of the 3rd in its day's column, as printed.
        bool receipt = false;
        for (auto cell = sheet.cells.cbegin(); cell != sheet.cells.cend(); ++cell)
            receipt = receipt || (cell.key().second == 4 && cents(cell->value.toDouble()) == 100000);
        QVERIFY(receipt);
    }

    // --conciliacao with an .xlsx name, alone: one sheet that openpyxl reads back, with the
    // headings, a date typed as a date and the query tool's figures on every day, the period's
    // total line, and the headings and dates frozen in view.
    void writesTheReconciliationWorkbook()
    {
        const FixtureInPlaceOf erp(m_erp, rows(), reconciliationRows());
        QTemporaryDir dir;
        const QString xlsx = dir.filePath(QStringLiteral("conciliacao.xlsx"));
        const QStringList period = reconciliationPeriod(erp.path());
        const Outcome outcome =
            runBatch(period + QStringList{QStringLiteral("--conciliacao"), xlsx});
        QCOMPARE(outcome.exitCode, 0);
        // Nothing but the reconciliation was asked for.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
                 QStringList{QStringLiteral("conciliacao.xlsx")});
        QStringList csv = run(queryProgram(), period + QStringList{QStringLiteral("--conciliacao")})
                              .split(u'\n', Qt::SkipEmptyParts);
        QCOMPARE(csv.size(), 32);
        csv.removeFirst();

        const QList<talus::tests::ReadSheet> sheets = talus::tests::readXlsx(xlsx);
        QCOMPARE(sheets.size(), 1);
        const talus::tests::ReadSheet& sheet = sheets.first();
        const QStringList headings = {QStringLiteral("Data"),
                                      QStringLiteral("Saldo Final"),
                                      QStringLiteral("Abertura do dia seguinte"),
                                      QStringLiteral("Diferença"),
                                      QStringLiteral("Após a data base"),
                                      QStringLiteral("Outras empresas"),
                                      QStringLiteral("Outra empresa local"),
                                      QStringLiteral("Outras espécies"),
                                      QStringLiteral("Sem item"),
                                      QStringLiteral("Itens fora do fluxo"),
                                      QStringLiteral("Contas fora do bloco"),
                                      QStringLiteral("Liquidação diferente do movimento"),
                                      QStringLiteral("Centavos de rateio"),
                                      QStringLiteral("Linhas descartadas"),
                                      QStringLiteral("Variação do índice"),
                                      QStringLiteral("Saldo inconsistente no ERP"),
                                      QStringLiteral("Não explicado")};
        for (int c = 0; c < headings.size(); ++c)
            QCOMPARE(sheet.at(1, c + 1).value.toString(), headings.at(c));
        const QString amountFormat = QStringLiteral("#,##0.00;(#,##0.00)");
        QList<qint64> totals(headings.size(), 0);
        for (int d = 0; d < csv.size(); ++d) {
            const int row = d + 2;
            const QStringList fields = csv.at(d).split(u',');
            const talus::tests::ReadCell date = sheet.at(row, 1);
            QCOMPARE(date.type, QStringLiteral("date"));
            QCOMPARE(date.value.toDateTime().date(), QDate::fromString(fields.at(0), Qt::ISODate));
            QCOMPARE(date.format, QStringLiteral("dd/mm/yyyy"));
            for (int c = 1; c < headings.size(); ++c) {
                const talus::tests::ReadCell cell = sheet.at(row, c + 1);
                QVERIFY2(cell.type == QLatin1String("float") || cell.type == QLatin1String("int"),
                         qPrintable(
                             QStringLiteral("%1 %2: %3").arg(fields.at(0)).arg(c).arg(cell.type)));
                QCOMPARE(cell.format, amountFormat);
                QCOMPARE(cents(cell.value.toDouble()), cents(fields.at(c).toDouble()));
                totals[c] += cents(fields.at(c).toDouble());
            }
        }
        // The total line: the balances left out (their sum means nothing), the rest added up.
        const int totalRow = int(csv.size()) + 2;
        QCOMPARE(sheet.at(totalRow, 1).value.toString(), QStringLiteral("Total"));
        QVERIFY(!sheet.has(totalRow, 2) && !sheet.has(totalRow, 3));
        QCOMPARE(totals.at(3), qint64(13000));
        for (int c = 3; c < headings.size(); ++c)
            QCOMPARE(cents(sheet.at(totalRow, c + 1).value.toDouble()), totals.at(c));
        const QString frozen =
            run(QStringLiteral(TALUS_PYTHON3),
                {QStringLiteral("-c"),
                 QStringLiteral("import openpyxl, sys; "
                                "print(openpyxl.load_workbook(sys.argv[1]).active.freeze_panes)"),
                 xlsx});
        QCOMPARE(frozen.trimmed(), QStringLiteral("B2"));
    }

    // --conciliacao with a .PDF name, beside the report: both written; the reconciliation's
    // title names the period, a day's figures on its line (causes that are zero left blank),
    // and the period's total line.
    void printsTheReconciliation()
    {
        const FixtureInPlaceOf erp(m_erp, rows(), reconciliationRows());
        QTemporaryDir dir;
        const QString report = dir.filePath(QStringLiteral("fluxo.pdf"));
        const QString pdf = dir.filePath(QStringLiteral("conciliacao.PDF"));
        const Outcome outcome = runBatch(
            reconciliationPeriod(erp.path()) +
            QStringList{QStringLiteral("--pdf"), report, QStringLiteral("--conciliacao"), pdf});
        QCOMPARE(outcome.exitCode, 0);
        QVERIFY(run(QStringLiteral("pdftotext"), {report, QStringLiteral("-")})
                    .contains(QStringLiteral("Fluxo de Caixa Realizado")));
        const QString text =
            run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        QVERIFY2(text.contains(QStringLiteral("Conciliação do Saldo Final")), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("Período: 01/03/2025 a 31/03/2025")));
        QVERIFY(text.contains(QStringLiteral("Saldo Final")));
        const auto line = [&text](const QString& pattern) {
            return text.contains(QRegularExpression(QStringLiteral("(^|\\n)") + pattern +
                                                    QStringLiteral("[ \\t]*(\\n|$)")));
        };
        // The 6th: final balance, next opening, difference, rows without item, nothing left.
        QVERIFY2(line(QStringLiteral("06/03/2025 +10\\.610,00 +10\\.710,00 +100,00 +100,00 +0,00")),
                 qPrintable(text));
        // Difference, after the base date, without item, outside the cash flow, index, rest.
        QVERIFY2(line(QStringLiteral("Total +130,00 +60,00 +100,00 +\\(40,00\\) +10,00 +0,00")),
                 qPrintable(text));
    }

    void refusesLikeTheForm_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("message");
        QTest::newRow("no end date")
            << QStringList{QStringLiteral("--fim"), QString()}
            << QStringLiteral("ATENÇÃO: É necessário informar a data final");
        QTest::newRow("end before start")
            << QStringList{QStringLiteral("--fim"), QStringLiteral("2025-02-01")}
            << QStringLiteral("ATENÇÃO: A data final deve ser maior ou igual a data inicial");
        QTest::newRow("nothing in the period")
            << QStringList{QStringLiteral("--inicio"), QStringLiteral("2025-06-01"),
                           QStringLiteral("--fim"), QStringLiteral("2025-06-30")}
            << QStringLiteral("Não existem dados para serem impressos com os parâmetros "
                              "informados.!");
        QTest::newRow("unknown species")
            << QStringList{QStringLiteral("--especie"), QStringLiteral("99")}
            << QStringLiteral("Espécie inválida !");
        QTest::newRow("company not permitted")
            << QStringList{QStringLiteral("--empresa"), QStringLiteral("1"),
                           QStringLiteral("--empresa"), QStringLiteral("3")}
            << QStringLiteral("Empresa (3) não cadastrada!");
        QTest::newRow("species that is no number")
            << QStringList{QStringLiteral("--especie"), QStringLiteral("abc")}
            << QStringLiteral("Espécie: \"abc\" não é um código numérico.");
    }

    void refusesLikeTheForm()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, message);
        const QString pdf = m_dir.filePath(QStringLiteral("refused.pdf"));
        // Later options win: the case's dates replace March's.
        const Outcome outcome =
            runBatch(march(arguments + QStringList{QStringLiteral("--pdf"), pdf}));
        QCOMPARE(outcome.exitCode, 1);
        QVERIFY2(outcome.errors.contains(message), qPrintable(outcome.errors));
        QVERIFY(!QFile::exists(pdf));
    }

    void keepsAnExistingFileUnlessAskedTo()
    {
        const QString pdf = m_dir.filePath(QStringLiteral("existing.pdf"));
        QFile file(pdf);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("keep me");
        file.close();
        Outcome outcome = runBatch(march({QStringLiteral("--pdf"), pdf}));
        QCOMPARE(outcome.exitCode, 1);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("keep me"));
        file.close();
        outcome = runBatch(march({QStringLiteral("--pdf"), pdf, QStringLiteral("--overwrite")}));
        QCOMPARE(outcome.exitCode, 0);
        QVERIFY(run(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")})
                    .contains(QStringLiteral("Fluxo de Caixa Realizado Sintético")));
    }

    // A row per output that cannot or must not be written: the files named (%d the database,
    // %t a folder of the test), what sits at the PDF beforehand, the exit status, the message
    // and whether the file that was there stays as it was. Nothing half-written remains.
    void outputsNotWritten_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QByteArray>("before"); // at the PDF; null: nothing, "/": a folder
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("message");
        const QString pdf = QStringLiteral("%t/out.pdf");
        QTest::newRow("pdf folder missing")
            << QStringList{QStringLiteral("--pdf"), QStringLiteral("%t/none/out.pdf")}
            << QByteArray() << 1 << QStringLiteral("A pasta de %t/none/out.pdf não existe.");
        QTest::newRow("xlsx folder missing")
            << QStringList{QStringLiteral("--pdf"), pdf, QStringLiteral("--xlsx"),
                           QStringLiteral("%t/none/out.xlsx")}
            << QByteArray() << 1 << QStringLiteral("A pasta de %t/none/out.xlsx não existe.");
        QTest::newRow("xlsx folder missing, in English")
            << QStringList{QStringLiteral("--pdf"),      pdf,
                           QStringLiteral("--xlsx"),     QStringLiteral("%t/none/out.xlsx"),
                           QStringLiteral("--language"), QStringLiteral("3")}
            << QByteArray() << 1
            << QStringLiteral("The folder of %t/none/out.xlsx does not exist.");
        QTest::newRow("pdf is a folder")
            << QStringList{QStringLiteral("--pdf"), pdf} << QByteArray("/") << 1
            << QStringLiteral("%t/out.pdf é uma pasta");
        QTest::newRow("pdf is the database")
            << QStringList{QStringLiteral("--pdf"), QStringLiteral("%d"),
                           QStringLiteral("--overwrite")}
            << QByteArray() << 2 << QStringLiteral("%d é o banco de dados");
        QTest::newRow("xlsx is the pdf")
            << QStringList{QStringLiteral("--pdf"), pdf, QStringLiteral("--xlsx"),
                           QStringLiteral("%t/./out.pdf"), QStringLiteral("--overwrite")}
            << QByteArray("old") << 2 << QStringLiteral("--pdf e --xlsx indicam o mesmo arquivo");
        QTest::newRow("existing xlsx without --overwrite")
            << QStringList{QStringLiteral("--pdf"), QStringLiteral("%t/new.pdf"),
                           QStringLiteral("--xlsx"), pdf}
            << QByteArray("old") << 1 << QStringLiteral("O arquivo %t/out.pdf já existe");
        QTest::newRow("failed run keeps the old file")
            << QStringList{QStringLiteral("--pdf"),       pdf,
                           QStringLiteral("--overwrite"), QStringLiteral("--inicio"),
                           QStringLiteral("2025-06-01"),  QStringLiteral("--fim"),
                           QStringLiteral("2025-06-30")}
            << QByteArray("old") << 1 << QStringLiteral("Não existem dados");
        QTest::newRow("end before start keeps the old file")
            << QStringList{QStringLiteral("--pdf"), pdf, QStringLiteral("--overwrite"),
                           QStringLiteral("--fim"), QStringLiteral("2025-02-01")}
            << QByteArray("old") << 1 << QStringLiteral("A data final deve ser maior");
        QTest::newRow("reconciliation neither workbook nor PDF")
            << QStringList{QStringLiteral("--pdf"), pdf, QStringLiteral("--conciliacao"),
                           QStringLiteral("%t/conciliacao.csv")}
            << QByteArray() << 2
            << QStringLiteral(
                   "--conciliacao: o arquivo deve terminar em .xlsx ou .pdf: %t/conciliacao.csv");
        QTest::newRow("reconciliation is the pdf")
            << QStringList{QStringLiteral("--pdf"), pdf, QStringLiteral("--conciliacao"),
                           QStringLiteral("%t/./out.pdf"), QStringLiteral("--overwrite")}
            << QByteArray("old") << 2 << QStringLiteral("Duas saídas indicam o mesmo arquivo");
        QTest::newRow("report as printed is the pdf")
            << QStringList{QStringLiteral("--pdf"), pdf, QStringLiteral("--xlsx-relatorio"),
                           QStringLiteral("%t/out.pdf"), QStringLiteral("--overwrite")}
            << QByteArray("old") << 2 << QStringLiteral("Duas saídas indicam o mesmo arquivo");
        QTest::newRow("reconciliation alone, its folder missing")
            << QStringList{QStringLiteral("--conciliacao"), QStringLiteral("%t/none/c.xlsx")}
            << QByteArray() << 1 << QStringLiteral("A pasta de %t/none/c.xlsx não existe.");
        QTest::newRow("failed run keeps the old reconciliation")
            << QStringList{QStringLiteral("--conciliacao"), pdf,
                           QStringLiteral("--overwrite"),   QStringLiteral("--inicio"),
                           QStringLiteral("2025-06-01"),    QStringLiteral("--fim"),
                           QStringLiteral("2025-06-30")}
            << QByteArray("old") << 1 << QStringLiteral("Não existem dados");
        QTest::newRow("database missing")
            << QStringList{QStringLiteral("--pdf"), pdf, QStringLiteral("--db"),
                           QStringLiteral("%t/absent.db")}
            << QByteArray() << 1 << QStringLiteral("O banco de dados %t/absent.db não existe.");
    }

    void outputsNotWritten()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QByteArray, before);
        QFETCH(int, exitCode);
        QFETCH(QString, message);
        QTemporaryDir dir;
        const auto expand = [&](QString text) {
            return text.replace(QStringLiteral("%t"), dir.path())
                .replace(QStringLiteral("%d"), m_erp->path());
        };
        for (QString& argument : arguments)
            argument = expand(argument);
        const QString pdf = dir.filePath(QStringLiteral("out.pdf"));
        if (before == "/") {
            QVERIFY(QDir().mkpath(pdf));
        } else if (!before.isNull()) {
            QFile file(pdf);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(before);
        }
        QFile database(m_erp->path());
        QVERIFY(database.open(QIODevice::ReadOnly));
        const QByteArray databaseBefore = database.readAll();
        database.close();

        const Outcome outcome = runBatch(march(arguments));
        QCOMPARE(outcome.exitCode, exitCode);
        QVERIFY2(outcome.errors.contains(expand(message)), qPrintable(outcome.errors));
        QVERIFY2(!outcome.errors.contains(QStringLiteral("Cannot ")), qPrintable(outcome.errors));
        if (!before.isNull() && before != "/") {
            QFile file(pdf);
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(file.readAll(), before);
        }
        QVERIFY(database.open(QIODevice::ReadOnly));
        QCOMPARE(database.readAll(), databaseBefore);
        // Only what was there before: no partial or temporary file is left behind.
        const QStringList left =
            QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        QCOMPARE(left, before.isNull() ? QStringList() : QStringList{QStringLiteral("out.pdf")});
    }

    void helpGoesToStandardOutput()
    {
        QProcess batch;
        batch.start(batchProgram(), {QStringLiteral("--help")});
        QVERIFY(batch.waitForFinished(60000));
        QCOMPARE(batch.exitCode(), 0);
        QVERIFY(batch.readAllStandardOutput().contains("--overwrite"));
        QVERIFY(!batch.readAllStandardError().contains("--overwrite"));
    }

    void badCommandLines_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("no pdf") << QStringList{QStringLiteral("--db"), QStringLiteral("x.db")};
        QTest::newRow("date that is no date") << QStringList{
            QStringLiteral("--db"),  QStringLiteral("x.db"),     QStringLiteral("--pdf"),
            QStringLiteral("x.pdf"), QStringLiteral("--inicio"), QStringLiteral("31/02/2025")};
        QTest::newRow("unknown format") << QStringList{
            QStringLiteral("--db"),  QStringLiteral("x.db"),      QStringLiteral("--pdf"),
            QStringLiteral("x.pdf"), QStringLiteral("--formato"), QStringLiteral("resumido")};
        QTest::newRow("code of ten digits") << QStringList{QStringLiteral("--db"),
                                                           QStringLiteral("x.db"),
                                                           QStringLiteral("--pdf"),
                                                           QStringLiteral("x.pdf"),
                                                           QStringLiteral("--empresa-local"),
                                                           QStringLiteral("9999999999")};
        QTest::newRow("language out of range") << QStringList{
            QStringLiteral("--db"),  QStringLiteral("x.db"),       QStringLiteral("--pdf"),
            QStringLiteral("x.pdf"), QStringLiteral("--language"), QStringLiteral("99")};
        QTest::newRow("reconciliation without a database")
            << QStringList{QStringLiteral("--conciliacao"), QStringLiteral("x.xlsx")};
        QTest::newRow("password in the connection string") << QStringList{
            QStringLiteral("--db"), QStringLiteral("postgresql://talus:segredo@localhost/erp"),
            QStringLiteral("--pdf"), QStringLiteral("x.pdf")};
    }

    void badCommandLines()
    {
        QFETCH(QStringList, arguments);
        const Outcome outcome = runBatch(arguments);
        QCOMPARE(outcome.exitCode, 2);
        QVERIFY(!outcome.errors.contains(QStringLiteral("segredo")));
    }
    // Faults leave every target as it was and no temporary behind: a device, FIFO or link to
    // another output is refused before the run; an output that cannot be written whole (a
    // file size limit, as a full disk) makes the run fail and replaces none of the others.
    void faultsLeaveEveryTargetAsItWas_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<int>("exitCode");
        QTest::newRow("FIFO as the PDF") << "fifo" << 2;
        QTest::newRow("chart linked to the PDF, link dangling") << "dangling link" << 2;
        QTest::newRow("chart cut short") << "chart too big" << 1;
        QTest::newRow("report cut short") << "pdf too big" << 1;
    }
    void faultsLeaveEveryTargetAsItWas()
    {
        QFETCH(QString, fault);
        QFETCH(int, exitCode);
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("out.pdf"));
        const QString chart = dir.filePath(QStringLiteral("c.png"));
        const QString xlsx = dir.filePath(QStringLiteral("out.xlsx"));
        QStringList arguments = march({QStringLiteral("--pdf"), pdf, QStringLiteral("--grafico"),
                                       chart, QStringLiteral("--overwrite")});
        qint64 limit = 0;
        if (fault == QLatin1String("fifo")) {
            QCOMPARE(::mkfifo(QFile::encodeName(pdf).constData(), 0600), 0);
        } else if (fault == QLatin1String("dangling link")) {
            QVERIFY(QFile::link(QStringLiteral("out.pdf"), chart));
        } else {
            // Sizes of a good run first, whose files the failed run must leave in place.
            arguments << QStringLiteral("--xlsx") << xlsx;
            QCOMPARE(runBatch(arguments).exitCode, 0);
            const qint64 pdfSize = QFileInfo(pdf).size();
            const qint64 chartSize = QFileInfo(chart).size();
            if (fault == QLatin1String("pdf too big")) {
                limit = pdfSize / 2;
            } else {
                if (chartSize <= pdfSize)
                    QSKIP("the PDF is larger than the chart here");
                limit = (pdfSize + chartSize) / 2; // the PDF and the rows fit, the chart not
            }
        }
        QHash<QString, QByteArray> before;
        for (const QString& file : QDir(dir.path()).entryList(QDir::Files | QDir::Hidden)) {
            QFile f(dir.filePath(file));
            before.insert(file, f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("special"));
        }
        const Outcome outcome = runBatch(arguments, limit);
        QCOMPARE(outcome.exitCode, exitCode);
        const QString named =
            fault == QLatin1String("fifo") || fault == QLatin1String("pdf too big") ? pdf : chart;
        QVERIFY2(outcome.errors.contains(named), qPrintable(outcome.errors));
        QVERIFY2(!outcome.errors.contains(QStringLiteral("sucesso")), qPrintable(outcome.errors));
        QHash<QString, QByteArray> after;
        for (const QString& file : QDir(dir.path()).entryList(QDir::Files | QDir::Hidden)) {
            QFile f(dir.filePath(file));
            after.insert(file, f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("special"));
        }
        QCOMPARE(after.keys(), before.keys());
        for (auto it = before.cbegin(); it != before.cend(); ++it)
            QVERIFY2(after.value(it.key()) == it.value(), qPrintable(it.key()));
        if (fault == QLatin1String("fifo")) {
            struct stat status = {};
            QCOMPARE(::stat(QFile::encodeName(pdf).constData(), &status), 0);
            QVERIFY(S_ISFIFO(status.st_mode));
        }
        if (fault == QLatin1String("dangling link"))
            QVERIFY(!QFileInfo::exists(pdf));
    }

    // A name as long as the file system allows: the temporary beside it must fit as well.
    void longestNameIsWritten()
    {
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QString(250, QLatin1Char('r')) + QStringLiteral(".pdf"));
        const Outcome outcome = runBatch(march({QStringLiteral("--pdf"), pdf}));
        QCOMPARE(outcome.exitCode, 0);
        QVERIFY(QFileInfo(pdf).size() > 0);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
    }
};

QTEST_GUILESS_MAIN(TestReportBatch)
#include "tst_report_batch.moc"
