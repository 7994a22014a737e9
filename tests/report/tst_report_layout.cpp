// The page model keeps a report readable: no text past its box, no group header alone at the
// foot of a page, and a child report's title again where its block goes on.
#include "platform/report/DataPipeline.h"
#include "platform/report/Report.h"
#include "platform/report/RunState_p.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QTest>

using namespace talus::report;

namespace {

QStringList bandNames(const Page& page)
{
    QStringList names;
    for (const PageBand& band : page.bands)
        names.append(band.name);
    return names;
}

// A report on a page of width x height mm without margins, header or footer.
void bareReport(Report& report, double width, double height)
{
    report.pageSetup().pageSize = QPageSize(QSizeF(width, height), QPageSize::Millimeter);
    report.pageSetup().margins = QMarginsF(0, 0, 0, 0);
}

} // namespace

class TestReportLayout : public QObject
{
    Q_OBJECT

private slots:
    // Amounts and dates are measured by adding their characters' advances: the same width
    // as shaping the whole text, for fonts that kern letters and in every style.
    void figuresMeasureAsShaped()
    {
        QImage device(1, 1, QImage::Format_ARGB32);
        device.setDotsPerMeterX(qRound(1200 / 0.0254));
        device.setDotsPerMeterY(qRound(1200 / 0.0254));
        const talus::report::TextMeasure measure;
        const QStringList texts{QStringLiteral("1.234.567,89"), QStringLiteral("-0,01"),
                                QStringLiteral("(12.345,00)"),  QStringLiteral("31/12/2025"),
                                QStringLiteral("100%"),         QStringLiteral("11:11 7,7")};
        for (const QString& family : {QStringLiteral("Liberation Sans"),
                                      QStringLiteral("Liberation Serif"),
                                      QStringLiteral("DejaVu Sans")}) {
            for (const bool bold : {false, true}) {
                QFont font(family, 7);
                font.setBold(bold);
                for (const QString& text : texts) {
                    const double shaped =
                        QFontMetricsF(font, &device).horizontalAdvance(text) * 25.4 / 1200;
                    QCOMPARE(measure.width(text, font), shaped);
                }
            }
        }
        // Letters still go through shaping ("AV" kerns in these fonts).
        const QFont font(QStringLiteral("Liberation Sans"), 7);
        QCOMPARE(measure.width(QStringLiteral("AVA 10"), font),
                 QFontMetricsF(font, &device).horizontalAdvance(QStringLiteral("AVA 10")) * 25.4 /
                     1200);
    }

    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil)); }

    void textStaysInItsBox_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("width");
        QTest::addColumn<QString>("printed"); // empty: shortened with "…"
        QTest::addColumn<bool>("smaller");
        const QString name =
            QStringLiteral("BANCO ATLÂNTICO S.A. - CONTA MOVIMENTO PRINCIPAL 0001");
        QTest::newRow("a name that fits")
            << QStringLiteral("Banco Um") << 30.0 << QStringLiteral("Banco Um") << false;
        QTest::newRow("a long name is shortened") << name << 30.0 << QString() << false;
        QTest::newRow("a long amount gets a smaller font")
            << QStringLiteral("(98.765.432.109,99)") << 12.4
            << QStringLiteral("(98.765.432.109,99)") << true;
        QTest::newRow("an amount that fits")
            << QStringLiteral("1.234,50") << 12.4 << QStringLiteral("1.234,50") << false;
        QTest::newRow("a date is a figure too")
            << QStringLiteral("31/01/2026") << 5.0 << QStringLiteral("31/01/2026") << true;
    }

    void textStaysInItsBox()
    {
        QFETCH(QString, text);
        QFETCH(double, width);
        QFETCH(QString, printed);
        QFETCH(bool, smaller);
        Report report;
        bareReport(report, 100, 50);
        report.summary().setHeight(5);
        Element& label = report.summary().addElement(Element::Kind::Label, QStringLiteral("lbl"));
        label.setText(text);
        label.setGeometry(QRectF(10, 0, width, 4));
        QFont font(QStringLiteral("Arial"));
        font.setPointSizeF(5);
        label.setFont(font);
        QVERIFY(report.generate());
        const PageItem* item = report.pages().at(0).findElement(QStringLiteral("lbl"));
        QVERIFY(item);
        if (printed.isEmpty()) {
            QVERIFY2(item->text.endsWith(u'…'), qPrintable(item->text));
            QVERIFY(text.startsWith(item->text.chopped(1)));
        } else {
            QCOMPARE(item->text, printed);
        }
        QCOMPARE(item->font.pointSizeF() < 5, smaller);
        // Measured as the PDF device will draw it: inside the box.
        QImage device(1, 1, QImage::Format_ARGB32);
        device.setDotsPerMeterX(qRound(1200 / 0.0254));
        device.setDotsPerMeterY(qRound(1200 / 0.0254));
        const double mm =
            QFontMetricsF(item->font, &device).horizontalAdvance(item->text) * 25.4 / 1200;
        QVERIFY2(mm <= width, qPrintable(QString::number(mm)));
    }

    // A name that may grow takes the room up to the next text printed on its line (the digits
    // of a right-aligned amount, not its box) before it is shortened; shortened, it keeps its
    // whole text for find.
    void nameGrowsIntoFreeSpace_data()
    {
        QTest::addColumn<QString>("amount"); // the text right of the name; empty: none
        QTest::addColumn<bool>("whole");
        QTest::newRow("nothing to its right") << QString() << true;
        QTest::newRow("a short amount far right") << QStringLiteral("1,00") << true;
        QTest::newRow("a long amount close by") << QStringLiteral("(98.765.432.109,99)") << false;
    }

    void nameGrowsIntoFreeSpace()
    {
        QFETCH(QString, amount);
        QFETCH(bool, whole);
        const QString name = QStringLiteral("BANCO ATLÂNTICO S.A. - CONTA MOVIMENTO PRINCIPAL 0001");
        Report report;
        bareReport(report, 200, 50);
        report.summary().setHeight(5);
        QFont font(QStringLiteral("Arial"));
        font.setPointSizeF(5);
        Element& label = report.summary().addElement(Element::Kind::Label, QStringLiteral("nome"));
        label.setText(name);
        label.setGeometry(QRectF(10, 0, 20, 4));
        label.setFont(font);
        label.setGrowsIntoFreeSpace(true);
        Element& figure = report.summary().addElement(Element::Kind::Label, QStringLiteral("valor"));
        figure.setText(amount);
        figure.setGeometry(QRectF(32, 0, 40, 4));
        figure.setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        figure.setFont(font);
        QVERIFY(report.generate());
        const PageItem* item = report.pages().at(0).findElement(QStringLiteral("nome"));
        QVERIFY(item);
        if (whole) {
            QCOMPARE(item->text, name);
            QVERIFY(item->fullText.isEmpty());
        } else {
            QVERIFY2(item->text.endsWith(u'…'), qPrintable(item->text));
            QCOMPARE(item->fullText, name);
            // Never over the amount's digits.
            const PageItem* digits = report.pages().at(0).findElement(QStringLiteral("valor"));
            QImage device(1, 1, QImage::Format_ARGB32);
            device.setDotsPerMeterX(qRound(1200 / 0.0254));
            const double mm =
                QFontMetricsF(item->font, &device).horizontalAdvance(item->text) * 25.4 / 1200;
            const double digitsStart =
                digits->rect.right() -
                QFontMetricsF(digits->font, &device).horizontalAdvance(digits->text) * 25.4 / 1200;
            QVERIFY(item->rect.left() + mm < digitsStart);
        }
    }

    void groupHeaderNeverEndsAPage_data()
    {
        // Every band 10 mm on a 100 mm page: ten bands per page.
        QTest::addColumn<bool>("nested"); // outer group O around the inner group I
        QTest::addColumn<QStringList>("firstPageEnd");
        QTest::addColumn<QStringList>("secondPage");
        const QString oh = QStringLiteral("OHeader"), ih = QStringLiteral("IHeader"),
                      d = QStringLiteral("Detail");
        // I(a): header and eight lines fill 90 mm; I(b)'s header would end the page.
        QTest::newRow("a header goes over with its first line")
            << false << QStringList({d, d}) << QStringList({ih, d, d, d});
        // The outer header is printed again on the next page, above the moved inner one.
        QTest::newRow("under a repeated outer header")
            << true << QStringList({d, d}) << QStringList({oh, ih, d, d, d});
    }

    void groupHeaderNeverEndsAPage()
    {
        QFETCH(bool, nested);
        QFETCH(QStringList, firstPageEnd);
        QFETCH(QStringList, secondPage);
        MemoryPipeline rows(QStringLiteral("rows"), {QStringLiteral("O"), QStringLiteral("I")});
        for (int i = 0; i < (nested ? 7 : 8); ++i)
            rows.appendRow({QStringLiteral("x"), QStringLiteral("a")});
        for (int i = 0; i < 3; ++i)
            rows.appendRow({QStringLiteral("x"), QStringLiteral("b")});
        Report report;
        bareReport(report, 100, 100);
        report.setPipeline(&rows);
        report.detail().setHeight(10);
        report.detail().setName(QStringLiteral("Detail"));
        const QStringList groups = nested ? QStringList{QStringLiteral("O"), QStringLiteral("I")}
                                          : QStringList{QStringLiteral("I")};
        for (const QString& name : groups) {
            Group& group = report.addGroup(name, name);
            group.setReprintHeader(true);
            group.header().setName(name + QStringLiteral("Header"));
            group.header().setHeight(10);
        }
        QVERIFY(report.generate());
        QCOMPARE(report.pageCount(), 2);
        const QStringList first = bandNames(report.pages().at(0));
        QCOMPARE(first.mid(first.size() - 2), firstPageEnd);
        QCOMPARE(bandNames(report.pages().at(1)), secondPage);
        QCOMPARE(first.count(QStringLiteral("IHeader")) +
                     bandNames(report.pages().at(1)).count(QStringLiteral("IHeader")),
                 2); // moved, not printed twice
    }

    void continuedChildBlockRepeatsItsTitle()
    {
        // Five lines of 10 mm, then a child report with a 10 mm title and twelve 10 mm lines.
        MemoryPipeline rows(QStringLiteral("rows"), {QStringLiteral("N")});
        for (int i = 1; i <= 5; ++i)
            rows.appendRow({i});
        MemoryPipeline accounts(QStringLiteral("accounts"), {QStringLiteral("CONTA")});
        for (int i = 1; i <= 12; ++i)
            accounts.appendRow({QStringLiteral("conta %1").arg(i)});
        Report report;
        bareReport(report, 100, 100);
        report.setPipeline(&rows);
        report.detail().setHeight(10);
        report.summary().setHeight(10);
        Element& block =
            report.summary().addElement(Element::Kind::SubReport, QStringLiteral("sr"));
        block.setGeometry(QRectF(0, 0, 100, 10));
        auto child = std::make_unique<Report>(QStringLiteral("banco"));
        child->setPipeline(&accounts);
        child->title().setName(QStringLiteral("Titulo"));
        child->title().setHeight(10);
        Element& caption =
            child->title().addElement(Element::Kind::Label, QStringLiteral("lblBanco"));
        caption.setText(QStringLiteral("Banco"));
        caption.setGeometry(QRectF(0, 0, 40, 8));
        child->detail().setName(QStringLiteral("Conta"));
        child->detail().setHeight(10);
        Element& account =
            child->detail().addElement(Element::Kind::DBText, QStringLiteral("txtConta"));
        account.setField(QStringLiteral("CONTA"));
        account.setGeometry(QRectF(0, 0, 40, 8));
        block.setChildReport(std::move(child));
        QVERIFY(report.generate());

        QStringList lines;
        for (const Page& page : report.pages()) {
            const QStringList names = bandNames(page);
            const qsizetype firstLine = names.indexOf(QStringLiteral("Conta"));
            if (firstLine < 0)
                continue;
            // The title opens the block's part on every page, and never ends a page alone.
            const qsizetype title = names.indexOf(QStringLiteral("Titulo"));
            QVERIFY(title >= 0 && title < firstLine);
            QVERIFY(page.bands.at(size_t(title)).top < page.bands.at(size_t(firstLine)).top);
            QCOMPARE(names.count(QStringLiteral("Titulo")), 1);
            QVERIFY(names.last() != QStringLiteral("Titulo"));
            for (const PageItem* item : page.itemsOf(QStringLiteral("txtConta")))
                lines.append(item->text);
        }
        QCOMPARE(lines.size(), 12); // every account once
        QCOMPARE(lines.last(), QStringLiteral("conta 12"));
        QVERIFY(report.pageCount() >= 2);
    }
};

QTEST_MAIN(TestReportLayout)
#include "tst_report_layout.moc"
