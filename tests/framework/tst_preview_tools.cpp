// The preview's page pictures and its finding of text: the units alone, then in the window.
#include "framework/HitHighlight.h"
#include "framework/NumEdit.h"
#include "framework/PageThumbnails.h"
#include "framework/PageViewer.h"
#include "framework/PreviewFindBar.h"
#include "framework/PreviewFinder.h"
#include "framework/PreviewTools.h"
#include "framework/ThumbnailModel.h"
#include "framework/U_Preview.h"
#include "platform/app/Application.h"
#include "platform/report/DataPipeline.h"
#include "platform/report/PageModel.h"
#include "platform/report/Report.h"

#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <functional>

using namespace talus;
using namespace talus::framework;
using report::Page;
using report::PageItem;

namespace {

PageItem text(const QString& content, double x, double y)
{
    PageItem item;
    item.text = content;
    item.rect = QRectF(x, y, 40, 4);
    return item;
}

// Pages of 210 x 297 mm holding the given texts at their places.
Page page(int number, std::vector<PageItem> items)
{
    Page p;
    p.number = number;
    p.size = QSizeF(210, 297);
    p.items = std::move(items);
    return p;
}

PageSource sourceOf(const std::vector<Page>& pages)
{
    return PageSource{[&pages] { return int(pages.size()); },
                      [&pages](int index) -> const Page* {
                          return index >= 0 && index < int(pages.size()) ? &pages[size_t(index)]
                                                                         : nullptr;
                      }};
}

// A statement of 240 lines of 10 mm, about 27 to an A4 page: "Tarifa bancária" every 40th
// line (six hits over the pages), "Fornecedor Especial" once, on line 100 (page 4).
struct Statement
{
    report::MemoryPipeline rows{QStringLiteral("rows"), {QStringLiteral("TEXTO")}};
    report::Report report;

    Statement()
    {
        for (int line = 0; line < 240; ++line) {
            const QString history = line == 100      ? QStringLiteral("Fornecedor Especial")
                                    : line % 40 == 7 ? QStringLiteral("Tarifa bancária")
                                                     : QStringLiteral("Lançamento %1").arg(line);
            rows.appendRow({history});
        }
        report.setPipeline(&rows);
        report.detail().setHeight(10);
        report::Element& field =
            report.detail().addElement(report::Element::Kind::DBText, QStringLiteral("txt"));
        field.setField(QStringLiteral("TEXTO"));
        field.setGeometry(QRectF(100, 2, 60, 5));
    }
};

// Runs Execute and the check once the pages are shown; the window closes whatever happens.
void runPreview(TF_Preview& form, report::Report& report, const std::function<void()>& check)
{
    bool ran = false;
    QTimer::singleShot(0, &form, [&] {
        struct Close
        {
            TF_Preview& form;
            ~Close() { form.close(); }
        } close{form};
        ran = true;
        QVERIFY(QTest::qWaitForWindowActive(&form));
        QTRY_VERIFY(form.findChild<PageViewer*>()->pageCount() > 0);
        check();
    });
    form.Execute(report);
    QVERIFY(ran);
}

} // namespace

class TestPreviewTools : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<app::Application> m_application;

private slots:
    void initTestCase()
    {
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
        m_application = std::make_unique<app::Application>();
    }
    void cleanupTestCase() { m_application.reset(); }

    void finderStepsThroughHitsInReadingOrder()
    {
        std::vector<Page> pages;
        pages.push_back(page(1, {text(QStringLiteral("Saldo BANCO UM"), 100, 50),
                                 text(QStringLiteral("Banco"), 10, 50.4),
                                 text(QStringLiteral("banco dois"), 10, 20)}));
        pages.push_back(page(2, {text(QStringLiteral("Total"), 10, 10)}));
        pages.push_back(page(3, {text(QStringLiteral("Banco três"), 10, 10)}));
        PreviewFinder finder(sourceOf(pages));

        // Letter case ignored; top to bottom, and left to right on one line.
        auto hit = finder.find(QStringLiteral("banco"));
        QVERIFY(hit);
        QCOMPARE(finder.hitCount(), 4);
        QCOMPARE(hit->text, QStringLiteral("banco dois"));
        QCOMPARE(finder.next(QStringLiteral("banco"))->text, QStringLiteral("Banco"));
        QCOMPARE(finder.next(QStringLiteral("banco"))->text, QStringLiteral("Saldo BANCO UM"));
        hit = finder.next(QStringLiteral("banco"));
        QCOMPARE(hit->page, 2);
        QCOMPARE(finder.currentIndex(), 3);
        // Around the end and back.
        QCOMPARE(finder.next(QStringLiteral("banco"))->text, QStringLiteral("banco dois"));
        QCOMPARE(finder.previous(QStringLiteral("banco"))->text, QStringLiteral("Banco três"));

        // A new text starts from the page shown.
        hit = finder.next(QStringLiteral("TOTAL"), 1);
        QCOMPARE(hit->page, 1);
        QCOMPARE(finder.hitCount(), 1);
        // From a page after the last hit: the first one.
        QCOMPARE(finder.find(QStringLiteral("banco"), 2)->page, 2);
        QCOMPARE(finder.find(QStringLiteral("total"), 2)->page, 1);

        // Pages added since the last search are searched as well.
        pages.push_back(page(4, {text(QStringLiteral("Total geral"), 10, 10)}));
        finder.next(QStringLiteral("total"));
        QCOMPARE(finder.hitCount(), 2);

        // An amount typed without its thousands separators, as printed with them.
        pages.push_back(page(5, {text(QStringLiteral("(15.341,22)"), 10, 10)}));
        QCOMPARE(finder.find(QStringLiteral("15341,22")).value_or(PreviewFinder::Hit{}).page, 4);
        QCOMPARE(finder.find(QStringLiteral("15.341")).value_or(PreviewFinder::Hit{}).page, 4);
        QVERIFY(!finder.find(QStringLiteral("15341.22")));

        // A name shortened on the page is found by its whole text.
        PageItem shortened = text(QStringLiteral("COOP. PLANALTO - MOVIMENTO …"), 10, 10);
        shortened.fullText = QStringLiteral("COOP. PLANALTO - MOVIMENTO 137");
        pages.push_back(page(6, {shortened}));
        QCOMPARE(finder.find(QStringLiteral("movimento 137")).value_or(PreviewFinder::Hit{}).page,
                 5);

        QVERIFY(!finder.find(QStringLiteral("inexistente")));
        QCOMPARE(finder.hitCount(), 0);
        QVERIFY(!finder.next(QStringLiteral("inexistente")));
        QVERIFY(!finder.find(QStringLiteral("  ")));
    }

    void thumbnailsGrowWithThePages()
    {
        std::vector<Page> pages;
        pages.push_back(page(1, {}));
        ThumbnailModel model(sourceOf(pages));
        QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
        QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
        model.sync();
        QCOMPARE(model.rowCount(), 1);
        // Pages arriving while the report is generated.
        PageItem box;
        box.kind = PageItem::Kind::Rectangle;
        box.rect = QRectF(0, 0, 105, 148.5);
        box.fill = qRgb(0, 0, 200);
        pages.push_back(page(2, {box}));
        pages.push_back(page(3, {}));
        model.sync();
        QCOMPARE(model.rowCount(), 3);
        QCOMPARE(inserted.count(), 2);
        QCOMPARE(inserted.last().at(1).toInt(), 1);
        QCOMPARE(inserted.last().at(2).toInt(), 2);

        const QPixmap picture = model.data(model.index(1), Qt::DecorationRole).value<QPixmap>();
        QCOMPARE(picture.width(), model.pictureWidth());
        QCOMPARE(picture.height(), int(model.pictureWidth() * 297 / 210));
        const QImage image = picture.toImage();
        QCOMPARE(QColor(image.pixel(picture.width() / 4, picture.height() / 4)), QColor(0, 0, 200));
        QCOMPARE(QColor(image.pixel(picture.width() * 3 / 4, picture.height() * 3 / 4)),
                 QColor(Qt::white));
        QCOMPARE(model.data(model.index(2), Qt::DisplayRole).toString(), QStringLiteral("3"));

        // Generated afresh with fewer pages: the strip starts over.
        pages.resize(1);
        model.sync();
        QCOMPARE(model.rowCount(), 1);
        QCOMPARE(reset.count(), 1);
    }

    void thumbnailsFollowAndTurnThePage()
    {
        Statement statement;
        TF_Preview form;
        runPreview(form, statement.report, [&] {
            auto* viewer = form.findChild<PageViewer*>();
            auto* strip = form.findChild<PageThumbnails*>(QStringLiteral("Thumbnails"));
            QVERIFY(strip && strip->isVisible());
            QVERIFY(viewer->pageCount() >= 8);
            QCOMPARE(strip->model()->rowCount(), viewer->pageCount());
            QCOMPARE(strip->currentIndex().row(), 0);

            form.findChild<QToolButton*>(QStringLiteral("SpeedButton5"))->click(); // next page
            QCOMPARE(strip->currentIndex().row(), 1);
            form.findChild<QToolButton*>(QStringLiteral("SpeedButton6"))->click(); // last page
            QCOMPARE(strip->currentIndex().row(), viewer->pageCount() - 1);

            // A click on the fourth picture turns to page 4; the page field follows.
            const QModelIndex fourth = strip->model()->index(3, 0);
            strip->scrollTo(fourth);
            QTest::mouseClick(strip->viewport(), Qt::LeftButton, {},
                              strip->visualRect(fourth).center());
            QCOMPARE(viewer->absolutePageNo(), 4);
            QCOMPARE(form.findChild<TNumEdit*>(QStringLiteral("NumEdit1"))->value(), 4.0);
            QCOMPARE(strip->currentIndex().row(), 3);
        });
    }

    void findsTextAndShowsIt()
    {
        Statement statement;
        TF_Preview form;
        runPreview(form, statement.report, [&] {
            auto* viewer = form.findChild<PageViewer*>();
            auto* bar = form.findChild<PreviewFindBar*>(QStringLiteral("FindBar"));
            auto* field = form.findChild<QLineEdit*>(QStringLiteral("FindText"));
            auto* result = form.findChild<QLabel*>(QStringLiteral("FindResult"));
            auto* highlight = form.findChild<HitHighlight*>(QStringLiteral("FindHighlight"));
            QVERIFY(bar && field && result && highlight);
            QVERIFY(bar->isHidden());

            QTest::keyClick(&form, Qt::Key_F, Qt::ControlModifier);
            QVERIFY(bar->isVisible());
            QTRY_VERIFY(field->hasFocus());

            // One hit, on page 4: the page turns to it and the hit is marked in view.
            QTest::keyClicks(field, QStringLiteral("fornecedor especial"));
            QTest::keyClick(field, Qt::Key_Return);
            QCOMPARE(viewer->absolutePageNo(), 4);
            QCOMPARE(result->text(), QStringLiteral("1 de 1"));
            const QRect marked = highlight->markedRect();
            QVERIFY(!marked.isEmpty());
            QVERIFY(viewer->viewport()->rect().contains(marked));
            QVERIFY(field->hasFocus()); // typing on goes on in the field

            // Six hits: Enter and F3 step forward, Shift+F3 back, around the end.
            field->selectAll();
            QTest::keyClicks(field, QStringLiteral("tarifa"));
            QTest::keyClick(field, Qt::Key_Return);
            const int first = viewer->absolutePageNo();
            QVERIFY(first >= 4); // from the page shown on
            QCOMPARE(result->text().section(u' ', 2), QStringLiteral("6"));
            const int at = result->text().section(u' ', 0, 0).toInt();
            QTest::keyClick(field, Qt::Key_F3);
            QCOMPARE(result->text(), QStringLiteral("%1 de 6").arg(at % 6 + 1));
            QTest::keyClick(field, Qt::Key_F3, Qt::ShiftModifier);
            QCOMPARE(result->text(), QStringLiteral("%1 de 6").arg(at));
            QCOMPARE(viewer->absolutePageNo(), first);
            QTest::keyClick(field, Qt::Key_Return, Qt::ShiftModifier);
            QCOMPARE(result->text(), QStringLiteral("%1 de 6").arg(at == 1 ? 6 : at - 1));

            field->selectAll();
            QTest::keyClicks(field, QStringLiteral("nada disso"));
            QTest::keyClick(field, Qt::Key_Return);
            QCOMPARE(result->text(), QStringLiteral("Texto não encontrado"));
            QVERIFY(highlight->markedRect().isEmpty());

            // Esc closes the find line, not the window.
            QTest::keyClick(field, Qt::Key_Escape);
            QVERIFY(bar->isHidden());
            QVERIFY(form.isVisible());
        });
    }
};

QTEST_MAIN(TestPreviewTools)
#include "tst_preview_tools.moc"
