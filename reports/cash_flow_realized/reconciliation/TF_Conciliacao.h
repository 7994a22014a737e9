#pragma once

#include "reports/cash_flow_realized/reconciliation/CashFlowReconciliation.h"

#include <QWidget>

class QLabel;
class QModelIndex;
class QTableView;
class QToolButton;

namespace talus::framework {
class TF_Print_Form5;
}

namespace talus::reports {

class CashFlowRun;
class ReconciliationModel;

// The window "Conciliação": a line per day of the run's period with the report's final balance,
// the next day's opening balance, their difference and its causes, the period's total last;
// the lines with an unexplained rest stand out. A double-click on a cause's amount lists the
// rows it adds up (the movement list of the drill-down). Esc closes.
class TF_Conciliacao : public QWidget
{
    Q_OBJECT
public:
    // Reads the reconciliation of run (its fortnights first); form gives the export services.
    TF_Conciliacao(CashFlowRun& run, framework::TF_Print_Form5& form, QWidget* owner = nullptr);
    ~TF_Conciliacao() override;

    const ReconciliationModel& model() const { return *m_model; }
    QTableView& grid() const { return *m_grid; }
    // The rows behind the cell at row, column (a cause's amount), in the movement list; nothing
    // for other cells or a zero amount.
    void openCause(int row, int column);
    void DBGrid1DblClick(const QModelIndex& index);
    void B_SairClick(QObject* sender);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void retranslate();
    void fitColumns();
    QString periodCaption() const;

    CashFlowRun& m_run;
    framework::TF_Print_Form5& m_form;
    ReconciliationModel* m_model = nullptr;
    QTableView* m_grid = nullptr;
    QLabel* m_caption = nullptr;
    QLabel* m_footer = nullptr;
    QToolButton* B_Sair = nullptr;
    bool m_placed = false;
};

} // namespace talus::reports
