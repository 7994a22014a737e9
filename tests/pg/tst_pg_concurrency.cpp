#include "PgTestSupport.h"

#include "host/ErpConnection.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Session.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QProcess>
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

// A file's bytes, or for a PDF its text (the bytes hold the time it was made), or for a
// workbook its sheet (the rest holds the time too).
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
    return reader.readAllStandardOutput();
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
        for (auto& process : running)
            QVERIFY(process->waitForFinished(300000));
        running.clear();
        for (int n = 1; n <= Batches; ++n)
            start(tool(QStringLiteral("talus_report_batch")), batchArguments(n), {});
        for (int n = 1; n <= Listings; ++n)
            start(tool(QStringLiteral("talus_report_query")), listing,
                  dir.filePath(QStringLiteral("l%1.csv").arg(n)));
        for (auto& process : running) {
            QVERIFY(process->waitForFinished(600000));
            QCOMPARE(process->exitStatus(), QProcess::NormalExit);
            QVERIFY2(process->exitCode() == 0, process->readAllStandardError().constData());
        }
        const QByteArray pdf = contentOf(dir.filePath(QStringLiteral("r0.pdf")));
        const QByteArray xlsx = contentOf(dir.filePath(QStringLiteral("r0.xlsx")));
        const QByteArray csv = contentOf(dir.filePath(QStringLiteral("l0.csv")));
        QVERIFY(pdf.contains("Saldo Final"));
        QVERIFY(xlsx.contains("<row"));
        QVERIFY(csv.count('\n') > 1);
        for (int n = 1; n <= Batches; ++n) {
            QVERIFY(contentOf(dir.filePath(QStringLiteral("r%1.pdf").arg(n))) == pdf);
            QVERIFY(contentOf(dir.filePath(QStringLiteral("r%1.xlsx").arg(n))) == xlsx);
        }
        for (int n = 1; n <= Listings; ++n)
            QVERIFY(contentOf(dir.filePath(QStringLiteral("l%1.csv").arg(n))) == csv);
        // The server ends a backend a moment after its client left.
        const QDeadlineTimer deadline(10000);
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
