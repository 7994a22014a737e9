#include "../common/DemoDatabase.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using talus::testing::DemoDatabase;

namespace {

QByteArray run(const QString& program, const QStringList& arguments, QString& error)
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TALUS_ROLE_PASSWORD"),
               QString::fromLatin1(talus::testing::kRolePassword));
    // The session's language gives the formats, whatever the machine's locale.
    for (const char* name : {"LC_ALL", "LC_NUMERIC", "LANG"})
        env.remove(QString::fromLatin1(name));
    process.setProcessEnvironment(env);
    process.start(program, arguments);
    if (!process.waitForFinished(300000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        error += QStringLiteral("%1: %2\n")
                     .arg(program, QString::fromUtf8(process.readAllStandardError()));
        return {};
    }
    return process.readAllStandardOutput();
}

QString goldenPath(const QString& name)
{
    return QStringLiteral(TALUS_SOURCE_DIR "/tests/cash_flow_realized/golden/") + name;
}

// The first line where two texts part, for a readable failure.
QString firstDifference(const QByteArray& expected, const QByteArray& actual)
{
    const QList<QByteArray> left = expected.split('\n');
    const QList<QByteArray> right = actual.split('\n');
    for (qsizetype i = 0; i < std::max(left.size(), right.size()); ++i) {
        if (left.value(i) != right.value(i))
            return QStringLiteral("line %1:\n  kept: %2\n  made: %3")
                .arg(i + 1)
                .arg(QString::fromUtf8(left.value(i)), QString::fromUtf8(right.value(i)));
    }
    return {};
}

} // namespace

// What a user sees and a file holds stays put: the small demo's whole period, analytic and
// synthetic, as the PDF's text and the workbook's cells, against the copies kept beside this
// test. TALUS_UPDATE_GOLDEN=1 writes them anew (after a change meant to alter the report).
class TestReportGolden : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { m_demo = std::make_unique<DemoDatabase>(); }

    void sameTextAndCells_data()
    {
        QTest::addColumn<QString>("format");
        QTest::newRow("analitico") << QStringLiteral("analitico");
        QTest::newRow("sintetico") << QStringLiteral("sintetico");
    }

    void sameTextAndCells()
    {
        QFETCH(QString, format);
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("fluxo.pdf"));
        const QString xlsx = dir.filePath(QStringLiteral("fluxo.xlsx"));
        QString error;
        run(DemoDatabase::binDir().filePath(QStringLiteral("talus_report_batch")),
            {QStringLiteral("--db"), m_demo->path(), QStringLiteral("--inicio"),
             QStringLiteral("01/01/2026"), QStringLiteral("--fim"), QStringLiteral("30/04/2026"),
             QStringLiteral("--base"), QStringLiteral("30/04/2026"), QStringLiteral("--formato"),
             format, QStringLiteral("--pdf"), pdf, QStringLiteral("--xlsx"), xlsx},
            error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QByteArray text = run(QStringLiteral("pdftotext"),
                              {QStringLiteral("-layout"), pdf, QStringLiteral("-")}, error);
        // The footer's time of printing is the only thing that may change.
        text = QString::fromUtf8(text)
                   .replace(QRegularExpression(QStringLiteral("Emissão: \\S+ \\d\\d:\\d\\d")),
                            QStringLiteral("Emissão: -"))
                   .toUtf8();
        // One cell a line, for a readable difference.
        const QByteArray cells =
            run(QStringLiteral(TALUS_PYTHON3), {QStringLiteral(TALUS_READ_XLSX), xlsx}, error)
                .replace("], [", "],\n[");
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QVERIFY(text.contains("Saldo Final"));

        // The workbook holds the report's rows, the same for both formats.
        const QList<std::pair<QString, QByteArray>> outputs{{format + QStringLiteral(".txt"), text},
                                                            {QStringLiteral("linhas.json"), cells}};
        for (const auto& [name, made] : outputs) {
            QFile kept(goldenPath(name));
            if (qEnvironmentVariableIntValue("TALUS_UPDATE_GOLDEN") == 1) {
                QVERIFY(kept.open(QIODevice::WriteOnly | QIODevice::Truncate));
                kept.write(made);
                continue;
            }
            QVERIFY2(kept.open(QIODevice::ReadOnly), qPrintable(kept.fileName()));
            const QByteArray expected = kept.readAll();
            QVERIFY2(expected == made, qPrintable(name + u'\n' + firstDifference(expected, made)));
        }
    }

private:
    std::unique_ptr<DemoDatabase> m_demo;
};

QTEST_GUILESS_MAIN(TestReportGolden)
#include "tst_report_golden.moc"
