#pragma once

#include "framework/C_Form5.h"
#include "framework/QueryPipeline.h"
#include "platform/db/Query.h"

#include <QString>

#include <memory>

class QFrame;
class QLabel;
class QTableView;
class QToolButton;

namespace Ui {
class TF_ProcessarContabilizacaoInconsistencia;
}

namespace talus::report {
class Report;
}

namespace talus::errors {

class InconsistenciaModel;

// "Inconsistências Contábeis": the inconsistencies a failed accounting posting recorded, in a
// grid with a row count, printable as a report. The report's header texts are fixed at
// creation; the window's follow the language.
class TF_ProcessarContabilizacaoInconsistencia : public framework::TF_Single_Form5
{
    Q_OBJECT
public:
    // Opens Q_Inconsistencia and runs FormCreate; their database errors leave the constructor.
    explicit TF_ProcessarContabilizacaoInconsistencia(QWidget* parent = nullptr);
    ~TF_ProcessarContabilizacaoInconsistencia() override;

    // Company and period lines of the report header.
    QString sEmpresaContabil;
    QString sPeriodoContabil;

    void FormShow(QObject* Sender) override;
    void changeEvent(QEvent* event) override;
    // Prints the report on the printer (never previewed from here).
    virtual void B_ImprimeClick(QObject* Sender);
    // Fills the header labels.
    virtual void RelatorioBeforePrint(QObject* Sender);
    // The current company's name and the server's date twice, as the header shows them.
    void FormCreate(QObject* Sender) override;

    QFrame* ToolButton1 = nullptr;
    QToolButton* B_Imprime = nullptr;
    QWidget* cxGrid1 = nullptr;
    QTableView* cxGrid1DBTableView1 = nullptr;
    // The footer of the grid's view: the row count under the first column.
    QLabel* cxGrid1DBTableView1Footer = nullptr;

    db::Query Q_Inconsistencia;
    InconsistenciaModel* DS_Inconsistencia = nullptr;
    framework::QueryPipeline Q_Relatorio;
    std::unique_ptr<report::Report> Relatorio;

private:
    void updateFooter();

    std::unique_ptr<Ui::TF_ProcessarContabilizacaoInconsistencia> ui;
};

// Set by the error form while it lists one accounting failure.
extern TF_ProcessarContabilizacaoInconsistencia* F_ProcessarContabilizacaoInconsistencia;

} // namespace talus::errors
