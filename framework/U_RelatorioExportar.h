#pragma once

#include "framework/C_Consult_Form5.h"

#include <QString>

#include <functional>
#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QToolButton;

namespace Ui {
class TF_RelatorioExportar;
}
namespace talus::db {
class Query;
}
namespace talus::report {
class Report;
}

namespace talus::framework {

class TF_Print_Form5;

// The export dialog of the report forms: the format ("Excel" or "PDF"), the target path with
// its save dialog, and "&Salvar", which writes through a hidden report form base living as
// long as the dialog.
class TF_RelatorioExportar : public TF_Consult_Form5
{
    Q_OBJECT
public:
    explicit TF_RelatorioExportar(QWidget* parent = nullptr);
    ~TF_RelatorioExportar() override;

    // Creates the export instance.
    void FormCreate(QObject* sender) override;
    // Selects "Excel".
    void FormShow(QObject* sender) override;
    // Releases the export instance.
    void FormDestroy(QObject* sender) override;
    // The save dialog's file name replaces the path.
    void b_arquivoClick(QObject* sender);
    // "&Salvar": the spreadsheet to the path as typed, or the PDF to the path plus ".pdf", or
    // the report as printed to the path (".xlsx" added when missing).
    void B_LocalizaClick(QObject* sender) override;

    // Set by the opener before the dialog shows; not owned.
    db::Query* Q_Registro = nullptr;
    report::Report* ppRelatorio = nullptr;
    int NumeroTotalColunas = 0; // handed over, not used
    // Writes the report as printed to a spreadsheet; when set before the dialog shows, the
    // format list offers "Relatório como impresso" after "PDF".
    std::function<void(const QString& fileName)> RelatorioComoImpresso;

    // The hidden export instance; null once released.
    TF_Print_Form5* exportInstance() const { return m_exportInstance.get(); }

protected:
    void changeEvent(QEvent* event) override;

    // The save dialog's settings: default extension "xlsx", no filter.
    struct SaveDialog
    {
        QString DefaultExt;
        QString FileName;
        bool Execute(QWidget* parent); // false when the user cancels
    };
    SaveDialog SaveDialog1{QStringLiteral("xlsx"), {}};

    QComboBox* cxComboFormaExportar = nullptr;
    QLineEdit* caminho = nullptr;
    QToolButton* b_arquivo = nullptr;
    QLabel* Label11 = nullptr;
    QLabel* Label1 = nullptr;

private:
    void retranslateTexts();

    std::unique_ptr<Ui::TF_RelatorioExportar> ui;
    QString m_levelTitle;
    std::unique_ptr<TF_Print_Form5> m_exportInstance;
};

// The dialog exportar_relatorio has open, while it lives.
extern TF_RelatorioExportar* F_RelatorioExportar;

} // namespace talus::framework
