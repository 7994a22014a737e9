// The engine's page model for the test report: pages, bands, sums, groups, child reports.
#include "MovimentosFixture.h"

#include "platform/report/ReportError.h"

#include <QGuiApplication>
#include <QSet>
#include <QTest>

using namespace talus::report;

namespace {

// Tolerance in millimetres for positions and heights that come out of sums of measured values.
constexpr double Eps = 0.01;

// Bands are listed in print order, so a test can compare a whole page layout as one list of names.
QStringList bandNames(const Page& page)
{
    QStringList names;
    for (const PageBand& band : page.bands)
        names.append(band.name);
    return names;
}

// Texts of one element over all pages, in print order.
QStringList textsOf(const Report& report, const QString& element)
{
    QStringList texts;
    for (const Page& page : report.pages()) {
        // One element can give several items on a page: one for each row printed, and for a memo
        // one for each wrapped line. A hidden element gives none, while a blank value gives an
        // item with empty text.
        for (const PageItem* item : page.itemsOf(element)) {
            if (item->kind == PageItem::Kind::Text)
                texts.append(item->text);
        }
    }
    return texts;
}

QStringList repeat(const QString& text, int count)
{
    QStringList list;
    for (int i = 0; i < count; ++i)
        list.append(text);
    return list;
}

// A report on a 100 x 100 mm page without margins, header or footer: eight detail rows of 10 mm
// and a summary with a label and a child report of `childRows` rows of 10 mm below it.
struct BlockReport
{
    // On the 100 mm page the rows take 0 to 80 mm and the label 80 to 85, so the child starts with
    // 15 mm left: room for one of its 10 mm rows. The summary's 40 mm are the label's 5 plus the
    // 35 set aside for the child, which may need more or less than that.
    explicit BlockReport(int childRows, bool keepTogether)
        : rows(QStringLiteral("rows"), {QStringLiteral("N")}),
          childData(QStringLiteral("child"), {QStringLiteral("ITEM")})
    {
        for (int i = 1; i <= 8; ++i)
            rows.appendRow({i});
        for (int i = 1; i <= childRows; ++i)
            childData.appendRow({QStringLiteral("filho %1").arg(i)});
        report.pageSetup().pageSize = QPageSize(QSizeF(100, 100), QPageSize::Millimeter);
        report.pageSetup().margins = QMarginsF(0, 0, 0, 0);
        report.setPipeline(&rows);
        report.detail().setHeight(10);
        Element& n = report.detail().addElement(Element::Kind::DBText, QStringLiteral("txtN"));
        n.setField(QStringLiteral("N"));
        n.setGeometry(QRectF(0, 0, 20, 5));
        report.summary().setHeight(40);
        Element& label = report.summary().addElement(Element::Kind::Label, QStringLiteral("lbl"));
        label.setText(QStringLiteral("Resumo"));
        label.setGeometry(QRectF(0, 0, 40, 5));
        Element& sub = report.summary().addElement(Element::Kind::SubReport, QStringLiteral("sr"));
        sub.setGeometry(QRectF(0, 5, 100, 35));
        sub.setKeepTogether(keepTogether);
        // The child is filled in before it is moved into the element; afterwards the element owns
        // it and it is reached through `childReport()`.
        auto child = std::make_unique<Report>(QStringLiteral("filho"));
        child->setPipeline(&childData);
        child->detail().setName(QStringLiteral("bndFilho"));
        child->detail().setHeight(10);
        Element& item =
            child->detail().addElement(Element::Kind::DBText, QStringLiteral("txtItem"));
        item.setField(QStringLiteral("ITEM"));
        item.setGeometry(QRectF(0, 0, 50, 5));
        sub.setChildReport(std::move(child));
    }

    // The reports are given the addresses of both pipelines. Declared before `report`, the
    // pipelines are destroyed after it, so those addresses stay valid for the whole life of the
    // report.
    MemoryPipeline rows;
    MemoryPipeline childData;
    Report report;
};

} // namespace

// Every test builds its own report and data, so no layout, handler or row carries over from one
// test to the next. What they do share is the default locale set once at the start. Lengths are in
// millimetres, and item positions are measured from the corner of the paper, margins included.
class TestReportEngine : public QObject
{
    Q_OBJECT

private slots:
    // The expected texts use a decimal comma and a dot for thousands, and the elements take their
    // separators from the default locale, so this must run before the first test.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil)); }

    // Texts carry the tag of the band that printed them, as it was for their row; a child
    // report's texts keep the tags of its own bands.
    void cellTags()
    {
        BlockReport block(2, false);
        // The tag is a function and not a fixed value: it is asked while the band prints, when the
        // pipeline stands on that band's row. That is how row 3 gets the tag 3.
        block.report.detail().setCellTag([&] { return block.rows.value(QStringLiteral("N")); });
        block.report.summary().setCellTag([] { return QVariant(QStringLiteral("resumo")); });
        // The child prints inside the summary, whose tag is "resumo", yet its rows must show their
        // own ITEM here and not the tag of the band around them.
        block.report.findElement(u"sr")->childReport()->detail().setCellTag(
            [&] { return block.childData.value(QStringLiteral("ITEM")); });
        QVERIFY(block.report.generate());
        QStringList tags;
        for (const Page& page : block.report.pages()) {
            for (const PageItem& item : page.items)
                tags << item.text + QLatin1Char('=') + item.cell.toString();
        }
        QCOMPARE(tags,
                 QStringList({QStringLiteral("1=1"), QStringLiteral("2=2"), QStringLiteral("3=3"),
                              QStringLiteral("4=4"), QStringLiteral("5=5"), QStringLiteral("6=6"),
                              QStringLiteral("7=7"), QStringLiteral("8=8"),
                              QStringLiteral("Resumo=resumo"), QStringLiteral("filho 1=filho 1"),
                              QStringLiteral("filho 2=filho 2")}));
    }

    void pagesAndBands()
    {
        MovimentosFixture f;
        QVERIFY(f.report->generate());
        QCOMPARE(f.report->pageCount(), 2);
        const Page& first = f.report->pages().at(0);
        const Page& second = f.report->pages().at(1);
        QCOMPARE(first.size, QSizeF(210, 297));

        const QStringList norte = {QStringLiteral("bndCabecalho"), QStringLiteral("bndTitulo"),
                                   QStringLiteral("bndRegiaoCabecalho"),
                                   QStringLiteral("bndCidadeCabecalho")};
        QStringList expected = norte;
        expected << repeat(QStringLiteral("bndItem"), 3) << QStringLiteral("bndCidadeRodape")
                 << QStringLiteral("bndCidadeCabecalho") << repeat(QStringLiteral("bndItem"), 2)
                 << QStringLiteral("bndCidadeRodape") << QStringLiteral("bndRegiaoRodape")
                 << QStringLiteral("bndResumoTitulo") << repeat(QStringLiteral("bndResumoItem"), 2)
                 << QStringLiteral("bndResumoTotal") << QStringLiteral("bndRegiaoCabecalho")
                 << QStringLiteral("bndCidadeCabecalho");
        // Curitiba's rows then fill the page: as many as end above the footer.
        const QStringList names = bandNames(first);
        QCOMPARE(names.mid(0, expected.size()), expected);
        // Everything after the expected names is Curitiba's rows plus the page footer, hence the 1
        // taken off. The count is computed, not fixed, since it depends on how many lines the long
        // description above wraps into on this machine's fonts.
        const int curitibaRows = int(names.size() - expected.size() - 1);
        QCOMPARE(names.mid(expected.size()), repeat(QStringLiteral("bndItem"), curitibaRows)
                                                 << QStringLiteral("bndRodape"));
        // The footer is the last band, so the one before it is the last row. It must end above the
        // footer at 279 mm, and a second row of the same height must not have fitted; together the
        // two checks prove the page is exactly full.
        const PageBand& lastRow = first.bands.at(first.bands.size() - 2);
        QVERIFY(lastRow.top + lastRow.height <= 279 + Eps);
        QVERIFY(lastRow.top + 2 * lastRow.height > 279);
        // Of Curitiba's 14 rows those left over from page 1 print here, plus the single row of
        // Porto Alegre.
        QCOMPARE(second.bandCount(QStringLiteral("bndItem")), 14 - curitibaRows + 1);

        // The page header at the top margin, the title under it, the footer on the bottom margin.
        QCOMPARE(first.findBand(QStringLiteral("bndCabecalho"))->top, 10.0);
        // The header takes 20 mm from the 10 mm margin, so the title starts at 30 and, being 10 mm
        // high, leaves the first region header at 40. The footer is 8 mm high: 297 - 10 - 8 = 279.
        QCOMPARE(first.findBand(QStringLiteral("bndTitulo"))->top, 30.0);
        QCOMPARE(first.findBand(QStringLiteral("bndRegiaoCabecalho"))->top, 40.0);
        QCOMPARE(first.findBand(QStringLiteral("bndRodape"))->top, 279.0);
        QCOMPARE(second.findBand(QStringLiteral("bndRodape"))->top, 279.0);

        // Page number and count, and the page header reading the row being printed.
        QCOMPARE(textsOf(*f.report, QStringLiteral("varPagina")),
                 QStringList({QStringLiteral("Página 1 de 2"), QStringLiteral("Página 2 de 2")}));
        // Page 2 opens in the middle of Curitiba, so its header already reads Sul.
        QCOMPARE(textsOf(*f.report, QStringLiteral("hdrRegiao")),
                 QStringList({QStringLiteral("Norte"), QStringLiteral("Sul")}));
        QCOMPARE(textsOf(*f.report, QStringLiteral("varData")).value(0),
                 QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
        // The report's BeforePrint ran once, before the first page header.
        QCOMPARE(f.reportBeforePrintCalls, 1);
        // The handler changes the element itself, so the new text holds for every later page and
        // not only for the one being printed.
        QCOMPARE(textsOf(*f.report, QStringLiteral("lblTitulo")),
                 repeat(QStringLiteral("Relatório de Teste"), 2));
        QVERIFY(!second.findBand(QStringLiteral("bndTitulo")));
        QCOMPARE(second.bandCount(QStringLiteral("bndResumoGeral")), 1);
    }

    // The same rows feed four sums that differ only in when they go back to zero. Belém gives 100
    // + 250.5 - 50.25 = 300.25; adding Manaus makes 1534.75, Curitiba 3284.75 and Porto Alegre
    // 2050.25. For the regions, Norte is 300.25 + 1234.5 and Sul 1750 - 1234.5.
    void sumsAndResets()
    {
        MovimentosFixture f;
        QVERIFY(f.report->generate());
        // Per city, reset by the city; running over the report; per region; the whole report.
        QCOMPARE(textsOf(*f.report, QStringLiteral("sumCidade")),
                 QStringList({QStringLiteral("300,25"), QStringLiteral("1.234,50"),
                              QStringLiteral("1.750,00"), QStringLiteral("(1.234,50)")}));
        QCOMPARE(textsOf(*f.report, QStringLiteral("sumAcumulado")),
                 QStringList({QStringLiteral("300,25"), QStringLiteral("1.534,75"),
                              QStringLiteral("3.284,75"), QStringLiteral("2.050,25")}));
        QCOMPARE(textsOf(*f.report, QStringLiteral("sumRegiao")),
                 QStringList({QStringLiteral("1.534,75"), QStringLiteral("515,50")}));
        QCOMPARE(textsOf(*f.report, QStringLiteral("sumGeral")),
                 QStringList({QStringLiteral("2.050,25")}));
        // The child report sums its own rows, reloaded for each region by the header handler.
        QCOMPARE(textsOf(*f.report, QStringLiteral("sumResumo")),
                 QStringList({QStringLiteral("7"), QStringLiteral("10")}));
        QCOMPARE(textsOf(*f.report, QStringLiteral("txtItem")),
                 QStringList({QStringLiteral("Caixas"), QStringLiteral("Pacotes"),
                              QStringLiteral("Caixas")}));
    }

    // Looks at what page 2 repeats when the page break falls inside an open group: the region
    // header returns, the city header does not.
    void repeatedGroupHeader()
    {
        MovimentosFixture f;
        QVERIFY(f.report->generate());
        const Page& second = f.report->pages().at(1);
        // Right under the page header, the open region's header again; the city header, not
        // asked to repeat, only where Porto Alegre starts.
        QCOMPARE(bandNames(second).mid(0, 3),
                 QStringList({QStringLiteral("bndCabecalho"), QStringLiteral("bndRegiaoCabecalho"),
                              QStringLiteral("bndItem")}));
        // On page 1 this place under the header belonged to the title, which is not repeated, so
        // the region header moves up to 30 mm.
        QCOMPARE(second.bands.at(1).top, 30.0);
        QCOMPARE(second.findElement(QStringLiteral("txtRegiao"))->text, QStringLiteral("Sul"));
        QCOMPARE(second.bandCount(QStringLiteral("bndCidadeCabecalho")), 1);
        QCOMPARE(second.findElement(QStringLiteral("txtCidade"))->text,
                 QStringLiteral("Porto Alegre"));
        // Its BeforePrint ran again for the repetition.
        QCOMPARE(f.regionHeaderCalls, QStringList({QStringLiteral("Norte"), QStringLiteral("Sul"),
                                                   QStringLiteral("Sul")}));
        // Every row once, in order, over the two pages.
        QStringList codes;
        for (int code = 1; code <= 20; ++code)
            codes.append(QString::number(code));
        QCOMPARE(textsOf(*f.report, QStringLiteral("txtCodigo")), codes);
    }

    // Follows one row whose text is too long for its memo and checks what moves, what grows and
    // what stays in that band. The number of lines depends on the fonts, so the expected positions
    // are worked out from the lines found instead of being written as constants.
    void memoStretchesItsBand()
    {
        MovimentosFixture f;
        QVERIFY(f.report->generate());
        const Page& page = f.report->pages().at(0);
        std::vector<const PageBand*> details;
        for (const PageBand& band : page.bands) {
            if (band.name == u"bndItem")
                details.push_back(&band);
        }
        const PageBand& grown = *details.at(3); // code 4, the long description
        // The call returns the memo lines of the whole page, so the loop below keeps those whose
        // top lies within the grown band.
        const auto lines = page.itemsOf(QStringLiteral("mmDescricao"));
        std::vector<const PageItem*> memo;
        for (const PageItem* line : lines) {
            if (line->rect.top() >= grown.top - Eps && line->rect.top() < grown.top + grown.height)
                memo.push_back(line);
        }
        QVERIFY2(memo.size() >= 3, "the long description wraps over several lines");
        QStringList words;
        for (size_t i = 0; i < memo.size(); ++i) {
            // The memo grows downwards only: each line keeps the 60 mm width and starts where the
            // one before it ends.
            QVERIFY(memo[i]->rect.width() == 60.0);
            if (i > 0)
                QVERIFY(qAbs(memo[i]->rect.top() - memo[i - 1]->rect.bottom()) < Eps);
            words.append(memo[i]->text);
        }
        // Joining with one space gives back the source text only if wrapping breaks at spaces,
        // drops the space at each break and loses no word.
        QCOMPARE(words.join(u' '), MovimentosFixture::longDescription());

        // The memo grew by what it needed past its 4 mm; the line below moved with it and
        // ends the band now; the amount beside it did not move; the next band starts after.
        const double lineHeight = memo[0]->rect.height();
        // The memo was laid out 4 mm high in a band of 9.5 mm. With three lines of 4 mm, for
        // example, it would need 12 mm, grow by 8 and make the band 17.5 mm high.
        const double growth = memo.size() * lineHeight - 4;
        QVERIFY(qAbs(grown.height - (9.5 + growth)) < Eps);
        QCOMPARE(details.at(4)->top, grown.top + grown.height);
        bool foundLine = false;
        for (const PageItem* line : page.itemsOf(QStringLiteral("linItem"))) {
            if (qAbs(line->rect.top() - (grown.top + 9.5 + growth)) < Eps)
                foundLine = true;
        }
        QVERIFY(foundLine);
        bool foundValue = false;
        for (const PageItem* value : page.itemsOf(QStringLiteral("txtValor"))) {
            // On this page only code 4 prints this text: Curitiba's amounts stay below 200, and
            // the other 1234.5 is negative and in brackets. The amount keeps its place 1 mm below
            // the top of the band.
            if (value->text == u"1.234,50")
                foundValue = qAbs(value->rect.top() - (grown.top + 1)) < Eps;
        }
        QVERIFY(foundValue);
        // The column shading follows the band's height.
        bool foundShade = false;
        // The shade is recognised by its top, which is the top of the band; its height must be the
        // grown height and not the one in the layout.
        for (const PageItem* shade : page.itemsOf(QStringLiteral("shpColuna"))) {
            if (qAbs(shade->rect.top() - grown.top) < Eps)
                foundShade = qAbs(shade->rect.height() - grown.height) < Eps;
        }
        QVERIFY(foundShade);
    }

    void valuesAndVisibility()
    {
        MovimentosFixture f;
        QVERIFY(f.report->generate());
        // Blank when zero, brackets when negative, the locale's separators.
        QCOMPARE(textsOf(*f.report, QStringLiteral("txtValor")).mid(0, 5),
                 QStringList({QStringLiteral("100,00"), QStringLiteral("250,50"),
                              QStringLiteral("(50,25)"), QStringLiteral("1.234,50"), QString()}));
        QCOMPARE(textsOf(*f.report, QStringLiteral("txtValor")).last(),
                 QStringLiteral("(1.234,50)"));
        // The detail's BeforePrint showed the label only on the two negative rows.
        QCOMPARE(textsOf(*f.report, QStringLiteral("lblNegativo")).size(), 2);
        QCOMPARE(f.report->findElement(u"lblNegativo")->isVisible(), true); // last row: negative
    }

    void rightAnchorsFollowOrientation_data()
    {
        QTest::addColumn<QPageLayout::Orientation>("orientation");
        QTest::addColumn<QSizeF>("paper");
        QTest::newRow("portrait") << QPageLayout::Portrait << QSizeF(210, 297);
        QTest::newRow("landscape") << QPageLayout::Landscape << QSizeF(297, 210);
    }

    void rightAnchorsFollowOrientation()
    {
        QFETCH(QPageLayout::Orientation, orientation);
        QFETCH(QSizeF, paper);
        MovimentosFixture f;
        f.report->setOrientation(orientation);
        QVERIFY(f.report->generate());
        // Both limits are derived from the paper: the right edge is 200 mm in portrait and 287 in
        // landscape, and the body ends at 279 or 192, above the 8 mm footer and the 10 mm margin.
        const double right = paper.width() - 10;
        const double bodyBottom = paper.height() - 10 - 8;
        for (const Page& page : f.report->pages()) {
            QCOMPARE(page.size, paper);
            QCOMPARE(page.findElement(QStringLiteral("lblTitulo"))->rect.right(), right);
            // A right-anchored label slides with the edge and keeps its width, whereas the header
            // line below is tied to both sides and gets longer on wider paper.
            QCOMPARE(page.findElement(QStringLiteral("lblTitulo"))->rect.width(), 100.0);
            QCOMPARE(page.findElement(QStringLiteral("varPagina"))->rect.right(), right);
            const QRectF line = page.findElement(QStringLiteral("linCabecalho"))->rect;
            QCOMPARE(line.left(), 10.0);
            QCOMPARE(line.right(), right);
            for (const PageItem* value : page.itemsOf(QStringLiteral("txtValor")))
                QCOMPARE(value->rect.right(), right);
            // Left-anchored elements stay put.
            QCOMPARE(page.findElement(QStringLiteral("lblEmpresa"))->rect.left(), 10.0);
            QCOMPARE(page.findBand(QStringLiteral("bndRodape"))->top, bodyBottom);
            // Nothing of the body runs into the footer.
            for (const PageBand& band : page.bands) {
                // Page header and footer lie outside the body, which runs from the end of the
                // header at 30 mm to the top of the footer.
                if (band.name == u"bndRodape" || band.name == u"bndCabecalho")
                    continue;
                QVERIFY2(band.top >= 30 - Eps && band.top + band.height <= bodyBottom + Eps,
                         qPrintable(band.name));
            }
        }
        // Every row printed once, whatever the number of pages.
        QCOMPARE(textsOf(*f.report, QStringLiteral("txtCodigo")).size(), 20);
        // One `arg` call replaces both places of `%1`, so the last page must show its own number
        // as the total.
        QCOMPARE(textsOf(*f.report, QStringLiteral("varPagina")).last(),
                 QStringLiteral("Página %1 de %1").arg(f.report->pageCount()));
    }

    // The region's page break comes before its second group only; the first group starts on the
    // page already open, or there would be three pages here.
    void newPagePerGroup()
    {
        MovimentosFixture f;
        f.report->findGroup(u"grpRegiao")->setNewPage(true);
        QVERIFY(f.report->generate());
        QCOMPARE(f.report->pageCount(), 2);
        const Page& first = f.report->pages().at(0);
        const Page& second = f.report->pages().at(1);
        // Page 1 must end with the closing bands of Norte and the child report, and the footer
        // follows at once although there is space left.
        QCOMPARE(bandNames(first).mid(bandNames(first).size() - 6),
                 QStringList({QStringLiteral("bndRegiaoRodape"), QStringLiteral("bndResumoTitulo"),
                              QStringLiteral("bndResumoItem"), QStringLiteral("bndResumoItem"),
                              QStringLiteral("bndResumoTotal"), QStringLiteral("bndRodape")}));
        QVERIFY(!first.findText(QStringLiteral("Sul")));
        QCOMPARE(bandNames(second).mid(0, 3),
                 QStringList({QStringLiteral("bndCabecalho"), QStringLiteral("bndRegiaoCabecalho"),
                              QStringLiteral("bndCidadeCabecalho")}));
        // Sul appears once: the header that starts the group on the new page is not also printed
        // as a repeated one.
        QCOMPARE(f.regionHeaderCalls,
                 QStringList({QStringLiteral("Norte"), QStringLiteral("Sul")}));
    }

    void childKeptTogether_data()
    {
        QTest::addColumn<int>("childRows");
        QTest::addColumn<bool>("keepTogether");
        QTest::addColumn<QList<int>>("rowsPerPage");
        // 80 mm of rows, then the label (5 mm) and the child at 85 mm on a 100 mm page.
        QTest::newRow("kept together moves to the next page") << 3 << true << QList<int>{0, 3};
        // The 15 mm left on page 1 take one row of 10 mm, and the other two go on. In the row
        // above, the three rows need 30 mm, so all of them move.
        QTest::newRow("not kept together splits") << 3 << false << QList<int>{1, 2};
        // Twelve rows need 120 mm and no page can hold them. The child still starts on a fresh
        // page, which takes ten, and the last two follow.
        QTest::newRow("longer than a page splits anyway") << 12 << true << QList<int>{0, 10, 2};
        // Without the flag the 15 mm on page 1 are used first: one row, then ten on a full page,
        // then the last one.
        QTest::newRow("longer than a page, not kept") << 12 << false << QList<int>{1, 10, 1};
    }

    void childKeptTogether()
    {
        QFETCH(int, childRows);
        QFETCH(bool, keepTogether);
        QFETCH(QList<int>, rowsPerPage);
        BlockReport block(childRows, keepTogether);
        QVERIFY(block.report.generate());
        QList<int> counted;
        for (const Page& page : block.report.pages())
            counted.append(int(page.itemsOf(QStringLiteral("txtItem")).size()));
        QCOMPARE(counted, rowsPerPage);
        // Only the child moves to the next page; the label above it in the same summary stays
        // where it was.
        QVERIFY(block.report.pages().at(0).findText(QStringLiteral("Resumo")));
        // Counts per page could hide a row lost and another printed twice, so the total and the
        // last text are checked too.
        QStringList items = textsOf(block.report, QStringLiteral("txtItem"));
        QCOMPARE(items.size(), childRows);
        QCOMPARE(items.last(), QStringLiteral("filho %1").arg(childRows));
        for (const Page& page : block.report.pages()) {
            for (const PageItem& item : page.items)
                QVERIFY(item.rect.bottom() <= 100 + Eps);
        }
    }

    // A single band higher than the page must be cut between lines. The body is the 80 mm between
    // the margins, and the 60 lines have to spread over three pages or more.
    void memoLongerThanAPage()
    {
        MemoryPipeline rows(QStringLiteral("rows"), {QStringLiteral("TEXTO")});
        QStringList lines;
        for (int i = 1; i <= 60; ++i)
            lines.append(QStringLiteral("linha %1").arg(i));
        // Hard line breaks make every source line one printed item, so the texts can be compared
        // line by line with no need to know the font's width.
        rows.appendRow({lines.join(u'\n')});
        Report report;
        report.pageSetup().pageSize = QPageSize(QSizeF(100, 100), QPageSize::Millimeter);
        report.pageSetup().margins = QMarginsF(0, 10, 0, 10);
        report.setPipeline(&rows);
        report.detail().setHeight(5);
        Element& memo = report.detail().addElement(Element::Kind::DBMemo, QStringLiteral("mm"));
        memo.setField(QStringLiteral("texto"));
        memo.setGeometry(QRectF(0, 0, 80, 5));
        QVERIFY(report.generate());
        QVERIFY(report.pageCount() >= 3);
        QCOMPARE(textsOf(report, QStringLiteral("mm")), lines);
        for (const Page& page : report.pages()) {
            for (const PageItem& item : page.items)
                QVERIFY(item.rect.top() >= 10 - Eps && item.rect.bottom() <= 90 + Eps);
            // The first piece of the band is not marked as continued, and the pieces on later
            // pages are.
            QCOMPARE(page.bands.front().continued, page.number > 1);
        }
    }

    // The handler cancels from inside the running generation. `generate` then returns false
    // instead of throwing, and the pages already made are discarded, so a caller never sees half a
    // report.
    void cancelStopsGeneration()
    {
        MovimentosFixture f;
        QList<int> progress;
        f.report->setProgressHandler([&](int page) {
            progress.append(page);
            if (page == 2)
                f.report->cancel();
        });
        QVERIFY(!f.report->generate());
        QCOMPARE(f.report->pageCount(), 0);
        // The handler is called once for each page, with numbers from 1, and not again after the
        // cancel.
        QCOMPARE(progress, QList<int>({1, 2}));
        // The next run starts afresh.
        f.report->setProgressHandler([&](int page) { progress.append(page); });
        // The cancel request belongs to the run it stopped; if it stayed set, this run would fail
        // too.
        QVERIFY(f.report->generate());
        QCOMPARE(f.report->pageCount(), 2);
    }

    // A second run must rewind the pipeline, clear the sums and replace the old pages. Otherwise
    // the totals would double or the first run's pages would come back in front of the new ones.
    void generationIsRepeatable()
    {
        MovimentosFixture f;
        QVERIFY(f.report->generate());
        QStringList first;
        for (const Page& page : f.report->pages())
            first += page.texts();
        QVERIFY(f.report->generate());
        QStringList second;
        for (const Page& page : f.report->pages())
            second += page.texts();
        QCOMPARE(second, first);
        // The report's BeforePrint runs once in each generation, not once in the life of the
        // report.
        QCOMPARE(f.reportBeforePrintCalls, 2);
    }

    // With no row there is no group to open, so no group band and no child report prints, but page
    // header, title, summary and footer still do.
    void emptyPipeline()
    {
        MovimentosFixture f;
        f.movimentos.setRows({});
        QVERIFY(f.report->generate());
        QCOMPARE(f.report->pageCount(), 1);
        QCOMPARE(bandNames(f.report->pages().at(0)),
                 QStringList({QStringLiteral("bndCabecalho"), QStringLiteral("bndTitulo"),
                              QStringLiteral("bndResumoGeral"), QStringLiteral("bndRodape")}));
        // A sum over no rows is zero and is printed as such, not left blank.
        QCOMPARE(textsOf(*f.report, QStringLiteral("sumGeral")),
                 QStringList({QStringLiteral("0,00")}));
    }

    void loadsFromAResource()
    {
        // Here the same kind of layout comes from the resources built into the test program, and
        // the next checks look at what was read before any pipeline is set.
        auto report = Report::load(QStringLiteral(":/report/movimentos.json"));
        QCOMPARE(report->name(), QStringLiteral("rptMovimentos"));
        QCOMPARE(report->pageSetup().margins, QMarginsF(10, 10, 10, 10));
        QCOMPARE(report->groups().size(), size_t(2));
        // A missing file is reported by an exception, not by an empty report or a null pointer.
        QVERIFY_THROWS_EXCEPTION(ReportError, Report::load(QStringLiteral(":/report/none.json")));
    }

    void outerBreakClosesInnerGroup()
    {
        // The inner key stays "x" while the outer one changes: the inner group breaks too.
        MemoryPipeline rows(QStringLiteral("rows"),
                            {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("V")},
                            {{1, QStringLiteral("x"), 1.0},
                             {1, QStringLiteral("x"), 2.0},
                             {2, QStringLiteral("x"), 4.0}});
        Report report;
        report.setPipeline(&rows);
        // The group added first is the outer one, so the order of these two calls decides the
        // nesting.
        report.addGroup(QStringLiteral("grpA"), QStringLiteral("A"));
        Group& inner = report.addGroup(QStringLiteral("grpB"), QStringLiteral("B"));
        inner.footer().setHeight(5);
        Element& sum = inner.footer().addElement(Element::Kind::Sum, QStringLiteral("sumB"));
        sum.setField(QStringLiteral("V"));
        sum.setGeometry(QRectF(0, 0, 20, 5));
        QVERIFY(report.generate());
        // The break after the second row gives 1 + 2 = 3 and then 4. If the inner group compared
        // its own key alone, it would stay open and give a single 7.
        QCOMPARE(textsOf(report, QStringLiteral("sumB")),
                 QStringList({QStringLiteral("3"), QStringLiteral("4")}));
    }

    void decimalsAsTextAreFormatted()
    {
        // As a driver may return exact decimals: formatted and summed like numbers.
        MemoryPipeline rows(QStringLiteral("rows"), {QStringLiteral("V")},
                            {{QStringLiteral("-1234.5")}, {QStringLiteral("0.00")}});
        Report report;
        report.setPipeline(&rows);
        report.detail().setHeight(5);
        Element& value = report.detail().addElement(Element::Kind::DBText, QStringLiteral("txt"));
        value.setField(QStringLiteral("V"));
        value.setDisplayFormat(QStringLiteral("#,0.00;(#,0.00)"));
        value.setBlankWhenZero(true);
        report.summary().setHeight(5);
        Element& sum = report.summary().addElement(Element::Kind::Sum, QStringLiteral("sum"));
        sum.setField(QStringLiteral("V"));
        sum.setDisplayFormat(QStringLiteral("#,0.00;(#,0.00)"));
        QVERIFY(report.generate());
        // The text "0.00" has to be read as a number to count as zero; as a mere string it is not
        // empty and would be printed.
        QCOMPARE(textsOf(report, QStringLiteral("txt")),
                 QStringList({QStringLiteral("(1.234,50)"), QString()}));
        QCOMPARE(textsOf(report, QStringLiteral("sum")),
                 QStringList({QStringLiteral("(1.234,50)")}));
    }

    // Header and seven rows take 80 mm, so the 30 mm footer does not fit. Page 2 then gets A's
    // header, last row and footer (50 mm) and B's header, row and footer (50 mm), which fill it
    // exactly.
    void footerAndRepeatedHeaderSeeTheirOwnRow()
    {
        // Group A fills page 1 up to its 30 mm footer, which moves to page 2 with A's last line
        // under A's header printed again: handlers reading the pipeline there must still see
        // A's row.
        MemoryPipeline rows(QStringLiteral("rows"), {QStringLiteral("K")});
        for (int i = 0; i < 7; ++i)
            rows.appendRow({QStringLiteral("A")});
        rows.appendRow({QStringLiteral("B")});
        Report report;
        report.pageSetup().pageSize = QPageSize(QSizeF(100, 100), QPageSize::Millimeter);
        report.pageSetup().margins = QMarginsF(0, 0, 0, 0);
        report.setPipeline(&rows);
        report.detail().setHeight(10);
        Group& group = report.addGroup(QStringLiteral("grpK"), QStringLiteral("K"));
        group.setReprintHeader(true);
        group.header().setHeight(10);
        Element& key = group.header().addElement(Element::Kind::DBText, QStringLiteral("hdrK"));
        key.setField(QStringLiteral("K"));
        key.setGeometry(QRectF(0, 0, 20, 5));
        group.footer().setHeight(30);
        Element& end = group.footer().addElement(Element::Kind::DBText, QStringLiteral("ftK"));
        end.setField(QStringLiteral("K"));
        end.setGeometry(QRectF(0, 0, 20, 5));
        QStringList seen;
        // Both handlers write into one list, so it shows the order of the calls between header and
        // footer and not only the row each of them saw.
        group.header().setBeforePrint([&] {
            seen.append(QStringLiteral("header ") + rows.value(QStringLiteral("K")).toString());
        });
        group.footer().setBeforePrint([&] {
            seen.append(QStringLiteral("footer ") + rows.value(QStringLiteral("K")).toString());
        });
        QVERIFY(report.generate());
        // The footer's handler runs before the page break is decided and is not run again after
        // the move, so "footer A" comes before the repeated "header A". By then the pipeline has
        // already met B, the row that ended the group.
        QCOMPARE(seen, QStringList({QStringLiteral("header A"), QStringLiteral("footer A"),
                                    QStringLiteral("header A"), QStringLiteral("header B"),
                                    QStringLiteral("footer B")}));
        QCOMPARE(report.pageCount(), 2);
        QCOMPARE(bandNames(report.pages().at(1)).mid(0, 3),
                 QStringList({QStringLiteral("grpKHeader"), QStringLiteral("Detail"),
                              QStringLiteral("grpKFooter")}));
        QCOMPARE(textsOf(report, QStringLiteral("hdrK")),
                 QStringList({QStringLiteral("A"), QStringLiteral("A"), QStringLiteral("B")}));
        QCOMPARE(textsOf(report, QStringLiteral("ftK")),
                 QStringList({QStringLiteral("A"), QStringLiteral("B")}));
    }

    void footerNeverOpensAPageAlone_data()
    {
        // Outer group O and inner group I, every band 10 mm; the page holds ten bands.
        QTest::addColumn<int>("pageHeight");
        QTest::addColumn<QStringList>("inner"); // inner key per row; O is the same for all
        QTest::addColumn<bool>("detailVisible");
        QTest::addColumn<QStringList>("lastPage");
        const QString oh = QStringLiteral("OHeader"), ih = QStringLiteral("IHeader"),
                      d = QStringLiteral("Detail"), ift = QStringLiteral("IFooter"),
                      oft = QStringLiteral("OFooter");
        // Two headers, seven rows and the inner footer fill the 100 mm, and the outer footer would
        // open page 2 alone. It takes the inner footer and the last row along, and as that row
        // belongs to the inner group, both headers are printed again.
        QTest::newRow("inner footer and last line go along")
            << 100 << repeat(QStringLiteral("a"), 7) << true << QStringList({oh, ih, d, ift, oft});
        // With the rows hidden, each of the nine inner groups prints one footer line. Together
        // with the outer header they fill the page, and the outer footer takes the last two lines
        // with it. The inner header has no height here and so is not listed as a band.
        QTest::newRow("one line per group: the last group line goes along")
            << 100
            << QStringList({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"),
                            QStringLiteral("d"), QStringLiteral("e"), QStringLiteral("f"),
                            QStringLiteral("g"), QStringLiteral("h"), QStringLiteral("i")})
            << false << QStringList({oh, ift, ift, oft});
        // Two headers, one row and the inner footer fill the 40 mm. Taking the row along would
        // leave page 1 with headers only, so the outer footer goes on by itself under its repeated
        // header.
        QTest::newRow("nothing moves when the page would be left empty")
            << 40 << QStringList({QStringLiteral("a")}) << true << QStringList({oh, oft});
    }

    void footerNeverOpensAPageAlone()
    {
        QFETCH(int, pageHeight);
        QFETCH(QStringList, inner);
        QFETCH(bool, detailVisible);
        QFETCH(QStringList, lastPage);
        MemoryPipeline rows(QStringLiteral("rows"), {QStringLiteral("O"), QStringLiteral("I")});
        for (const QString& key : inner)
            rows.appendRow({QStringLiteral("x"), key});
        Report report;
        report.pageSetup().pageSize = QPageSize(QSizeF(100, pageHeight), QPageSize::Millimeter);
        report.pageSetup().margins = QMarginsF(0, 0, 0, 0);
        report.setPipeline(&rows);
        report.detail().setHeight(10);
        report.detail().setVisible(detailVisible);
        // O is added first and is therefore the outer group.
        for (const QString& name : {QStringLiteral("O"), QStringLiteral("I")}) {
            Group& group = report.addGroup(name, name);
            group.setReprintHeader(true);
            group.header().setName(name + QStringLiteral("Header"));
            // The inner header loses its height when the rows are hidden, so that each inner group
            // is a single line, its footer.
            group.header().setHeight(detailVisible || name == QStringLiteral("O") ? 10 : 0);
            group.footer().setName(name + QStringLiteral("Footer"));
            group.footer().setHeight(10);
        }
        QVERIFY(report.generate());
        QCOMPARE(bandNames(report.pages().back()), lastPage);
        // Moved, not lost nor printed twice.
        QStringList all;
        for (const Page& page : report.pages())
            all += bandNames(page);
        QCOMPARE(int(all.count(QStringLiteral("Detail"))), detailVisible ? int(inner.size()) : 0);
        // Equal keys stand next to each other in the test data, so the number of different keys is
        // the number of inner groups, and each must have exactly one footer over all the pages.
        QCOMPARE(int(all.count(QStringLiteral("IFooter"))),
                 int(QSet<QString>(inner.begin(), inner.end()).size()));
    }

    // Block A ends at 85 mm and B at 95, so C alone would be cut off. Page 1 therefore gives up B
    // although it fits.
    void footersLastPieceKeepsCompany()
    {
        // A 30 mm footer of three 10 mm blocks after 75 mm of lines: 25 mm are left, so the
        // footer would split after its second block and leave the third alone on the next
        // page; the second goes along with it.
        MemoryPipeline rows(QStringLiteral("rows"), {QStringLiteral("K")});
        for (int i = 0; i < 15; ++i)
            rows.appendRow({QStringLiteral("A")});
        Report report;
        report.pageSetup().pageSize = QPageSize(QSizeF(100, 100), QPageSize::Millimeter);
        report.pageSetup().margins = QMarginsF(0, 0, 0, 0);
        report.setPipeline(&rows);
        report.detail().setHeight(5);
        Group& group = report.addGroup(QStringLiteral("grpK"), QStringLiteral("K"));
        group.footer().setHeight(30);
        const QStringList blocks = {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")};
        for (int i = 0; i < 3; ++i) {
            Element& block = group.footer().addElement(Element::Kind::SubReport, blocks.at(i));
            block.setGeometry(QRectF(0, 10 * i, 100, 10));
            // These children have no pipeline, and their detail band prints once, which makes each
            // a plain block of 10 mm with a name of its own.
            auto child = std::make_unique<Report>(blocks.at(i));
            child->detail().setName(blocks.at(i));
            child->detail().setHeight(10);
            block.setChildReport(std::move(child));
        }
        QVERIFY(report.generate());
        QCOMPARE(report.pageCount(), 2);
        // The footer band is listed again on page 2 for its second piece, followed by the bands of
        // the children printed in it.
        QCOMPARE(
            bandNames(report.pages().at(1)),
            QStringList({QStringLiteral("grpKFooter"), QStringLiteral("B"), QStringLiteral("C")}));
        QVERIFY(bandNames(report.pages().at(0)).contains(QStringLiteral("A")));
    }

    // Hiding the detail must skip only its printing: rows still have to be read, added and
    // compared for group breaks. The sums are the same as with the rows shown, and without them
    // the report fits on one page.
    void hiddenDetailStillSums()
    {
        // One line per city: the rows are not printed but still counted.
        MovimentosFixture f;
        f.report->detail().setVisible(false);
        QVERIFY(f.report->generate());
        QCOMPARE(f.report->pages().at(0).bandCount(QStringLiteral("bndItem")), 0);
        QCOMPARE(textsOf(*f.report, QStringLiteral("sumCidade")),
                 QStringList({QStringLiteral("300,25"), QStringLiteral("1.234,50"),
                              QStringLiteral("1.750,00"), QStringLiteral("(1.234,50)")}));
        QCOMPARE(f.report->pageCount(), 1);
    }

    void imagesStretchOrKeepTheirShape_data()
    {
        QTest::addColumn<bool>("keepAspect");
        QTest::addColumn<QRectF>("expected");
        QTest::newRow("stretched") << false << QRectF(10, 10, 40, 10);
        // The square picture is limited by the 10 mm height of its box, so it becomes 10 by 10 mm
        // and is centred in the 40 mm width: 10 + (40 - 10) / 2 = 25.
        QTest::newRow("aspect kept, centred") << true << QRectF(25, 10, 10, 10);
    }

    void imagesStretchOrKeepTheirShape()
    {
        QFETCH(bool, keepAspect);
        QFETCH(QRectF, expected);
        Report report;
        report.pageSetup().margins = QMarginsF(10, 10, 10, 10);
        report.title().setHeight(10);
        Element& logo = report.title().addElement(Element::Kind::Image, QStringLiteral("logo"));
        logo.setGeometry(QRectF(0, 0, 40, 10));
        logo.setKeepAspectRatio(keepAspect);
        QVERIFY(report.generate());
        // An image element with no picture gives no item at all, not an empty frame.
        QVERIFY(!report.pages().at(0).findElement(QStringLiteral("logo"))); // no picture yet
        QImage square(20, 20, QImage::Format_RGB32);
        square.fill(Qt::red);
        logo.setImage(square);
        // The picture is set after a first generation, so this run must read the element afresh
        // and not reuse the earlier pages.
        QVERIFY(report.generate());
        const PageItem* item = report.pages().at(0).findElement(QStringLiteral("logo"));
        QVERIFY(item);
        QCOMPARE(item->kind, PageItem::Kind::Image);
        QCOMPARE(item->rect, expected);
    }

    void findsByNameIgnoringCase()
    {
        MovimentosFixture f;
        Report& report = *f.report;
        // The name comes back as the layout spells it and not as it was asked for.
        QCOMPARE(report.findElement(u"LBLTITULO")->name(), QStringLiteral("lblTitulo"));
        QCOMPARE(report.findElement(u"sumresumo")->name(), QStringLiteral("sumResumo"));
        // Comparing addresses shows that the lookup returns the report's own band and not a copy,
        // so changes made through it take effect.
        QCOMPARE(report.findBand(u"BNDITEM"), &report.detail());
        QCOMPARE(report.findBand(u"bndcidaderodape"), &report.findGroup(u"GRPCIDADE")->footer());
        QVERIFY(!report.findElement(u"semElemento"));
        QVERIFY(!report.findGroup(u"grpOutro"));
        // Hiding by a name in other letter case takes effect.
        report.findElement(u"TXTVALOR")->setVisible(false);
        QVERIFY(report.generate());
        QVERIFY(textsOf(report, QStringLiteral("txtValor")).isEmpty());
    }

    // An exception from a handler leaves `generate` and reaches the caller, but the report must
    // not stay marked as generating. An empty function then removes the handler, and the same
    // report prints normally.
    void handlerErrorsPropagate()
    {
        MovimentosFixture f;
        f.report->detail().setBeforePrint([] { throw ReportError(QStringLiteral("falhou")); });
        QVERIFY_THROWS_EXCEPTION(ReportError, f.report->generate());
        QVERIFY(!f.report->isGenerating());
        f.report->detail().setBeforePrint({});
        QVERIFY(f.report->generate());
    }

    void unknownFieldIsAnError()
    {
        MovimentosFixture f;
        // Setting a wrong field name is accepted; the error comes from `generate`, when the name
        // is looked up in the pipeline.
        f.report->findElement(u"txtCodigo")->setField(QStringLiteral("CODIGO_ERRADO"));
        QVERIFY_THROWS_EXCEPTION(ReportError, f.report->generate());
    }

    void loaderRejectsBadLayouts_data()
    {
        // Each message is only a part of the expected error text, chosen to show that the loader
        // names the very value it refused.
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("message");
        QTest::newRow("not JSON") << QByteArray("{ \"page\": ") << QStringLiteral("offset");
        // Unknown keys are refused and not skipped, so a misspelled property in a layout does not
        // go unnoticed.
        QTest::newRow("unknown property")
            << QByteArray(R"({"detail": {"height": 5, "colour": "red"}})")
            << QStringLiteral("unknown property 'colour'");
        QTest::newRow("unknown element type")
            << QByteArray(R"({"detail": {"elements": [{"type": "barcode", "name": "b"}]}})")
            << QStringLiteral("invalid type 'barcode'");
        QTest::newRow("bad colour")
            << QByteArray(R"({"detail": {"elements": [{"type": "label", "color": "nocolor"}]}})")
            << QStringLiteral("invalid colour 'nocolor'");
        QTest::newRow("child without report")
            << QByteArray(R"({"summary": {"elements": [{"type": "subReport", "name": "sr"}]}})")
            << QStringLiteral("needs a 'report'");
        QTest::newRow("bad orientation") << QByteArray(R"({"page": {"orientation": "sideways"}})")
                                         << QStringLiteral("invalid orientation 'sideways'");
    }

    void loaderRejectsBadLayouts()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, message);
        try {
            // The second argument is the name of the source, which the error must repeat so that
            // the user can tell which layout is wrong.
            Report::fromJson(json, QStringLiteral("test.json"));
            // Reached only when the loader accepts the layout.
            QFAIL("no error");
        } catch (const ReportError& error) {
            QVERIFY2(error.message().contains(message), qPrintable(error.message()));
            QVERIFY(error.message().contains(u"test.json"));
        }
    }

    void sumOnUnknownGroupIsAnError()
    {
        // The layout loads even though no group has the name in `reset`; the group is looked up
        // when the report is generated. This call stands outside the exception check, so an error
        // raised here would fail the test.
        auto report = Report::fromJson(
            R"({"summary": {"elements": [{"type": "sum", "field": "V", "reset": "grpX"}]}})");
        MemoryPipeline rows(QStringLiteral("rows"), {QStringLiteral("V")}, {{1.0}});
        report->setPipeline(&rows);
        QVERIFY_THROWS_EXCEPTION(ReportError, report->generate());
    }
};

int main(int argc, char** argv)
{
    // Qt's fonts and text measuring need a QGuiApplication, and it must exist before the tests run
    // and outlive them.
    QGuiApplication app(argc, argv);
    TestReportEngine test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_report_engine.moc"
