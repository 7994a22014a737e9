/*
 * Checks how the error form turns an exception into what the person sees, what is looked up or
 * recorded in the database, and what stays behind afterwards. One fixture serves the whole run,
 * while init() makes a new form for each test and cleanup() removes the form, the pending
 * inconsistency and the recorded rows. Translate blocks while a window is modal, so a ModalDriver
 * is set up before the call to act from inside the event loop. The data module works on the host's
 * adopted connection, which lets a SqlTrace on the host see the form's statements and their order.
 */
#include "ErrorsFixture.h"

#include "errors/U_Erro.h"
#include "errors/U_ProcessarContabilizacaoInconsistencia.h"
#include "platform/app/Error.h"
#include "platform/app/Guard.h"
#include "platform/app/ShowModal.h"
#include "platform/db/DatabaseError.h"

#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTableView>
#include <QTest>
#include <QToolButton>

using namespace talus;
using errors::F_Erro;

namespace {
// The expected headers are spelled out here, so a change to the form's own wording makes the
// clipboard rows fail.
const QString kHeaderShown = QStringLiteral("****** Mensagem Exibida ******");
const QString kHeaderTechnical = QStringLiteral("****** Mensagem Técnica ******");

// Counts through the host's connection, which the data module shares, so it sees the rows the form
// wrote or deleted.
int rowsRecorded(testing::ErrorsFixture& f)
{
    return f.scalar(QStringLiteral("select count(*) from main.inconsistencia_contabilizacao"))
        .toInt();
}
} // namespace

// The error form as the library's exception handler, on a generated demo database.
class TestErro : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<testing::ErrorsFixture> f;

    // Shows an error on the general path and closes the form with OK.
    void showError(const QString& message)
    {
        // The driver must exist before Translate is called: its timer finds the modal form and
        // clicks OK, and without it the call would wait for a person.
        testing::ModalDriver driver([](QWidget*) { F_Erro->SpeedButton1->click(); });
        F_Erro->Translate(nullptr, app::Error(message));
        // A failed QVERIFY leaves only this helper. The failure is recorded, but the calling test
        // goes on with its next line.
        QVERIFY(driver.ran() && !driver.forced());
    }

private slots:
    // The database lives through the whole run, so whatever a test writes has to be undone in
    // cleanup().
    void initTestCase() { f = std::make_unique<testing::ErrorsFixture>(); }
    void cleanupTestCase() { f.reset(); }

    // Undoes here what a test may have changed in the environment, because a failed check leaves
    // its test early and skips any restoring at the end.
    void init()
    {
        // failingLookupKeepsTheShownMessage() leaves the module closed and pointing to a missing
        // file; adopting the host's handle again makes it usable.
        f->attach();
        // listingFailureStillClears() sets this to a text that is no time, which would make later
        // listings fail too.
        qunsetenv("TALUS_FAKE_SERVER_TIME");
        F_Erro = f->application->createForm<errors::TF_Erro>();
    }

    void cleanup()
    {
        // The global is null before the destructor starts, so nothing can reach a half-destroyed
        // form through it. Deleting null does nothing, which covers the test that has already
        // deleted the form itself.
        delete std::exchange(F_Erro, nullptr);
        // A failed posting leaves its inconsistency pending outside the table, so emptying the
        // table alone would let the next test record it.
        f->exec(QStringLiteral("select pkg_inconsistencia_contabil_zera_inconsistencia()"));
        f->exec(QStringLiteral("delete from main.inconsistencia_contabilizacao"));
        // handlerOnlyWhileTheFormLives() counts dialog messages from an empty list.
        f->dialogs->clear();
    }

    // Looks at the form as created, without showing it, so the memo must still be empty.
    void theFormAsDrawn()
    {
        QCOMPARE(F_Erro->size(), QSize(479, 208));
        QVERIFY(F_Erro->windowFlags() & Qt::FramelessWindowHint);
        QCOMPARE(F_Erro->Memo1->geometry(), QRect(159, 71, 305, 90));
        QCOMPARE(F_Erro->SpeedButton1->text(), QStringLiteral("&OK"));
        QVERIFY(F_Erro->Memo1->isReadOnly());
        QVERIFY(F_Erro->Memo1->toPlainText().isEmpty());
        // The order matters as well as the texts: copying comes first, closing second.
        const QList<QAction*> items = F_Erro->PopupMenu1->actions();
        QCOMPARE(items.size(), 2);
        QCOMPARE(items.at(0)->text(), QStringLiteral("Copiar informações técnicas"));
        QCOMPARE(items.at(1)->text(), QStringLiteral("Fechar"));
        // The pictures: the band carries white letters on blue, the disc a white mark.
        const QImage background = F_Erro->Image1->pixmap().toImage();
        QCOMPARE(background.size(), QSize(479, 208));
        QCOMPARE(QColor(background.pixel(400, 100)), QColor(Qt::white));
        QVERIFY(QColor(background.pixel(10, 10)).blue() > 120);
        const QImage icon = F_Erro->Image2->pixmap().toImage();
        // QColor built from a pixel ignores its alpha, so this line compares colour only; the
        // transparent corner is checked on the raw pixel below.
        QCOMPARE(QColor(icon.pixel(26, 28)).rgb(), QColor(Qt::white).rgb());
        QCOMPARE(qAlpha(icon.pixel(0, 0)), 0);
    }

    void generalPath_data()
    {
        // The message is what Translate receives, shown is the whole text of the memo, and
        // lookedUp is a piece of the traced lookup statement with its bound value written in.
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("lookedUp");

        // The marker of the accounting path is matched by case: in small letters it stays on the
        // general path. The lookup gets the full text, while the memo loses the "ORA-20001: "
        // prefix.
        QTest::newRow("marker in small letters")
            << QStringLiteral("ORA-20001: ctb_online - falhou")
            << QStringLiteral("ctb_online - falhou")
            << QStringLiteral("mensagem_erro('ORA-20001: ctb_online - falhou')");
        // A null QString must reach the lookup as ''; bound as a database null it would be traced
        // as NULL and the row would fail.
        QTest::newRow("empty message is looked up as empty text")
            << QString() << QString() << QStringLiteral("mensagem_erro('')");
        // A lone CR and a CR LF each become one LF in the memo. Only "linha 2" is sought in the
        // statement, so the row does not depend on the breaks sent to the lookup.
        QTest::newRow("line breaks of the lookup normalised")
            << QStringLiteral("ORA-06550: linha 1\rlinha 2\r\nlinha 3")
            << QStringLiteral("linha 1\nlinha 2\nlinha 3") << QStringLiteral("linha 2");
        // The lookup still receives the raw constraint text; only the memo carries the sentence.
        QTest::newRow("a known error becomes a sentence")
            << QStringLiteral("UNIQUE constraint failed: empresa.codigo_empresa")
            << QStringLiteral(
                   "Registro já cadastrado: não é permitido repetir o valor de um campo único.")
            << QStringLiteral("UNIQUE constraint failed");
        // The closing quote and bracket in the last column prove that the mask ends the argument,
        // with no rest of the password after it.
        QTest::newRow("password of a driver message never shown nor looked up")
            << QStringLiteral("could not connect: host=db user=talus password=s3cr3t-x")
            << QStringLiteral("could not connect: host=db user=talus password=****")
            << QStringLiteral("password=****')");
        // No "password=" stands before this secret, so it can only be masked by its value, which
        // the fixture put in TALUS_ROLE_PASSWORD.
        QTest::newRow("the role password of the settings never shown")
            << QStringLiteral("falhou: SET ROLE TALUS_USER com %1")
                   .arg(QString::fromLatin1(testing::kRolePassword))
            << QStringLiteral("falhou: SET ROLE TALUS_USER com ****")
            << QStringLiteral("com ****')");
    }

    // Runs each row through Translate and compares the memo, the kept technical message and the
    // lookup statement.
    void generalPath()
    {
        QFETCH(QString, message);
        QFETCH(QString, shown);
        QFETCH(QString, lookedUp);
        testing::SqlTrace trace(*f->host);
        // An unattached trace stays empty, and the check below that nothing was recorded would
        // then prove nothing.
        QVERIFY(trace.attached());
        testing::ShowSpy spy;

        // The driver only collects values, and the checks follow after Translate: a QVERIFY inside
        // the lambda would leave the lambda, not the test.
        bool visible = false;
        QString memo;
        testing::ModalDriver driver([&](QWidget* modal) {
            visible = modal == F_Erro;
            memo = F_Erro->Memo1->toPlainText();
            F_Erro->SpeedButton1->click();
        });
        F_Erro->Translate(nullptr, app::Error(message));

        QVERIFY(driver.ran() && !driver.forced());
        QVERIFY(visible);
        QCOMPARE(memo, shown);
        QVERIFY(!F_Erro->isVisible());
        QCOMPARE(F_Erro->result(), int(QDialog::Accepted));
        // The technical message keeps the prefix that the memo drops, but has the same secrets
        // masked.
        QCOMPARE(F_Erro->sMensagemTecnica, scrubbedOrSame(message));
        QVERIFY(!F_Erro->sMensagemTecnica.contains(QLatin1String("s3cr3t")));
        QVERIFY(!F_Erro->sMensagemTecnica.contains(QLatin1String(testing::kRolePassword)));
        const int lookup = trace.indexOf(QStringLiteral("mensagem_erro("));
        QVERIFY2(lookup >= 0, qPrintable(trace.statements().join(u'\n')));
        QVERIFY2(trace.statements().at(lookup).contains(lookedUp),
                 qPrintable(trace.statements().at(lookup)));
        // The general path must not write to the accounting inconsistencies.
        QCOMPARE(trace.indexOf(QStringLiteral("grava_inconsistencia")), -1);
        // Comparing the whole list also rules out a second window or a second showing.
        QCOMPARE(spy.shown, QStringList{QStringLiteral("F_Erro")});
    }

    // An error with the CTB_ONLINE marker must bring up the listing in place of the error form and
    // leave no inconsistency behind once it closes.
    void accountingPathListsRecordsAndClears()
    {
        // Puts a known text in the memo and the technical message, so the checks further down can
        // tell that the accounting path changed neither.
        showError(QStringLiteral("anterior"));
        // The posting fails before the trace starts, so the trace holds only what Translate
        // causes.
        const std::exception_ptr posting = f->failPosting(QStringLiteral("Conta não configurada"));
        QVERIFY(posting);
        testing::SqlTrace trace(*f->host);
        testing::ShowSpy spy;

        QString listed;
        // The starting values of rows and errorFormShown are the failing ones, so the checks pass
        // only if the driver really looked at the listing.
        int rows = -1;
        bool errorFormShown = true;
        // A QPointer turns null when its object is destroyed, which lets the test watch the
        // listing's release without owning it.
        QPointer<errors::TF_ProcessarContabilizacaoInconsistencia> listing;
        testing::ModalDriver driver([&](QWidget* modal) {
            // The global points to the listing only while it is open, so it is copied here for use
            // after Translate returns.
            listing = errors::F_ProcessarContabilizacaoInconsistencia;
            listed = modal->objectName();
            rows = listing->cxGrid1DBTableView1->model()->rowCount();
            errorFormShown = F_Erro->isVisible();
            modal->close(); // as its exit button does
        });
        try {
            std::rethrow_exception(posting);
        } catch (const db::DatabaseError& e) {
            // The marker follows the database's own prefix ("ORA-20001: CTB_ONLINE ...").
            QVERIFY(e.message().indexOf(QLatin1String("CTB_ONLINE")) > 0);
            // Translate is called while the exception is being handled, with the real error of the
            // posting rather than a made-up one.
            F_Erro->Translate(nullptr, e);
        }

        QVERIFY(driver.ran() && !driver.forced());
        QCOMPARE(listed, QStringLiteral("F_ProcessarContabilizacaoInconsistencia"));
        QCOMPARE(rows, 1);
        QVERIFY(!errorFormShown);
        QCOMPARE(spy.shown, QStringList{QStringLiteral("F_ProcessarContabilizacaoInconsistencia")});
        QCOMPARE(F_Erro->sMensagemTecnica, QStringLiteral("anterior"));
        QCOMPARE(F_Erro->Memo1->toPlainText(), QStringLiteral("anterior"));
        // Recorded, listed, then reset and emptied, in that order.
        const int recorded = trace.indexOf(QStringLiteral("grava_inconsistencia()"));
        // The listing's own query is told from other statements on the table by the "i" after the
        // table name. Each search begins where the previous one matched, so an earlier statement
        // of the same text cannot stand in for a later step.
        const int read = trace.indexOf(QStringLiteral("inconsistencia_contabilizacao i"), recorded);
        const int reset = trace.indexOf(QStringLiteral("zera_inconsistencia()"), read);
        const int emptied = trace.indexOf(
            QStringLiteral("DELETE FROM TALUS_FIS.INCONSISTENCIA_CONTABILIZACAO"), reset);
        QVERIFY2(recorded >= 0 && read > recorded && reset > read && emptied > reset,
                 qPrintable(trace.statements().join(u'\n')));
        QCOMPARE(rowsRecorded(*f), 0);
        // The listing is released once the pending messages ran.
        QVERIFY(!errors::F_ProcessarContabilizacaoInconsistencia);
        // The release waits for the event loop, which QTRY_VERIFY keeps running while it repeats
        // the check; a plain QVERIFY could look too soon.
        QTRY_VERIFY(listing.isNull());
    }

    // With no posting failed beforehand there is nothing to list, yet the recording, the reset and
    // the emptying still run in that order. No driver is needed, since no window should come up.
    void accountingPathWithoutInconsistencyShowsNothing()
    {
        testing::SqlTrace trace(*f->host);
        testing::ShowSpy spy;

        F_Erro->Translate(nullptr,
                          db::DatabaseError(QStringLiteral("ORA-20001: CTB_ONLINE - sem dados")));

        QVERIFY(spy.shown.isEmpty());
        const int recorded = trace.indexOf(QStringLiteral("grava_inconsistencia()"));
        const int reset = trace.indexOf(QStringLiteral("zera_inconsistencia()"), recorded);
        const int emptied = trace.indexOf(
            QStringLiteral("DELETE FROM TALUS_FIS.INCONSISTENCIA_CONTABILIZACAO"), reset);
        QVERIFY2(recorded >= 0 && reset > recorded && emptied > reset,
                 qPrintable(trace.statements().join(u'\n')));
    }

    // When the listing cannot be created, its error must reach the caller, but only after the
    // pending inconsistency and the recorded rows have been cleared.
    void listingFailureStillClears()
    {
        QVERIFY(f->failPosting(QStringLiteral("Histórico ausente")));
        // The listing's creation reads the server's clock, which now fails.
        qputenv("TALUS_FAKE_SERVER_TIME", "ontem");
        testing::SqlTrace trace(*f->host);
        testing::ShowSpy spy;

        QString failure;
        try {
            // The bare marker is enough to choose the accounting path; neither a prefix nor a
            // DatabaseError is required.
            F_Erro->Translate(nullptr, app::Error(QStringLiteral("CTB_ONLINE")));
        } catch (const db::DatabaseError& e) {
            failure = e.message();
        }

        // The error that comes out is the listing's own, naming the variable, and not the
        // CTB_ONLINE error passed in.
        QVERIFY2(failure.contains(QLatin1String("TALUS_FAKE_SERVER_TIME")), qPrintable(failure));
        QVERIFY(spy.shown.isEmpty());
        // A creation that failed must not leave the global pointing to a listing that does not
        // exist.
        QVERIFY(!errors::F_ProcessarContabilizacaoInconsistencia);
        QVERIFY(trace.indexOf(QStringLiteral("zera_inconsistencia()")) >= 0);
        QCOMPARE(rowsRecorded(*f), 0);
    }

    // Here the recording itself fails, so nothing may be listed and nothing reset: the
    // inconsistency stays pending instead of being lost unrecorded.
    void recordingFailurePropagatesAtOnce()
    {
        QVERIFY(f->failPosting(QStringLiteral("Centro de custo inválido")));
        // Renaming the table leaves the recording without a place to write, and keeps the table
        // itself for later tests.
        f->exec(QStringLiteral(
            "alter table main.inconsistencia_contabilizacao rename to inconsistencia_guardada"));
        testing::SqlTrace trace(*f->host);

        bool failed = false;
        try {
            F_Erro->Translate(nullptr, app::Error(QStringLiteral("ORA-20001: CTB_ONLINE")));
        } catch (const db::DatabaseError&) {
            failed = true;
        }
        // The name is restored before the checks, because a failed check returns at once and
        // cleanup() needs the table under its own name.
        f->exec(QStringLiteral(
            "alter table main.inconsistencia_guardada rename to inconsistencia_contabilizacao"));

        QVERIFY(failed);
        QCOMPARE(trace.indexOf(QStringLiteral("inconsistencia_contabilizacao i")), -1);
        QCOMPARE(trace.indexOf(QStringLiteral("zera_inconsistencia()")), -1);
    }

    // Fixes the order of steps in Translate: the technical message is replaced before the lookup,
    // the memo only after it. When the lookup fails, the first holds "segunda" and the second
    // still "primeira".
    void failingLookupKeepsTheShownMessage()
    {
        showError(QStringLiteral("primeira"));
        QCOMPARE(F_Erro->Memo1->toPlainText(), QStringLiteral("primeira"));
        // The lookup can no longer reach any database.
        f->module->Database1.close();
        // Closing drops the adopted handle, so the next statement has to open a connection of its
        // own, and this path makes that fail.
        f->module->Database1.params().setValue(QStringLiteral("SERVER NAME"),
                                               QStringLiteral("/nonexistent/erp.db"));
        testing::ShowSpy spy;

        bool failed = false;
        try {
            F_Erro->Translate(nullptr, app::Error(QStringLiteral("segunda")));
        } catch (const db::DatabaseError&) {
            failed = true;
        }

        QVERIFY(failed);
        QVERIFY(spy.shown.isEmpty());
        QCOMPARE(F_Erro->sMensagemTecnica, QStringLiteral("segunda"));
        QCOMPARE(F_Erro->Memo1->toPlainText(), QStringLiteral("primeira"));
    }

    void copyTechnicalInformation_data()
    {
        QTest::addColumn<QString>("memo");
        QTest::addColumn<QString>("technical");
        QTest::addColumn<QString>("clipboard");
        const QString crlf = QStringLiteral("\r\n");
        // The empty memo still takes its line: the header's break, the empty memo's break and one
        // separating break give three CR LF in a row, seen as two empty lines.
        QTest::newRow("empty memo: two empty lines between the headers")
            << QString() << QStringLiteral("ORA-01400: cannot insert NULL")
            << kHeaderShown + crlf + crlf + crlf + kHeaderTechnical + crlf +
                   QStringLiteral("ORA-01400: cannot insert NULL") + crlf;
        // The memo gives its text with LF, so the copy has to turn each into CR LF.
        QTest::newRow("memo lines as CR LF")
            << QStringLiteral("linha 1\nlinha 2") << QStringLiteral("bruta")
            << kHeaderShown + crlf + QStringLiteral("linha 1\r\nlinha 2") + crlf + crlf +
                   kHeaderTechnical + crlf + QStringLiteral("bruta") + crlf;
    }

    // Sets the two texts directly and triggers the menu action on the hidden form, so neither a
    // lookup nor a modal loop takes part. The clipboard read is that of the scripted dialogs.
    void copyTechnicalInformation()
    {
        QFETCH(QString, memo);
        QFETCH(QString, technical);
        QFETCH(QString, clipboard);
        F_Erro->Memo1->setPlainText(memo);
        F_Erro->sMensagemTecnica = technical;
        F_Erro->Copiarinformaestcnicas1->trigger();
        QCOMPARE(f->dialogs->clipboard(), clipboard);
    }

    void waysToClose_data()
    {
        QTest::addColumn<QString>("way");
        QTest::newRow("OK button") << QStringLiteral("ok");
        QTest::newRow("Fechar in the context menu") << QStringLiteral("fechar");
        QTest::newRow("Enter in the message") << QStringLiteral("enter");
        // Qt reports the keypad's Enter as Key_Enter and the main one as Key_Return, so a handler
        // for one does not cover the other.
        QTest::newRow("Enter of the keypad") << QStringLiteral("keypad");
    }

    // Each way must close the form with Accepted, and Esc must not close it at all.
    void waysToClose()
    {
        QFETCH(QString, way);
        bool stayedOnEsc = false;
        testing::ModalDriver driver([&](QWidget*) {
            F_Erro->activateWindow();
            F_Erro->Memo1->setFocus();
            // Esc is sent first in every row, while the form is still open; a dialog that kept
            // Qt's usual handling would be rejected here.
            QTest::keyClick(F_Erro->Memo1, Qt::Key_Escape);
            stayedOnEsc = F_Erro->isVisible();
            if (way == QLatin1String("ok"))
                F_Erro->SpeedButton1->click();
            else if (way == QLatin1String("fechar"))
                F_Erro->Fechar1->trigger();
            else if (way == QLatin1String("enter"))
                QTest::keyClick(F_Erro->Memo1, Qt::Key_Return);
            else
                QTest::keyClick(F_Erro->Memo1, Qt::Key_Enter, Qt::KeypadModifier);
        });
        // Shows the form directly, without Translate, so the result depends on the closing alone.
        const int result = app::showModal(F_Erro);
        QVERIFY(driver.ran() && !driver.forced());
        QVERIFY(stayedOnEsc);
        QCOMPARE(result, int(QDialog::Accepted));
        QVERIFY(!F_Erro->isVisible());
    }

    // Follows an error from a guarded call to the form, and then to the default dialog once the
    // form has been deleted.
    void handlerOnlyWhileTheFormLives()
    {
        app::Application& application = *f->application;
        // The form is passed along with the handler, whose lambda keeps the form's address. The
        // handler must go when the form does, or a later error would call into a deleted object.
        application.setOnException(F_Erro,
                                   [form = F_Erro](QObject* sender, const std::exception& error) {
                                       form->Translate(sender, error);
                                   });
        QString memo;
        testing::ModalDriver driver([&](QWidget*) {
            memo = F_Erro->Memo1->toPlainText();
            F_Erro->SpeedButton1->click();
        });
        app::guarded(nullptr, [] {
            throw db::DatabaseError(QStringLiteral("ORA-02292: integrity constraint violated"));
        });
        QVERIFY(driver.ran() && !driver.forced());
        QCOMPARE(memo, QStringLiteral("O registro não pode ser excluído porque há outros "
                                      "registros que dependem dele."));
        // An error taken by the handler must not be shown a second time by the default dialogs.
        QVERIFY(f->dialogs->messages().isEmpty());

        // Once the form is gone (LibExit), the default handling shows the raw message.
        delete std::exchange(F_Erro, nullptr);
        QVERIFY(!application.hasExceptionHandler());
        app::guarded(nullptr, [] { throw app::Error(QStringLiteral("depois do LibExit")); });
        QCOMPARE(f->dialogs->messages().size(), 1);
        QCOMPARE(f->dialogs->messages().at(0).kind, dialogs::MessageKind::Error);
        QCOMPARE(f->dialogs->messages().at(0).text, QStringLiteral("depois do LibExit"));
    }

private:
    // Builds the expected technical message by plain replacement of the two secrets used in
    // generalPath_data(); other messages come back unchanged. A new row with another secret needs
    // its replacement here too.
    static QString scrubbedOrSame(const QString& message)
    {
        QString expected = message;
        expected.replace(QStringLiteral("s3cr3t-x"), QStringLiteral("****"));
        expected.replace(QString::fromLatin1(testing::kRolePassword), QStringLiteral("****"));
        return expected;
    }
};

// The form and its modal loop need a QApplication, which this macro creates before the tests run.
QTEST_MAIN(TestErro)
#include "tst_erro.moc"
