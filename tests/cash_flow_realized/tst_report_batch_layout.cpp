#include "../queries/ErpFixture.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString kLongName = QStringLiteral("BANCO ATLÂNTICO S.A. - CONTA MOVIMENTO PRINCIPAL 0001");

// A large company's figures: an eleven-digit opening balance and ten-digit movements on
// neighbouring days, in and out, so the day columns, the totals and the bank block's
// "Total Período" all carry long amounts side by side.
QString wideRows()
{
    QString rows = account(900, 1, QStringLiteral("12345"), QStringLiteral("6"), kLongName,
                           QStringLiteral("98765432109.99")) +
                   account(901, 1, QStringLiteral("777"), QStringLiteral("NULL"),
                           QStringLiteral("Conta Movimento"), QStringLiteral("1000.00"));
    int id = 0;
    for (int n = 2; n <= 9; ++n) {
        rows += accountLine(++id, 900, day(n), QStringLiteral("9876543210.99"), 1,
                            QStringLiteral("101"));
        rows += accountLine(++id, 900, day(n), QStringLiteral("8765432109.87"), 2,
                            QStringLiteral("201"));
    }
    rows += receipt(++id, day(10), QStringLiteral("123456789.01"), QStringLiteral("R"),
                    QStringLiteral("102"));
    return rows;
}

struct Word
{
    QRectF box;
    QString text;
    int page;
};

// The words of a PDF with their boxes, as poppler's pdftotext -bbox reads them.
QList<Word> pdfWords(const QString& pdf)
{
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return {};
    const QString html = QString::fromUtf8(process.readAllStandardOutput());
    static const QRegularExpression pattern(QStringLiteral(
        R"re(<page |<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
    QList<Word> words;
    int page = 0;
    for (auto it = pattern.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (m.captured(0).startsWith(QLatin1String("<page"))) {
            ++page;
            continue;
        }
        const QPointF topLeft(m.captured(1).toDouble(), m.captured(2).toDouble());
        const QPointF bottomRight(m.captured(3).toDouble(), m.captured(4).toDouble());
        QString text = m.captured(5);
        text.replace(QLatin1String("&amp;"), QLatin1String("&"))
            .replace(QLatin1String("&lt;"), QLatin1String("<"))
            .replace(QLatin1String("&gt;"), QLatin1String(">"));
        words.append(Word{QRectF(topLeft, bottomRight), text, page});
    }
    return words;
}

} // namespace

// Nothing of the report is drawn over anything else, whatever the figures: the batch tool's
// PDF read back by poppler.
class TestReportBatchLayout : public QObject
{
    Q_OBJECT
private slots:
    void wideNamesAndAmountsStayReadable_data()
    {
        QTest::addColumn<QString>("format");
        QTest::newRow("analytic") << QStringLiteral("analitico");
        QTest::newRow("synthetic") << QStringLiteral("sintetico");
    }

    void wideNamesAndAmountsStayReadable()
    {
        QFETCH(QString, format);
        ErpFixture erp(wideRows());
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("largo.pdf"));
        QProcess batch;
        // No locale named, or the Brazilian one: the Brazilian formats either way.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        if (!environment.value(QStringLiteral("LC_ALL")).startsWith(QLatin1String("pt_BR"))) {
            for (const char* name : {"LC_ALL", "LC_NUMERIC", "LANG"})
                environment.remove(QString::fromLatin1(name));
        }
        batch.setProcessEnvironment(environment);
        batch.start(QDir(QString::fromLocal8Bit(qgetenv("TALUS_BIN_DIR")))
                        .filePath(QStringLiteral("talus_report_batch")),
                    {QStringLiteral("--db"), erp.path(), QStringLiteral("--inicio"),
                     QStringLiteral("01/03/2025"), QStringLiteral("--fim"),
                     QStringLiteral("15/03/2025"), QStringLiteral("--base"),
                     QStringLiteral("15/03/2025"), QStringLiteral("--formato"), format,
                     QStringLiteral("--pdf"), pdf});
        QVERIFY(batch.waitForFinished(120000));
        QVERIFY2(batch.exitCode() == 0, batch.readAllStandardError().constData());

        const QList<Word> words = pdfWords(pdf);
        QVERIFY(!words.isEmpty());
        // Every amount whole: one word in the Brazilian format, never shortened.
        static const QRegularExpression amount(
            QStringLiteral(R"(^\(?\d{1,3}(\.\d{3})*,\d{2}\)?$)"));
        QStringList texts;
        int longAmounts = 0;
        for (const Word& word : words) {
            texts.append(word.text);
            if (word.text.contains(u','))
                QVERIFY2(amount.match(word.text).hasMatch(), qPrintable(word.text));
            QVERIFY2(!(word.text.contains(u'…') &&
                       word.text.contains(QRegularExpression(QStringLiteral("\\d")))),
                     qPrintable(word.text));
            // Ten digits and more before the decimals.
            if (amount.match(word.text).hasMatch() &&
                word.text.count(QRegularExpression(QStringLiteral("\\d"))) >= 12)
                ++longAmounts;
        }
        // The day columns of the analytic report; the synthetic one prints totals only.
        QVERIFY2(format != QLatin1String("analitico") ||
                     (texts.contains(QStringLiteral("9.876.543.210,99")) &&
                      texts.contains(QStringLiteral("(8.765.432.109,87)"))),
                 qPrintable(texts.join(u' ')));
        QVERIFY2(longAmounts >= 6, qPrintable(texts.join(u' ')));
        // The long account name, shortened with "…" in the analytic bank block; the synthetic
        // one's line has room for the whole name.
        QVERIFY(texts.contains(QStringLiteral("BANCO")));
        if (format == QLatin1String("analitico"))
            QVERIFY(std::any_of(words.begin(), words.end(),
                                [](const Word& w) { return w.text.endsWith(u'…'); }));
        else
            QVERIFY2(texts.join(u' ').contains(kLongName), qPrintable(texts.join(u' ')));
        // No two words drawn over each other (a hair's touch allowed).
        constexpr double Touch = 0.3; // points
        for (int i = 0; i < words.size(); ++i) {
            for (int j = i + 1; j < words.size(); ++j) {
                if (words[i].page != words[j].page)
                    continue;
                const QRectF overlap = words[i].box.intersected(words[j].box);
                QVERIFY2(overlap.width() <= Touch || overlap.height() <= Touch,
                         qPrintable(QStringLiteral("page %1: \"%2\" over \"%3\"")
                                        .arg(words[i].page)
                                        .arg(words[i].text, words[j].text)));
            }
        }
    }
};

QTEST_GUILESS_MAIN(TestReportBatchLayout)
#include "tst_report_batch_layout.moc"
