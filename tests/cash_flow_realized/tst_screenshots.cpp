#include "../common/DemoDatabase.h"
#include "FormHarness.h"

#include "framework/PreviewFindBar.h"
#include "framework/U_Preview.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/report/Report.h"
#include "reports/cash_flow_realized/ui/NullableDateEdit.h"
#include "reports/cash_flow_realized/ui/U_RFluxoCaixaDiarioRealizado.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QLineEdit>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using talus::reports::TF_RFluxoCaixaDiarioRealizado;

// Not a check: with TALUS_SCREENSHOTS_DIR set to a folder, pictures the report form's search
// dialogs and its preview (thumbnails, a found text) on the small demo, as a person sees them
// (run under Xvfb with QT_QPA_PLATFORM=xcb).
class TestScreenshots : public QObject
{
    Q_OBJECT
private:
    QDir m_folder;

    // Clicks the button, pictures the look-up dialog once its rows are in, and cancels it.
    void pictureLookUp(QToolButton* button, const QString& file, const QString& word)
    {
        QTimer::singleShot(300, [&] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            auto* typed = dialog->findChild<QLineEdit*>(QStringLiteral("Word_Search"));
            if (typed && !word.isEmpty())
                typed->setText(word);
            QTest::qWait(300);
            QVERIFY(dialog->grab().save(m_folder.filePath(file)));
            dialog->reject();
        });
        button->click();
    }

private slots:
    void pictures()
    {
        const QString folder = qEnvironmentVariable("TALUS_SCREENSHOTS_DIR");
        if (folder.isEmpty())
            QSKIP("TALUS_SCREENSHOTS_DIR not set");
        m_folder = QDir(folder);
        // The formats the host sets for a Portuguese session.
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
        talus::testing::DemoDatabase demo;
        talus::db::Database database(QStringLiteral("Data_Base"));
        database.params().setValue(QStringLiteral("SERVER NAME"), demo.path());
        database.open();
        talus::db::Query company;
        company.sql().append(QStringLiteral("select pkg_talus_set_empresa(1)"));
        company.open();
        company.close();

        FormHarness harness;
        auto form = harness.showForm();
        pictureLookUp(form->btnEmpresa, QStringLiteral("pesquisa-empresa.png"),
                      QStringLiteral("COMERCIAL"));
        pictureLookUp(form->SpeedButton2, QStringLiteral("pesquisa-especie.png"), QString());

        form->AdrockDateTimeEdit1->setDate(QDate(2026, 1, 1));
        form->AdrockDateTimeEdit3->setDate(QDate(2026, 4, 30));
        form->AdrockDateTimeEdit2->setDate(QDate(2026, 4, 30));
        form->setFormatIndex(1);
        QVERIFY(form->grab().save(m_folder.filePath(QStringLiteral("formulario.png"))));
        QTimer::singleShot(1500, [&] {
            auto* preview = talus::framework::F_Preview;
            QVERIFY(preview);
            QTest::keyClick(preview, Qt::Key_F, Qt::ControlModifier);
            auto* field = preview->findChild<QLineEdit*>(QStringLiteral("FindText"));
            QTest::keyClicks(field, QStringLiteral("Saldo Final"));
            QTest::keyClick(field, Qt::Key_Return);
            QTest::qWait(500);
            QVERIFY(preview->grab().save(m_folder.filePath(QStringLiteral("visualizacao.png"))));
            // The reconciliation window, opened from the preview's tool bar.
            QTimer::singleShot(1500, [preview, this] {
                QWidget* window = QApplication::activeWindow();
                QVERIFY(window && window->objectName() == QLatin1String("F_Conciliacao"));
                QVERIFY(window->grab().save(m_folder.filePath(QStringLiteral("conciliacao.png"))));
                window->close();
                preview->close();
            });
            preview->findChild<QToolButton*>(QStringLiteral("B_Conciliacao"))->click();
        });
        clickToolButton(*form, QStringLiteral("B_Visualiza"));
        QCOMPARE(harness.errors, QStringList());
        form.reset();
    }
};

QTEST_MAIN(TestScreenshots)
#include "tst_screenshots.moc"
