#include "framework/WindowPlacement.h"

#include <QTest>

using talus::framework::placedGeometry;

// Where a window goes on a screen's free area: centred, never larger than the area, its frame
// included.
class TestWindowPlacement : public QObject
{
    Q_OBJECT
private slots:
    void placedGeometry_data()
    {
        QTest::addColumn<QSize>("wanted");
        QTest::addColumn<QRect>("available");
        QTest::addColumn<QMargins>("frame");
        QTest::addColumn<QRect>("placed"); // the client area
        const QMargins frame(4, 30, 4, 4);
        QTest::newRow("fits: centred, frame and all")
            << QSize(1100, 650) << QRect(0, 0, 1280, 1000) << frame << QRect(90, 188, 1100, 650);
        QTest::newRow("taller than a 1000-pixel screen: as high as the area")
            << QSize(1100, 1200) << QRect(0, 0, 1280, 1000) << frame << QRect(90, 30, 1100, 966);
        QTest::newRow("wider and taller: the whole area")
            << QSize(2000, 1200) << QRect(0, 0, 1280, 1000) << frame << QRect(4, 30, 1272, 966);
        QTest::newRow("a panel at the top, a second screen to the right")
            << QSize(800, 600) << QRect(1280, 40, 1920, 1040) << frame
            << QRect(1840, 273, 800, 600);
        QTest::newRow("no frame known yet")
            << QSize(400, 300) << QRect(0, 0, 1000, 800) << QMargins() << QRect(300, 250, 400, 300);
        QTest::newRow("an odd pixel stays on the area")
            << QSize(1273, 967) << QRect(0, 0, 1280, 1000) << frame << QRect(4, 30, 1272, 966);
    }

    void placedGeometry()
    {
        QFETCH(QSize, wanted);
        QFETCH(QRect, available);
        QFETCH(QMargins, frame);
        QFETCH(QRect, placed);
        const QRect client = ::placedGeometry(wanted, available, frame);
        QCOMPARE(client, placed);
        QVERIFY(available.contains(client.marginsAdded(frame)));
    }
};

QTEST_APPLESS_MAIN(TestWindowPlacement)
#include "tst_window_placement.moc"
