#include "reports/cash_flow_realized/chart/CashPositionWindow.h"

#include "framework/ToolBarStyle.h"
#include "platform/app/Guard.h"
#include "platform/dialogs/DialogService.h"
#include "reports/cash_flow_realized/chart/CashPositionChart.h"

#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QCoreApplication>
#include <QCursor>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineSeries>
#include <QStackedBarSeries>
#include <QToolButton>
#include <QToolTip>
#include <QVBoxLayout>

namespace talus::reports {

namespace {
QString text(const char* source)
{
    return QCoreApplication::translate("CashPositionWindow", source);
}
} // namespace

CashPositionWindow::CashPositionWindow(std::vector<CashPositionDay> days, QWidget* owner)
    : QWidget(owner, Qt::Window), m_days(std::move(days))
{
    setObjectName(QStringLiteral("F_Grafico"));
    setWindowTitle(text("Gráfico"));
    resize(1100, 650);

    auto* toolBar = new QFrame(this);
    auto* tools = new QHBoxLayout(toolBar);
    tools->setContentsMargins(4, 2, 4, 2);
    B_Sair = new QToolButton(toolBar);
    B_Sair->setObjectName(QStringLiteral("B_Sair"));
    B_Sair->setText(text("&Sair"));
    B_Sair->setToolTip(text("Fechar a janela"));
    B_Salvar = new QToolButton(toolBar);
    B_Salvar->setObjectName(QStringLiteral("B_Salvar"));
    B_Salvar->setText(text("Sal&va"));
    B_Salvar->setToolTip(text("Salvar o gráfico em PNG ou PDF"));
    for (QToolButton* button : {B_Sair, B_Salvar}) {
        framework::styleSpeedButton(button);
        tools->addWidget(button);
    }
    tools->addStretch();

    std::unique_ptr<QChart> chart = CashPositionChart::build(m_days);
    for (QAbstractSeries* series : chart->series()) {
        if (auto* bars = qobject_cast<QStackedBarSeries*>(series)) {
            connect(bars, &QStackedBarSeries::hovered, this,
                    [this](bool status, int index, QBarSet*) {
                        if (status)
                            showTip(index);
                    });
        } else if (auto* line = qobject_cast<QLineSeries*>(series)) {
            connect(line, &QLineSeries::hovered, this, [this](const QPointF& point, bool state) {
                if (state)
                    showTip(qRound(point.x()));
            });
        }
    }
    m_view = new QChartView(chart.release(), this); // the view owns the chart
    m_view->setRenderHint(QPainter::Antialiasing);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(toolBar);
    layout->addWidget(m_view, 1);

    app::bindGuarded(B_Salvar, &QToolButton::clicked, this,
                     [this](bool) { B_SalvarClick(B_Salvar); });
    app::bindGuarded(B_Sair, &QToolButton::clicked, this, [this](bool) { B_SairClick(B_Sair); });
}

CashPositionWindow::~CashPositionWindow() = default;

void CashPositionWindow::showTip(int index)
{
    if (index < 0 || size_t(index) >= m_days.size())
        return;
    QToolTip::showText(QCursor::pos(), CashPositionChart::dayTip(m_days[size_t(index)]), m_view);
}

void CashPositionWindow::B_SalvarClick(QObject*)
{
    const QString fileName = dialogs::service().saveFileName(this, QStringLiteral("png"));
    if (!fileName.isEmpty())
        save(fileName);
}

void CashPositionWindow::save(const QString& fileName)
{
    CashPositionChart::write(m_days, fileName);
}

void CashPositionWindow::B_SairClick(QObject*)
{
    close();
}

void CashPositionWindow::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        B_Sair->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace talus::reports
