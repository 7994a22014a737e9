#include "platform/dialogs/QtDialogService.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCursor>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <optional>

using talus::dialogs::QtDialogService;

// A run shows the wait cursor from the click to its first page; a box the run opens meanwhile
// is answered with the ordinary pointer, and the wait cursor comes back after.
class TestQtDialogs : public QObject
{
    Q_OBJECT
private slots:
    void boxesShowThePointer_data()
    {
        QTest::addColumn<bool>("waiting");
        QTest::newRow("during a run") << true;
        QTest::newRow("no run") << false;
    }

    void boxesShowThePointer()
    {
        QFETCH(bool, waiting);
        if (waiting)
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        std::optional<Qt::CursorShape> whileOpen;
        bool seen = false;
        QTimer poll;
        connect(&poll, &QTimer::timeout, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            seen = true;
            if (const QCursor* cursor = QGuiApplication::overrideCursor())
                whileOpen = cursor->shape();
            box->buttons().constFirst()->click();
        });
        poll.start(5);
        QtDialogService service;
        service.warning(QStringLiteral("Não existem dados para serem impressos."));
        poll.stop();
        QVERIFY(seen);
        if (waiting) {
            QCOMPARE(whileOpen, std::optional<Qt::CursorShape>(Qt::ArrowCursor));
            QVERIFY(QGuiApplication::overrideCursor());
            QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
            QGuiApplication::restoreOverrideCursor();
        } else {
            QVERIFY(!whileOpen);
        }
        QVERIFY(!QGuiApplication::overrideCursor());
    }
};

QTEST_MAIN(TestQtDialogs)
#include "tst_qt_dialogs.moc"
