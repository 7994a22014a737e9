#pragma once

#include "framework/ClickGuard.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

class QFrame;
class QPrinter;
class QToolButton;

namespace Ui {
class TF_Print_Form5;
}
namespace talus::db {
class Query;
}
namespace talus::report {
class Report;
}

namespace talus::framework {

class ReportExporter;
class TF_Preview;
class SpreadsheetLauncher;

// The base of the report parameter forms: the tool bar (preview, print, hidden export and
// e-mail, exit), Enter to move to the next field, the guard around the preview and print
// clicks, and the services report forms and the export dialog call: preview, the spreadsheet
// and PDF exports, and the export dialog. Its texts follow the library's active language.
//
// Handlers are virtual: a derived form overrides them by name and calls the inherited one
// first where the base does something.
class TF_Print_Form5 : public QWidget
{
    Q_OBJECT
public:
    using NotifyEvent = std::function<void(QObject* sender)>;

    // Builds the form and runs FormCreate; an exception from it leaves the constructor.
    explicit TF_Print_Form5(QWidget* parent = nullptr);
    ~TF_Print_Form5() override;

    // Takes the preview and print handlers bound to the buttons and puts the guard in their
    // place.
    virtual void FormCreate(QObject* sender);
    // Enter moves to the next field, moves a data grid one column on, and is left to a memo.
    virtual void FormKeyPress(QObject* sender, QChar& key);
    virtual void FormShow(QObject* sender);         // hook
    virtual void B_VisualizaClick(QObject* sender); // hook
    virtual void B_ImprimeClick(QObject* sender);   // hook
    virtual void B_SairClick(QObject* sender);      // closes the form
    virtual void ToolButton6Click(QObject* sender); // closes the form
    virtual void B_ConfiguraClick(QObject* sender); // the printer dialog

    // Shows the report in the preview window (modal) and releases the window.
    void Preview(QObject* sender, report::Report& Report);
    void exportar_excel(db::Query& Q_Registro, const QString& caminho, int NumeroTotalColunas);
    void exportar_excel2(db::Query& Q_Registro, const QString& caminho);
    void exportar_pdf(report::Report& ppRelatorio, const QString& caminho);
    // Opens the export dialog (modal) for the dataset and the report, and releases it.
    void exportar_relatorio(db::Query* Q_Registro, report::Report* ppRelatorio,
                            int NumeroTotalColunas);
    // What the export dialog's "Relatório como impresso" writes, for forms whose report has
    // it; unset, the dialog does not offer it.
    void setPrintedSheetExport(std::function<void(const QString& fileName)> write)
    {
        m_printedSheet = std::move(write);
    }

    // The export services and the spreadsheet component behind the methods above.
    ReportExporter& exporter() { return *m_exporter; }
    // True while a preview or print click is being handled.
    bool BotaoClicado() const { return m_clickGuard.running(); }

    // For derived forms; the base never reads them.
    db::Query* MainTable = nullptr;
    report::Report* ppRelatorio = nullptr;
    int QuantidadeColunas = 0;
    int forma_exportar = 0;
    QString caminho;

protected:
    // For derived forms: builds the form without running FormCreate. The derived constructor
    // binds its handlers and calls FormCreate(this) as its last step.
    struct DeferCreate
    {
    };
    TF_Print_Form5(QWidget* parent, DeferCreate);

    // The click handlers bound to the two buttons, as a form's resource binds them: the
    // virtual handlers by default. A derived form may rebind them before FormCreate (for
    // instance one handler for both buttons, told apart by the sender).
    NotifyEvent B_VisualizaOnClick;
    NotifyEvent B_ImprimeOnClick;

    // Called by Preview before the window shows: a form may add its own tools to it.
    virtual void PreparePreview(TF_Preview&) {}

    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    QFrame* Panel_ToolBar = nullptr;
    QFrame* Panel_TopToolBar = nullptr;
    QWidget* ToolBar1 = nullptr;
    QToolButton* B_Sair = nullptr;
    QToolButton* B_Imprime = nullptr;
    QToolButton* B_Visualiza = nullptr;
    QFrame* Bevel_Panel = nullptr;
    QToolButton* B_Envia = nullptr;
    QToolButton* B_Exportar = nullptr;
    QFrame* ToolButton1 = nullptr;
    // Where derived forms put their fields, under the tool bar.
    QWidget* ClientArea = nullptr;
    std::unique_ptr<QPrinter> PrintDialog1; // the printer the printer dialog sets up

private:
    void ExecutaVisualiza(QObject* sender);
    void ExecutaImprime(QObject* sender);
    void retranslate();

    std::unique_ptr<Ui::TF_Print_Form5> ui;
    std::unique_ptr<ReportExporter> m_exporter;
    std::function<void(const QString& fileName)> m_printedSheet;
    ClickGuard m_clickGuard;
    NotifyEvent EventoVisualizaFilho;
    NotifyEvent EventoImprimeFilho;
    QString m_baseCaption; // the caption the translation last gave the form
    bool m_placed = false;
};

// The hidden export instance of the export dialog, while that dialog lives.
extern TF_Print_Form5* F_Print_Form5;

} // namespace talus::framework
