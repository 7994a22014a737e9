#include "../common/DemoDatabase.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using talus::testing::DemoDatabase;

namespace {

struct Run
{
    QString error; // empty when every program ended well
    QByteArray csv;
    QByteArray detailCsv;
    QString workbook; // every cell's value, type and format, as openpyxl reads them
    QString pdfText;  // amounts written in C notation
    QByteArray chart;
};

QProcessEnvironment environmentOf(const QString& locale)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"LC_ALL", "LC_NUMERIC", "LANG", "LANGUAGE"})
        env.remove(QString::fromLatin1(name));
    env.insert(QStringLiteral("LANG"), locale);
    env.insert(QStringLiteral("LC_ALL"), locale);
    env.insert(QStringLiteral("TALUS_ROLE_PASSWORD"),
               QString::fromLatin1(talus::testing::kRolePassword));
    return env;
}

QByteArray run(const QString& program, const QStringList& arguments, const QProcessEnvironment& env,
               QString& error)
{
    QProcess process;
    process.setProcessEnvironment(env);
    process.start(program, arguments);
    if (!process.waitForFinished(180000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        error += QStringLiteral("%1 %2: %3\n")
                     .arg(QFileInfo(program).fileName(), arguments.join(u' '),
                          QString::fromUtf8(process.readAllStandardError()));
        return {};
    }
    return process.readAllStandardOutput();
}

QString tool(const char* name)
{
    return DemoDatabase::binDir().filePath(QString::fromLatin1(name));
}

// The workbook read by openpyxl: every cell's value, type and number format.
QString workbookValues(const QString& file, QString& error)
{
    // Python itself in the C locale: only what the file holds may differ.
    return QString::fromUtf8(run(QStringLiteral(TALUS_PYTHON3),
                                 {QStringLiteral(TALUS_READ_XLSX), file},
                                 environmentOf(QStringLiteral("C.UTF-8")), error));
}

// The amounts a person reads in the PDF ("1.234,56", "(1,234.56)") in the separators the run
// should print, turned into "1234.56" and "-1234.56": texts of runs under different locales
// then compare word for word.
QString normalisedAmounts(const QString& text, const QLocale& printed)
{
    const QString group = printed.groupSeparator();
    const QString point = printed.decimalPoint();
    static const QRegularExpression amount(
        QStringLiteral(R"((\()?(\d[\d.,\x{a0}\x{202f}]*[.,]\d{2})(\))?)"));
    QString out;
    qsizetype last = 0;
    for (auto it = amount.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        QString digits = m.captured(2);
        digits.remove(group);
        digits.replace(point, QStringLiteral("."));
        bool isNumber = false;
        const double value = digits.toDouble(&isNumber);
        out += text.mid(last, m.capturedStart() - last);
        if (isNumber && digits.count(u'.') == 1)
            out += QString::number(m.captured(1).isEmpty() ? value : -value, 'f', 2);
        else
            out += QStringLiteral("<%1 not in %2 format>").arg(m.captured(0), printed.name());
        last = m.capturedEnd();
    }
    return out + text.mid(last);
}

// The formats the report prints under an environment's locale: its own, or the session's
// language (Portuguese) when it names none.
QLocale printedLocale(const QString& environmentLocale)
{
    if (environmentLocale.startsWith(QLatin1String("C")))
        return QLocale(QLocale::Portuguese, QLocale::Brazil);
    return QLocale(environmentLocale.section(u'.', 0, 0));
}

Run runAll(const QString& database, const QString& locale, const QString& folder)
{
    const QProcessEnvironment env = environmentOf(locale);
    Run r;
    const QStringList period{QStringLiteral("--db"),     database,
                             QStringLiteral("--inicio"), QStringLiteral("01/01/2026"),
                             QStringLiteral("--fim"),    QStringLiteral("20/02/2026"),
                             QStringLiteral("--base"),   QStringLiteral("20/02/2026")};
    r.csv =
        run(tool("talus_report_query"),
            period + QStringList{QStringLiteral("--quinzena"), QStringLiteral("1")}, env, r.error);
    // A balance listing: the accounts' balances times their index, and the index itself.
    r.detailCsv = run(tool("talus_report_query"),
                      period + QStringList{QStringLiteral("--quinzena"), QStringLiteral("2"),
                                           QStringLiteral("--detalhe"), QStringLiteral("--banco"),
                                           QStringLiteral("--dia"), QStringLiteral("4")},
                      env, r.error);
    const QString pdf = QDir(folder).filePath(QStringLiteral("fluxo.pdf"));
    const QString xlsx = QDir(folder).filePath(QStringLiteral("fluxo.xlsx"));
    const QString chart = QDir(folder).filePath(QStringLiteral("saldo.png"));
    run(tool("talus_report_batch"),
        period + QStringList{QStringLiteral("--formato"), QStringLiteral("analitico"),
                             QStringLiteral("--pdf"), pdf, QStringLiteral("--xlsx"), xlsx,
                             QStringLiteral("--grafico"), chart},
        env, r.error);
    if (!r.error.isEmpty())
        return r;
    r.workbook = workbookValues(xlsx, r.error);
    // The footer's time of printing differs between runs.
    static const QRegularExpression printedAt(QStringLiteral("Emissão: \\S+ \\d\\d:\\d\\d"));
    r.pdfText = normalisedAmounts(
        QString::fromUtf8(run(QStringLiteral("pdftotext"),
                              {QStringLiteral("-layout"), pdf, QStringLiteral("-")},
                              environmentOf(QStringLiteral("C.UTF-8")), r.error)),
        printedLocale(locale));
    r.pdfText.replace(printedAt, QStringLiteral("Emissão: -"));
    QFile png(chart);
    if (png.open(QIODevice::ReadOnly))
        r.chart = png.readAll();
    return r;
}

// The first line where two texts part, for a readable failure.
QString firstDifference(const QString& a, const QString& b)
{
    const QStringList left = a.split(u'\n');
    const QStringList right = b.split(u'\n');
    for (qsizetype i = 0; i < std::max(left.size(), right.size()); ++i) {
        const QString l = left.value(i);
        const QString r = right.value(i);
        if (l != r)
            return QStringLiteral("line %1:\n  C: %2\n  here: %3").arg(i + 1).arg(l, r);
    }
    return {};
}

} // namespace

// The same figures whatever the user's locale: the query tool's CSV byte for byte, the
// workbook value for value, the PDF's amounts value for value in the locale's own separators,
// and the chart (drawn in Portuguese formats under C and pt_BR alike) pixel for pixel.
class TestLocaleOutputs : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        m_demo = std::make_unique<DemoDatabase>();
        QVERIFY(m_dir.isValid());
        QDir(m_dir.path()).mkdir(QStringLiteral("C"));
        m_c = runAll(m_demo->path(), QStringLiteral("C"), m_dir.filePath(QStringLiteral("C")));
        QVERIFY2(m_c.error.isEmpty(), qPrintable(m_c.error));
        QVERIFY(m_c.csv.contains("data_1"));
        QVERIFY(m_c.detailCsv.contains("fator"));
        QVERIFY(m_c.workbook.contains(QLatin1String("\"float\"")));
        QVERIFY(m_c.pdfText.contains(QLatin1String("Saldo Final")));
        QVERIFY(!m_c.chart.isEmpty());
    }

    void sameFiguresUnderEveryLocale_data()
    {
        QTest::addColumn<QString>("locale");
        for (const char* locale : {"pt_BR.UTF-8", "es_ES.UTF-8", "de_DE.UTF-8", "en_US.UTF-8"})
            QTest::newRow(locale) << QString::fromLatin1(locale);
    }

    void sameFiguresUnderEveryLocale()
    {
        QFETCH(QString, locale);
        const QString folder = m_dir.filePath(locale);
        QVERIFY(QDir(m_dir.path()).mkdir(locale));
        const Run here = runAll(m_demo->path(), locale, folder);
        QVERIFY2(here.error.isEmpty(), qPrintable(here.error));
        QVERIFY2(here.csv == m_c.csv, qPrintable(firstDifference(QString::fromUtf8(m_c.csv),
                                                                 QString::fromUtf8(here.csv))));
        QVERIFY2(here.detailCsv == m_c.detailCsv,
                 qPrintable(firstDifference(QString::fromUtf8(m_c.detailCsv),
                                            QString::fromUtf8(here.detailCsv))));
        QVERIFY2(here.workbook == m_c.workbook,
                 qPrintable(firstDifference(m_c.workbook, here.workbook)));
        QVERIFY2(here.pdfText == m_c.pdfText,
                 qPrintable(firstDifference(m_c.pdfText, here.pdfText)));
        if (locale.startsWith(QLatin1String("pt_BR")))
            QVERIFY(here.chart == m_c.chart);
    }

private:
    std::unique_ptr<DemoDatabase> m_demo;
    QTemporaryDir m_dir;
    Run m_c;
};

QTEST_GUILESS_MAIN(TestLocaleOutputs)
#include "tst_locale_outputs.moc"
