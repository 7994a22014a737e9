#pragma once

#include <QDialog>
#include <QString>

#include <exception>
#include <memory>

class QAction;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QToolButton;

namespace Ui {
class TF_Erro;
}

namespace talus::errors {

// The application-wide error form. Translate is the library's exception handler: a failed
// accounting posting opens the inconsistency listing; any other error is shown here with the
// text the database derives from the raw message, which the user may copy.
class TF_Erro : public QDialog
{
    Q_OBJECT
public:
    explicit TF_Erro(QWidget* parent = nullptr);
    ~TF_Erro() override;

    QLabel* Image1 = nullptr;
    QToolButton* SpeedButton1 = nullptr;
    QLabel* Image2 = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction* Copiarinformaestcnicas1 = nullptr;
    QAction* Fechar1 = nullptr;

    // The raw message of the last error shown, without connection secrets.
    QString sMensagemTecnica;

    // Ends the modal showing with the result OK.
    void SpeedButton1Click(QObject* Sender);
    // The application's exception handler. Failures of the database on the way propagate.
    void Translate(QObject* Sender, const std::exception& E);
    // Puts the shown and the technical message on the clipboard.
    void Copiarinformaestcnicas1Click(QObject* Sender);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void translateAccounting();
    void translateGeneral(const QString& message);

    std::unique_ptr<Ui::TF_Erro> ui;
};

// The library's single instance, from start-up to LibExit.
extern TF_Erro* F_Erro;

} // namespace talus::errors
