#pragma once

#include "platform/db/Query.h"
#include "reports/cash_flow_realized/drilldown/CashFlowDrillDown.h"

#include <QWidget>

class QFrame;
class QLabel;
class QToolButton;

namespace talus::framework {
class DBGrid;
class TF_Print_Form5;
} // namespace talus::framework

namespace talus::reports {

// The movements behind one amount of the report: date, origin, item and group, company,
// account, document, history, species and the signed amount, their sum in the footer; exports
// the rows to XLSX through the report form's export and prints them. Esc closes.
class TF_DetalheMovimentos : public QWidget
{
    Q_OBJECT
public:
    // Opens the listing of target for the report form's parameters (key 1 as the run left it).
    TF_DetalheMovimentos(const DrillTarget& target, const CashFlowParameters& parameters,
                         framework::TF_Print_Form5& form, QWidget* parent = nullptr);
    ~TF_DetalheMovimentos() override;

    db::Query Q_Detalhe;

    // The rows' amounts summed and rounded to the cent once, as the report rounds its sums.
    double total() const;
    QString footerText() const;

    void B_ExportaClick(QObject* sender); // asks for the file, then writes the rows to it
    void B_ImprimeClick(QObject* sender);
    void B_SairClick(QObject* sender);
    // Writes the rows to an XLSX file through the report form's export.
    void exportTo(const QString& fileName);
    // The printed list, for the printer or a PDF file.
    void print(const QString& pdfFile = {});

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QFrame* buildTools();

    framework::TF_Print_Form5& m_form;
    QString m_caption;
    framework::DBGrid* m_grid = nullptr;
    QLabel* m_footer = nullptr;
    QToolButton* B_Sair = nullptr;
    QToolButton* B_Exporta = nullptr;
    QToolButton* B_Imprime = nullptr;
};

} // namespace talus::reports
