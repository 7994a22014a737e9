#pragma once

#include "reports/cash_flow_realized/chart/CashPositionSeries.h"

#include <QWidget>

#include <vector>

class QChartView;
class QToolButton;

namespace talus::reports {

// The window "Gráfico": the cash position of the whole period as a chart, a tip with the
// figures of the day under the pointer, saving as PNG or PDF; Esc closes.
class CashPositionWindow : public QWidget
{
    Q_OBJECT
public:
    CashPositionWindow(std::vector<CashPositionDay> days, QWidget* owner = nullptr);
    ~CashPositionWindow() override;

    // Asks for a file and writes the chart to it (PDF by the ".pdf" ending, else PNG).
    void B_SalvarClick(QObject* sender);
    void B_SairClick(QObject* sender);
    // Writes the chart to fileName as B_SalvarClick does.
    void save(const QString& fileName);
    const std::vector<CashPositionDay>& days() const { return m_days; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void showTip(int index);

    std::vector<CashPositionDay> m_days;
    QChartView* m_view = nullptr;
    QToolButton* B_Salvar = nullptr;
    QToolButton* B_Sair = nullptr;
};

} // namespace talus::reports
