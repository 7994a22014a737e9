#include "../queries/ErpFixture.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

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

Outcome runBatch(const QStringList& arguments)
{
    QProcess batch;
    batch.start(batchProgram(), arguments);
    Outcome outcome;
    if (!batch.waitForFinished(120000) || batch.exitStatus() != QProcess::NormalExit)
        return outcome;
    outcome.exitCode = batch.exitCode();
    outcome.errors = QString::fromUtf8(batch.readAllStandardError());
    return outcome;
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
        QTest::newRow("species the database rejects")
            << QStringList{QStringLiteral("--especie"), QStringLiteral("abc")}
            << QStringLiteral("invalid number");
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
};

QTEST_GUILESS_MAIN(TestReportBatch)
#include "tst_report_batch.moc"
