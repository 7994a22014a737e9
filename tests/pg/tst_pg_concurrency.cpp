#include "PgTestSupport.h"

#include "host/ErpConnection.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Session.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <memory>
#include <vector>

using namespace talus;

namespace {
QString tool(const QString& name)
{
    return QDir(qEnvironmentVariable("TALUS_BIN_DIR")).filePath(name);
}

const QStringList kPeriod{QStringLiteral("--inicio"), QStringLiteral("01/01/2026"),
                          QStringLiteral("--fim"),    QStringLiteral("30/04/2026"),
                          QStringLiteral("--base"),   QStringLiteral("30/04/2026")};

// A file's bytes, or for a PDF its text with the minute of issue masked (runs may straddle
// a minute), or for a workbook its sheet (the rest holds the time it was made).
QByteArray contentOf(const QString& file)
{
    QProcess reader;
    if (file.endsWith(QLatin1String(".pdf")))
        reader.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")});
    else if (file.endsWith(QLatin1String(".xlsx")))
        reader.start(QStringLiteral("python3"),
                     {QStringLiteral("-c"),
                      QStringLiteral("import sys, zipfile; sys.stdout.buffer.write("
                                     "zipfile.ZipFile(sys.argv[1]).read('xl/worksheets/sheet1.xml'))"),
                      file});
    else
        reader.start(QStringLiteral("cat"), {file});
    reader.waitForFinished(60000);
    QString text = QString::fromUtf8(reader.readAllStandardOutput());
    static const QRegularExpression issued(QStringLiteral("Emissão: \\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d"));
    text.replace(issued, QStringLiteral("Emissão: --"));
    return text.toUtf8();
}

// Connections of the demo user other than the one asking.
int otherConnections(const QString& server)
{
    db::Session session(QStringLiteral("concurrency-check"));
    db::Database database(QStringLiteral("Data_Base"), session.name());
    database.params().setValue(QStringLiteral("SERVER NAME"), server);
    database.open();
    db::Query query(QStringLiteral("Data_Base"), session.name());
    query.sql().append(QStringLiteral("SELECT count(*) FROM pg_stat_activity "
                                      "WHERE usename = current_user AND pid <> pg_backend_pid()"));
    query.open();
    return int(query.field(0).asInteger());
}
} // namespace

// Many users at once on one server: every run prints what a run alone prints, and each
// leaves no connection behind.
class TestPgConcurrency : public QObject
{
    Q_OBJECT
private slots:
    void concurrentRunsMatchASingleRun()
    {
        const QString server = pgtest::talusServer();
        QTemporaryDir dir;
        constexpr int Batches = 8;
        constexpr int Listings = 4;
        std::vector<std::unique_ptr<QProcess>> running;
        QStringList outputs;
        const auto start = [&](const QString& program, const QStringList& arguments,
                               const QString& standardOutput) {
            auto process = std::make_unique<QProcess>();
            if (!standardOutput.isEmpty())
                process->setStandardOutputFile(standardOutput);
            process->start(program, arguments);
            running.push_back(std::move(process));
        };
        // One run alone first: what every concurrent one must print.
        const auto batchArguments = [&](int n) {
            const QString pdf = dir.filePath(QStringLiteral("r%1.pdf").arg(n));
            const QString xlsx = dir.filePath(QStringLiteral("r%1.xlsx").arg(n));
            return QStringList{QStringLiteral("--db"), server, QStringLiteral("--formato"),
                               QStringLiteral("analitico"), QStringLiteral("--pdf"), pdf,
                               QStringLiteral("--xlsx"), xlsx} +
                   kPeriod;
        };
        const QStringList listing = QStringList{QStringLiteral("--db"), server} +
                                    QStringList{QStringLiteral("--inicio"),
                                                QStringLiteral("2026-01-01"),
                                                QStringLiteral("--fim"),
                                                QStringLiteral("2026-04-30"),
                                                QStringLiteral("--base"),
                                                QStringLiteral("2026-04-30"),
                                                QStringLiteral("--quinzena"),
                                                QStringLiteral("7"),
                                                QStringLiteral("--detalhe"),
                                                QStringLiteral("--banco")};
        start(tool(QStringLiteral("talus_report_batch")), batchArguments(0), {});
        start(tool(QStringLiteral("talus_report_query")), listing, dir.filePath(QStringLiteral("l0.csv")));
        for (auto& process : running) {
            QVERIFY(process->waitForFinished(300000));
            QVERIFY2(process->exitCode() == 0,
                     qPrintable(process->program() + QStringLiteral(": ") +
                                QString::fromUtf8(process->readAllStandardError())));
        }
        running.clear();
        for (int n = 1; n <= Batches; ++n)
            start(tool(QStringLiteral("talus_report_batch")), batchArguments(n), {});
        for (int n = 1; n <= Listings; ++n)
            start(tool(QStringLiteral("talus_report_query")), listing,
                  dir.filePath(QStringLiteral("l%1.csv").arg(n)));
        for (auto& process : running) {
            QVERIFY(process->waitForFinished(600000));
            QCOMPARE(process->exitStatus(), QProcess::NormalExit);
            QVERIFY2(process->exitCode() == 0,
                     qPrintable(process->program() + QStringLiteral(": ") +
                                QString::fromUtf8(process->readAllStandardError())));
        }
        const QByteArray pdf = contentOf(dir.filePath(QStringLiteral("r0.pdf")));
        const QByteArray xlsx = contentOf(dir.filePath(QStringLiteral("r0.xlsx")));
        const QByteArray csv = contentOf(dir.filePath(QStringLiteral("l0.csv")));
        QVERIFY(pdf.contains("Saldo Final"));
        QVERIFY(pdf.contains("Emissão: --")); // the minute of issue is masked
        QVERIFY(xlsx.contains("<row"));
        QVERIFY(csv.count('\n') > 1);
        for (int n = 1; n <= Batches; ++n) {
            QVERIFY2(contentOf(dir.filePath(QStringLiteral("r%1.pdf").arg(n))) == pdf,
                     qPrintable(QStringLiteral("PDF of run %1").arg(n)));
            QVERIFY2(contentOf(dir.filePath(QStringLiteral("r%1.xlsx").arg(n))) == xlsx,
                     qPrintable(QStringLiteral("XLSX of run %1").arg(n)));
        }
        for (int n = 1; n <= Listings; ++n)
            QVERIFY2(contentOf(dir.filePath(QStringLiteral("l%1.csv").arg(n))) == csv,
                     qPrintable(QStringLiteral("listing %1").arg(n)));
        // The server ends a backend a moment after its client left (longer on a busy machine).
        const QDeadlineTimer deadline(30000);
        int left = otherConnections(server);
        while (left != 0 && !deadline.hasExpired()) {
            QThread::msleep(100);
            left = otherConnections(server);
        }
        QCOMPARE(left, 0);
    }
};

QTEST_GUILESS_MAIN(TestPgConcurrency)
#include "tst_pg_concurrency.moc"
