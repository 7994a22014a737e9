#pragma once

#include "platform/db/RowCache.h"
#include "reports/cash_flow_realized/drilldown/CashFlowDrillDown.h"

#include <QTimer>
#include <QWidget>

#include <memory>
#include <vector>

class QFrame;
class QLabel;
class QTableView;
class QToolButton;

namespace talus::framework {
class TF_Print_Form5;
} // namespace talus::framework

namespace talus::reports {

class MovementListModel;
class MovementListReader;

// The movements behind one amount of the report: date, origin, item and group, company,
// account, document, history, species and the signed amount, their sum in the footer; exports
// the rows to XLSX and prints them. The rows show as they are read (on a second connection
// that reads as the session): the footer counts them, "Cancelar" or Esc stops the reading and
// leaves the rows read marked as incomplete. Esc closes once the reading ended.
class TF_DetalheMovimentos : public QWidget
{
    Q_OBJECT
public:
    // Opens the listing of target for the report form's parameters (key 1 as the run left it).
    TF_DetalheMovimentos(const DrillTarget& target, const CashFlowParameters& parameters,
                         framework::TF_Print_Form5& form, QWidget* parent = nullptr);
    // Lists rows read already (columns named as the statements name them) under caption.
    TF_DetalheMovimentos(const QString& caption, const QList<db::Column>& columns,
                         const std::vector<QVariantList>& rows, framework::TF_Print_Form5& form,
                         QWidget* parent = nullptr);
    ~TF_DetalheMovimentos() override;

    const MovementListModel& list() const { return *m_model; }
    int rowCount() const;
    bool isReading() const { return m_reader != nullptr; }
    // Read to the end: not stopped, no error.
    bool isComplete() const { return !isReading() && m_complete; }
    // Waits for the reading to end and shows every row (the printed list and the tests).
    void waitUntilRead();
    // Stops the reading; the rows read so far stay, marked as incomplete.
    void cancelReading();

    // The rows' amounts summed and rounded to the cent once, as the report rounds its sums.
    double total() const;
    QString footerText() const;

    void B_ExportaClick(QObject* sender); // asks for the file, then writes the rows to it
    void B_ImprimeClick(QObject* sender);
    void B_SairClick(QObject* sender);
    void B_CancelarClick(QObject* sender);
    // Writes the rows to an XLSX file (after the reading ended), with a progress bar.
    void exportTo(const QString& fileName);
    // The printed list, for the printer or a PDF file.
    void print(const QString& pdfFile = {});

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    // Its texts and the headings follow the language.
    void changeEvent(QEvent* event) override;

private:
    void build();
    QFrame* buildTools();
    void startReading(const DrillTarget& target, const CashFlowParameters& parameters);
    void readOnThisConnection();
    // Moves the rows read so far into the list; true once the reading ended.
    bool takeRows();
    void readingEnded(bool complete);
    void fitColumns();
    void updateFooter();
    void retranslate();

    framework::TF_Print_Form5& m_form;
    QString m_caption;
    DrillTarget m_target;
    CashFlowParameters m_parameters;
    std::unique_ptr<MovementListModel> m_model;
    std::unique_ptr<MovementListReader> m_reader;
    QTimer m_poll;
    bool m_complete = false;
    bool m_fitted = false;
    QTableView* m_grid = nullptr;
    QLabel* m_footer = nullptr;
    QToolButton* B_Sair = nullptr;
    QToolButton* B_Exporta = nullptr;
    QToolButton* B_Imprime = nullptr;
    QToolButton* B_Cancelar = nullptr;
};

} // namespace talus::reports
