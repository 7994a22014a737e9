// The devices: PDF file read back with poppler's tools, printer with its dialog, painting.
#include "MovimentosFixture.h"

#include "platform/dialogs/ScriptedDialogService.h"
#include "platform/report/PagePainter.h"
#include "platform/report/ReportError.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace talus::report;

namespace {

// Output of a poppler tool run on file; fails the test when the tool does not run.
QString popplerTool(const QString& tool, const QStringList& arguments)
{
    // waitForFinished() also returns false when the tool could not be started, so a missing
    // program, a run past 60 seconds, a crash and a non-zero exit code all end in one warning and
    // an empty string. The caller's comparison then fails on that empty text.
    QProcess process;
    process.start(tool, arguments);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        qWarning("%s failed: %s", qPrintable(tool), process.readAllStandardError().constData());
        return {};
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

// "-layout" keeps text in its place on the page and "-" sends it to standard output, which is what
// popplerTool() reads.
QString pdfText(const QString& file)
{
    return popplerTool(QStringLiteral("pdftotext"),
                       {QStringLiteral("-layout"), file, QStringLiteral("-")});
}

// Takes one value from pdfinfo's "key: value" lines: "Pages:   2" gives "2". MultilineOption lets
// ^ and $ match at each line. The key goes into the pattern unescaped, so it must hold no regular
// expression characters. A key that is not found gives an empty string.
QString pdfInfo(const QString& file, const QString& key)
{
    const QString info = popplerTool(QStringLiteral("pdfinfo"), {file});
    const QRegularExpression line(QStringLiteral("^%1:\\s*(.*)$").arg(key),
                                  QRegularExpression::MultilineOption);
    return line.match(info).captured(1).trimmed();
}

} // namespace

class TestReportOutput : public QObject
{
    Q_OBJECT

private slots:
    // The locale must be set before a fixture generates pages: the expected figures, such as
    // "2.050,25", are in Brazilian format. A failure here keeps the other tests from running
    // without a folder to write to.
    void initTestCase()
    {
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
        QVERIFY(m_dir.isValid());
    }

    void pdfFile_data()
    {
        QTest::addColumn<QPageLayout::Orientation>("orientation");
        QTest::addColumn<QString>("pageSize");
        // A4 is 210 x 297 mm; at 72 points to the inch, 210 / 25.4 * 72 gives 595 and 297 gives
        // 842.
        QTest::newRow("A4 portrait")
            << QPageLayout::Portrait << QStringLiteral("595 x 842 pts (A4)");
        QTest::newRow("A4 landscape")
            << QPageLayout::Landscape << QStringLiteral("842 x 595 pts (A4)");
    }

    void pdfFile()
    {
        QFETCH(QPageLayout::Orientation, orientation);
        QFETCH(QString, pageSize);
        MovimentosFixture f;
        f.report->setOrientation(orientation);
        // The orientation's number keeps the two data rows from writing to the same file.
        const QString file =
            m_dir.filePath(QStringLiteral("movimentos-%1.pdf").arg(int(orientation)));
        f.report->setDeviceType(QStringLiteral("PDFFile"));
        f.report->setOutputFileName(file);
        QVERIFY(f.report->print());

        QCOMPARE(pdfInfo(file, QStringLiteral("Pages")), QString::number(f.report->pageCount()));
        QCOMPARE(pdfInfo(file, QStringLiteral("Page size")), pageSize);
        QCOMPARE(pdfInfo(file, QStringLiteral("Title")), QStringLiteral("Relatório"));

        const QString text = pdfText(file);
        const QString count = QString::number(f.report->pageCount());
        // Both the first and the last page number are looked for, so the total must be known
        // already when page 1 is drawn. In the last-page text arg() replaces both %1.
        for (const QString& expected :
             {QStringLiteral("Relatório de Teste"), QStringLiteral("Página 1 de ") + count,
              QStringLiteral("Página %1 de %1").arg(count), QStringLiteral("Total geral"),
              QStringLiteral("2.050,25"), QStringLiteral("(1.234,50)"),
              QStringLiteral("Porto Alegre"), QStringLiteral("Resumo da região"),
              QStringLiteral("conciliação")}) {
            QVERIFY2(text.contains(expected), qPrintable(expected));
        }

        // Arial came out as the metric-compatible font, embedded.
        const QString fonts = popplerTool(QStringLiteral("pdffonts"), {file});
        QVERIFY2(fonts.contains(QStringLiteral("LiberationSans")), qPrintable(fonts));
        // pdffonts prints two heading lines before the fonts, and its final newline leaves an
        // empty piece at the end.
        for (const QString& line : fonts.split(u'\n').mid(2)) {
            if (!line.trimmed().isEmpty())
                QVERIFY2(line.contains(QStringLiteral(" yes ")), qPrintable(line));
        }
    }

    // A missing file name is reported by print(), an unknown device type already by
    // setDeviceType().
    void pdfNeedsAFileName()
    {
        MovimentosFixture f;
        f.report->setDeviceType(QStringLiteral("PDFFile"));
        QVERIFY_THROWS_EXCEPTION(ReportError, f.report->print());
        QVERIFY_THROWS_EXCEPTION(ReportError, f.report->setDeviceType(QStringLiteral("Fax")));
    }

    // A handler that returns false makes print() return false. The dialog comes before the
    // report's own before-print event, so cancelling leaves that counter at 0.
    void printDialogCancelled()
    {
        MovimentosFixture f;
        int dialogs = 0;
        f.report->setPrintDialogHandler([&](QPrinter&) {
            ++dialogs;
            return false;
        });
        f.report->setDeviceType(QStringLiteral("Printer"));
        QVERIFY(!f.report->print());
        QCOMPARE(dialogs, 1);
        QCOMPARE(f.reportBeforePrintCalls, 0);
    }

    void printerPrintsTheChosenPages()
    {
        MovimentosFixture f;
        const QString file = m_dir.filePath(QStringLiteral("impresso.pdf"));
        f.report->setPrintDialogHandler([&](QPrinter& printer) {
            // What a user choosing "print to file", pages 2 to 2, leaves in the printer.
            printer.setOutputFileName(file);
            printer.setPrintRange(QPrinter::PageRange);
            printer.setFromTo(2, 2);
            return true;
        });
        f.report->setDevice(Report::Device::Printer);
        QVERIFY(f.report->print());
        // The page range limits what is printed, not what is generated: the report still counts
        // two pages and the printed one still reads "2 de 2".
        QCOMPARE(f.report->pageCount(), 2);
        QCOMPARE(pdfInfo(file, QStringLiteral("Pages")), QStringLiteral("1"));
        const QString text = pdfText(file);
        QVERIFY(text.contains(QStringLiteral("Página 2 de 2")));
        QVERIFY(!text.contains(QStringLiteral("Página 1 de 2")));
    }

    void cachedPagesPrintWithoutRegenerating()
    {
        MovimentosFixture f;
        QVERIFY(f.report->generate());
        const QString file = m_dir.filePath(QStringLiteral("cache.pdf"));
        f.report->setPrintDialogHandler([&](QPrinter& printer) {
            printer.setOutputFileName(file);
            return true;
        });
        QVERIFY(f.report->printCachedPages());
        // The one call comes from generate(); printing the cached pages must not raise the event
        // again.
        QCOMPARE(f.reportBeforePrintCalls, 1);
        QCOMPARE(pdfInfo(file, QStringLiteral("Pages")), QStringLiteral("2"));
    }

    void defaultDialogIsTheDialogService()
    {
        // setService() takes ownership, so a raw pointer is kept to script the service and read
        // its counter. The counter is read before the previous service goes back, and the checks
        // come last, because a failing QVERIFY returns at once and would leave the scripted
        // service in place for later tests.
        auto scripted = std::make_unique<talus::dialogs::ScriptedDialogService>();
        auto* service = scripted.get();
        service->setPrintDialogAccepted(false);
        auto previous = talus::dialogs::setService(std::move(scripted));
        MovimentosFixture f;
        f.report->setDevice(Report::Device::Printer);
        const bool printed = f.report->print();
        const int count = service->printDialogCount();
        talus::dialogs::setService(std::move(previous));
        QVERIFY(!printed);
        QCOMPARE(count, 1);
    }

    void painterDrawsThePage()
    {
        MovimentosFixture f;
        QVERIFY(f.report->generate());
        const Page& page = f.report->pages().at(0);
        // Pixels per millimetre, about 3.94; a width of 210 mm becomes 827 pixels.
        const double dpm = 100 / 25.4; // 100 dpi
        QImage image(qRound(page.size.width() * dpm), qRound(page.size.height() * dpm),
                     QImage::Format_RGB32);
        image.setDotsPerMeterX(qRound(100 / 0.0254));
        image.setDotsPerMeterY(qRound(100 / 0.0254));
        // A new QImage has undefined contents, so the white checks below depend on this fill.
        image.fill(Qt::white);
        {
            // The inner scope ends the painter before the pixels are read.
            QPainter painter(&image);
            PagePainter(painter).paint(page, QRectF(QPointF(0, 0), QSizeF(image.size())));
        }
        auto pixelAt = [&](QPointF mm) {
            return QColor(image.pixel(int(mm.x() * dpm), int(mm.y() * dpm)));
        };
        // The region bar's grey fill, and white outside the printed area.
        const QRectF bar = page.findElement(QStringLiteral("shpRegiao"))->rect;
        QCOMPARE(pixelAt(QPointF(bar.center().x(), bar.top() + 0.5)), QColor(0xA3, 0xA3, 0xA3));
        QCOMPARE(pixelAt(QPointF(5, 5)), QColor(Qt::white));
        // The right-aligned title has ink near the right edge of its box, none at its left.
        const QRectF title = page.findElement(QStringLiteral("lblTitulo"))->rect;
        // Counts the pixels darker than mid grey in a rectangle given in millimetres; the faint
        // edges of smoothed letters do not count.
        auto inkIn = [&](const QRectF& mm) {
            int dark = 0;
            for (int y = int(mm.top() * dpm); y < int(mm.bottom() * dpm); ++y) {
                for (int x = int(mm.left() * dpm); x < int(mm.right() * dpm); ++x)
                    dark += qGray(image.pixel(x, y)) < 128;
            }
            return dark;
        };
        QVERIFY(inkIn(QRectF(title.right() - 20, title.top(), 20, title.height())) > 20);
        QCOMPARE(inkIn(QRectF(title.left(), title.top(), 20, title.height())), 0);
    }

private:
    QTemporaryDir m_dir;
};

// Fonts and painting need a QGuiApplication, which is created before the test object and outlives
// it. The number of failed tests becomes the exit code.
int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    TestReportOutput test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_report_output.moc"
