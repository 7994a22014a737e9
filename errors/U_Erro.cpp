/*
 * Handles an exception by showing it to the user in one of two ways. Translate looks for a marker
 * in the message: with it, the accounting path lists the recorded inconsistencies in their own
 * form; without it, the general path masks secrets, asks the database for a text and shows this
 * dialog modally. The general path leaves the masked raw message in sMensagemTecnica, from which
 * the copy action builds the clipboard text.
 */
#include "errors/U_Erro.h"

#include "errors/ErroPictures.h"
#include "errors/ErroText.h"
#include "errors/ErrorStatements.h"
#include "errors/U_ProcessarContabilizacaoInconsistencia.h"
#include "platform/app/Application.h"
#include "platform/app/Error.h"
#include "platform/app/Guard.h"
#include "platform/app/ShowModal.h"
#include "platform/dialogs/DialogService.h"
#include "session/LibrarySettings.h"
#include "session/U_Datamodule_Library.h"

#include "ui_U_Erro.h"

#include <QKeyEvent>
#include <QMenu>
#include <QPlainTextEdit>
#include <QToolButton>

#include <utility>

namespace talus::errors {

TF_Erro* F_Erro = nullptr;

namespace {
constexpr QLatin1String kMarcaContabil("CTB_ONLINE");

// The secrets the library holds: none of them may reach the screen or the clipboard.
QStringList knownSecrets()
{
    session::LibrarySettings settings;
    try {
        settings = session::LibrarySettings::load();
    } catch (const app::Error&) {
        // A settings file others can read is refused, so its secrets were never used.
        settings = session::LibrarySettings::load(QString());
    }
    // Entries may be empty or repeated; scrubCredentials skips those under four characters. The
    // data module's password is added only when the module exists.
    QStringList secrets = {settings.rolePassword(), settings.password()};
    if (session::DataModule_Library)
        secrets.append(
            session::DataModule_Library->Database1.params().value(QStringLiteral("PASSWORD")));
    return secrets;
}
} // namespace

TF_Erro::TF_Erro(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), ui(std::make_unique<Ui::TF_Erro>())
{
    ui->setupUi(this);
    Image1 = ui->Image1;
    SpeedButton1 = ui->SpeedButton1;
    Image2 = ui->Image2;
    Memo1 = ui->Memo1;
    PopupMenu1 = ui->PopupMenu1;
    Copiarinformaestcnicas1 = ui->Copiarinformaestcnicas1;
    Fechar1 = ui->Fechar1;

    // The pictures take the labels' sizes, so setupUi must have run first.
    Image1->setPixmap(drawErroBackground(Image1->size()));
    Image2->setPixmap(drawErroExclamation(Image2->size()));
    // Either Enter key, as the menu's shortcut stands for both.
    Fechar1->setShortcuts({QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)});

    app::bindGuarded(SpeedButton1, &QToolButton::clicked, this,
                     [this](bool) { SpeedButton1Click(SpeedButton1); });
    app::bindGuarded(Fechar1, &QAction::triggered, this,
                     [this](bool) { SpeedButton1Click(Fechar1); });
    app::bindGuarded(Copiarinformaestcnicas1, &QAction::triggered, this,
                     [this](bool) { Copiarinformaestcnicas1Click(Copiarinformaestcnicas1); });
    // In a scroll area the requested position is relative to the viewport, not to the memo itself.
    connect(Memo1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu1->popup(Memo1->viewport()->mapToGlobal(at)); });
}

// Defined here because the unique_ptr needs the complete Ui::TF_Erro, which the header only
// declares.
TF_Erro::~TF_Erro() = default;

void TF_Erro::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        ui->retranslateUi(this);
    QDialog::changeEvent(event);
}

void TF_Erro::SpeedButton1Click(QObject*)
{
    done(QDialog::Accepted);
}

void TF_Erro::Translate(QObject*, const std::exception& E)
{
    const QString message = messageOf(E);
    if (message.contains(kMarcaContabil, Qt::CaseSensitive))
        translateAccounting();
    else
        translateGeneral(message);
}

void TF_Erro::translateAccounting()
{
    // Runs ahead of the form, whose constructor already opens its query. If it throws, neither the
    // form nor the clearing statements below are reached.
    ErrorStatements::runBlock({QStringLiteral("GravaInconsistencia")});

    // Holds back a failure so that the form is released and the clearing statements run before it
    // reaches the caller.
    std::exception_ptr failure;
    try {
        app::Application* application = app::Application::instance();
        if (!application)
            throw app::Error(QStringLiteral("Application object not created"));
        F_ProcessarContabilizacaoInconsistencia =
            application->createForm<TF_ProcessarContabilizacaoInconsistencia>();
        db::Query& inconsistencias = F_ProcessarContabilizacaoInconsistencia->Q_Inconsistencia;
        // Reopened to read the rows afresh after construction. An empty result shows no form.
        inconsistencias.close();
        inconsistencias.open();
        if (!inconsistencias.isEmpty())
            app::showModal(F_ProcessarContabilizacaoInconsistencia);
    } catch (...) {
        failure = std::current_exception();
    }

    // Released once the pending window messages have run; the table is cleared either way.
    if (auto* form = std::exchange(F_ProcessarContabilizacaoInconsistencia, nullptr))
        form->deleteLater();
    ErrorStatements::runBlock(
        {QStringLiteral("ZeraInconsistencia"), QStringLiteral("ApagaInconsistencias")});
    if (failure)
        std::rethrow_exception(failure);
}

void TF_Erro::translateGeneral(const QString& message)
{
    // Read once and used twice: for the raw message, and for the database's text, which could
    // repeat a secret.
    const QStringList secrets = knownSecrets();
    // Masked before the lookup, so the query below receives the masked text too.
    sMensagemTecnica = scrubCredentials(message, secrets);
    {
        // The inner block ends the query's life before the modal showing, which can last as long
        // as the user likes.
        db::Query query(QStringLiteral("Data_Base"));
        ErrorStatements::load(query, QStringLiteral("MensagemErro"));
        // An empty message is looked up as empty text, not as null.
        query.paramByName(QStringLiteral("1"))
            .setAsString(sMensagemTecnica.isNull() ? QStringLiteral("") : sMensagemTecnica);
        query.open();
        const QString shown =
            query.isEmpty() ? QString() : query.fieldByName(QStringLiteral("mensagem")).asString();
        // The memo takes LF as its line break. Going through CR LF first turns a lone CR into a
        // single LF as well.
        Memo1->setPlainText(adjustLineBreaks(scrubCredentials(shown, secrets))
                                .replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    }
    app::showModal(this);
}

void TF_Erro::Copiarinformaestcnicas1Click(QObject*)
{
    // The memo returns its text with LF, and technicalInformation brings it back to CR LF.
    dialogs::service().setClipboardText(
        technicalInformation(Memo1->toPlainText(), sMensagemTecnica));
}

void TF_Erro::keyPressEvent(QKeyEvent* event)
{
    // The form has no cancel button: Esc leaves it open, as OK and "Fechar" are the ways out.
    if (event->key() == Qt::Key_Escape) {
        // QDialog would reject the dialog on Esc; accepting the event here also keeps it from
        // going on to a parent.
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace talus::errors
