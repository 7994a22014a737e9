#pragma once

#include "framework/C_Print_Form5.h"
#include "platform/db/Query.h"
#include "reports/cash_flow_realized/CashFlowRequest.h"
#include "reports/cash_flow_realized/chart/CashPositionSeries.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QCheckBox;
class QImage;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
class QToolButton;

namespace Ui {
class TF_RFluxoCaixaDiarioRealizado;
}
namespace talus::report {
class Report;
}

namespace talus::reports {

class CashFlowRun;
class NullableDateEdit;
struct CashFlowParameters;

// The realized cash flow report's parameter window: local company, company list, species,
// period, base date, format and day columns; previews or prints the report ppReport.
class TF_RFluxoCaixaDiarioRealizado : public framework::TF_Print_Form5
{
    Q_OBJECT
public:
    explicit TF_RFluxoCaixaDiarioRealizado(QWidget* parent = nullptr);
    ~TF_RFluxoCaixaDiarioRealizado() override;

    void FormCreate(QObject* Sender) override;
    // Defaults: all companies, today to today + 30, "Sintético", species "0".
    void FormShow(QObject* Sender) override;
    // Enter in a memo starts a new line; otherwise the base form's handling.
    void FormKeyPress(QObject* Sender, QChar& Key) override;
    void mmEmpresaKeyDown(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift);
    void btnEmpresaClick(QObject* Sender);
    void mmEmpresaExit(QObject* Sender);
    void edEspecieKeyDown(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift);
    void SpeedButton2Click(QObject* Sender);
    // Shows the species' description; an unknown species raises "Espécie inválida !".
    void edEspecieExit(QObject* Sender);
    // "Analítico" always prints the day columns.
    void AdrockRadioGroup1PropertiesChange(QObject* Sender);
    // The run of both tool bar buttons, told apart by the sender.
    void B_VisualizaClick(QObject* Sender) override;
    // Runs the report and opens the export dialog with its rows, its report and the report as
    // printed ("Relatório como impresso").
    void B_ExportarClick(QObject* Sender);
    // Report events, run by the run's report: header and footer texts; the fortnight's dates
    // and balances.
    void ppReportBeforePrint(QObject* Sender);
    void ppGroupHeaderBand3BeforePrint(QObject* Sender);

    // The request the fields make (the companies as typed, line by line).
    CashFlowRequest request() const;
    // The run of the last click (its report, its rows while the preview is open); none before.
    CashFlowRun* run() const { return m_run.get(); }
    // The cash position of the run under way: its rows and final balances, day by day.
    std::vector<CashPositionDay> cashPosition();

    // The report of the last run; before any, the bare layout.
    report::Report& ppReport();
    // The index of the selected format: 0 "Sintético", 1 "Analítico".
    int formatIndex() const;
    void setFormatIndex(int index);
    // The local company lookup's key (0 = "<Todas>"); false when the list does not hold it.
    qint32 localCompanyKey() const;
    bool setLocalCompanyKey(qint32 key);

    // Components. The report's queries (Q_Relatorio, Q_Saldo) belong to the run.
    db::Query Q_EmpresaLocal;

    // Fields.
    QString EmpresasCabecalho;
    int Empresa = 0;

    // Controls.
    QComboBox* DBLookupComboBox2 = nullptr;
    QPlainTextEdit* mmEmpresa = nullptr;
    QToolButton* btnEmpresa = nullptr;
    QLabel* lblEmpresa = nullptr;
    QLineEdit* edEspecie = nullptr;
    QToolButton* SpeedButton2 = nullptr;
    QLabel* Label9 = nullptr;
    NullableDateEdit* AdrockDateTimeEdit1 = nullptr;
    NullableDateEdit* AdrockDateTimeEdit3 = nullptr;
    NullableDateEdit* AdrockDateTimeEdit2 = nullptr;
    QCheckBox* cbVisualizaValoresPorData = nullptr;
    QGroupBox* GroupBox1 = nullptr;
    QWidget* AdrockRadioGroup1 = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void PreparePreview(framework::TF_Preview& window) override;

private:
    bool ValidaDatas(NullableDateEdit* DataInicial, NullableDateEdit* DataFinal);
    // A typed date that does not exist is named and refused, the focus on its field.
    void checkDatesExist();
    // The refusal's box, then the focus on its field.
    void showRefusal(const CashFlowRefusal& refusal);
    void writeOutput(QObject* Sender);
    // Checks the fields, starts a run of the request and hands it to output; a refusal shows
    // its box and ends the action.
    void runReport(const std::function<void()>& output);
    void bindHandlers();
    // The form's own texts in the active language, with the captions its fields' state set.
    void retranslateForm();
    void showCompaniesCaption();
    void showSpeciesCaption(const QString& description);
    void nameAllCompanies();

    std::unique_ptr<Ui::TF_RFluxoCaixaDiarioRealizado> ui;
    std::unique_ptr<report::Report> m_layout; // ppReport before the first run
    std::shared_ptr<CashFlowRun> m_run;
    QRadioButton* m_sintetico = nullptr;
    QRadioButton* m_analitico = nullptr;
    bool m_allSpecies = false;   // Label9 says "< Todas >", in the active language
    int ppImageAnaliticoTag = 0; // 1 once the logo was loaded for this form
    std::shared_ptr<QImage> m_logo;
};

// The window of the last call; cleared when that window is destroyed.
extern TF_RFluxoCaixaDiarioRealizado* F_RFluxoCaixaDiarioRealizado;

} // namespace talus::reports
