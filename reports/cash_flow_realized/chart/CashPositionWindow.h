#pragma once

#include "reports/cash_flow_realized/chart/CashPositionChart.h"
#include "reports/cash_flow_realized/chart/CashPositionSeries.h"

#include <QWidget>

#include <vector>

class QChartView;
class QToolButton;

namespace talus::reports {

// The window "Gráfico": the cash position of the whole period as a chart, a tip with the
// figures of the day nearest the pointer anywhere in the plot, saving as PNG or PDF; Esc
// closes. It opens centred on its owner's screen, within the screen's free area.
class CashPositionWindow : public QWidget
{
    Q_OBJECT
public:
    CashPositionWindow(std::vector<CashPositionDay> days, QWidget* owner = nullptr);
    ~CashPositionWindow() override;

    // The period and companies the title names (and the files saved).
    void setCaption(const CashPositionCaption& caption);
    // Asks for a file and writes the chart to it (PDF by the ".pdf" ending, else PNG).
    void B_SalvarClick(QObject* sender);
    void B_SairClick(QObject* sender);
    // Writes the chart to fileName as B_SalvarClick does.
    void save(const QString& fileName);
    const std::vector<CashPositionDay>& days() const { return m_days; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void retranslate();
    void rebuildChart();
    // The tip of the day nearest to a viewport point inside the plot; hidden elsewhere.
    void followPointer(const QPoint& at);

    std::vector<CashPositionDay> m_days;
    CashPositionCaption m_caption;
    QChartView* m_view = nullptr;
    QToolButton* B_Salvar = nullptr;
    QToolButton* B_Sair = nullptr;
    bool m_placed = false;
};

} // namespace talus::reports
