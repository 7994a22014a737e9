/*
 * Shows a fixed list of cash position days as a chart with a small tool bar, follows the pointer
 * with a day tip and saves the chart to a file. The days never change after construction; a new
 * caption or language replaces the whole chart, built again from the days and the stored caption.
 * Pointer events come through a filter on the chart view's viewport and are mapped back to an
 * index into the same list. Saving passes the days and caption on for writing instead of using the
 * chart on screen.
 */
#include "reports/cash_flow_realized/chart/CashPositionWindow.h"

#include "framework/ToolBarStyle.h"
#include "framework/WindowPlacement.h"
#include "platform/app/Guard.h"
#include "platform/dialogs/DialogService.h"

#include <QChart>
#include <QChartView>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineSeries>
#include <QMouseEvent>
#include <QShowEvent>
#include <QToolButton>
#include <QToolTip>
#include <QVBoxLayout>

#include <memory>

namespace talus::reports {

// Qt::Window makes this a window of its own even when it has an owner. The first chart is built
// without a caption; setCaption() builds it again with one.
CashPositionWindow::CashPositionWindow(std::vector<CashPositionDay> days, QWidget* owner)
    : QWidget(owner, Qt::Window), m_days(std::move(days))
{
    setObjectName(QStringLiteral("F_Grafico"));
    resize(1100, 650);

    auto* toolBar = new QFrame(this);
    auto* tools = new QHBoxLayout(toolBar);
    tools->setContentsMargins(4, 2, 4, 2);
    B_Sair = new QToolButton(toolBar);
    B_Sair->setObjectName(QStringLiteral("B_Sair"));
    B_Salvar = new QToolButton(toolBar);
    B_Salvar->setObjectName(QStringLiteral("B_Salvar"));
    for (QToolButton* button : {B_Sair, B_Salvar}) {
        framework::styleSpeedButton(button);
        tools->addWidget(button);
    }
    tools->addStretch();

    m_view = new QChartView(CashPositionChart::build(m_days).release(), this); // owns the chart
    m_view->setRenderHint(QPainter::Antialiasing);
    // Without tracking, move events arrive only while a button is held. The viewport, not the
    // view, receives them, so the filter is installed there.
    m_view->setMouseTracking(true);
    m_view->viewport()->setMouseTracking(true);
    m_view->viewport()->installEventFilter(this);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(toolBar);
    layout->addWidget(m_view, 1);
    // Needs both buttons to exist, as it sets their texts.
    retranslate();

    app::bindGuarded(B_Salvar, &QToolButton::clicked, this,
                     [this](bool) { B_SalvarClick(B_Salvar); });
    app::bindGuarded(B_Sair, &QToolButton::clicked, this, [this](bool) { B_SairClick(B_Sair); });
}

CashPositionWindow::~CashPositionWindow() = default;

void CashPositionWindow::setCaption(const CashPositionCaption& caption)
{
    // Stored first because rebuildChart() reads it, as does save() later.
    m_caption = caption;
    rebuildChart();
}

void CashPositionWindow::retranslate()
{
    setWindowTitle(QCoreApplication::translate("CashPositionWindow", "Gráfico"));
    B_Sair->setText(QCoreApplication::translate("CashPositionWindow", "&Sair"));
    B_Sair->setToolTip(QCoreApplication::translate("CashPositionWindow", "Fechar a janela"));
    B_Salvar->setText(QCoreApplication::translate("CashPositionWindow", "Sal&va"));
    B_Salvar->setToolTip(
        QCoreApplication::translate("CashPositionWindow", "Salvar o gráfico em PNG ou PDF"));
}

void CashPositionWindow::rebuildChart()
{
    // The view hands the old chart back instead of deleting it.
    const std::unique_ptr<QChart> old(m_view->chart());
    // The old chart is still alive at this point and is deleted at the end of the scope, once the
    // view has let go of it.
    m_view->setChart(CashPositionChart::build(m_days, m_caption).release());
}

void CashPositionWindow::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        retranslate();
        rebuildChart(); // its title and legend
    }
    QWidget::changeEvent(event);
}

void CashPositionWindow::showEvent(QShowEvent* event)
{
    // Placed once, on the first show the program asks for. Spontaneous shows come from the window
    // system, such as restoring a minimized window, and later ones must not undo where the user
    // moved it.
    if (!m_placed && !event->spontaneous()) {
        m_placed = true;
        framework::placeOnParentScreen(*this);
    }
    QWidget::showEvent(event);
}

bool CashPositionWindow::eventFilter(QObject* watched, QEvent* event)
{
    // The events are watched, not consumed: the base class result is returned, so the chart view
    // still handles them.
    if (watched == m_view->viewport()) {
        if (event->type() == QEvent::MouseMove)
            followPointer(static_cast<QMouseEvent*>(event)->position().toPoint());
        else if (event->type() == QEvent::Leave)
            QToolTip::hideText();
    }
    return QWidget::eventFilter(watched, event);
}

void CashPositionWindow::followPointer(const QPoint& at)
{
    // Goes from viewport to scene to chart coordinates; the series below then turns them into axis
    // values.
    QChart* chart = m_view->chart();
    const QPointF inChart = chart->mapFromScene(m_view->mapToScene(at));
    // mapToValue() needs a series to know which axes to use. The last line series found serves,
    // and without one there is no tip.
    QLineSeries* balance = nullptr;
    for (QAbstractSeries* series : chart->series()) {
        if (auto* line = qobject_cast<QLineSeries*>(series))
            balance = line;
    }
    // Day i lies at x = i, so a pointer mapped to 4.6 picks index 5. Outside the plot area, or
    // with an empty day list, there is no index and a tip still showing is hidden.
    const std::optional<int> index =
        balance && chart->plotArea().contains(inChart)
            ? CashPositionSeries::nearestDay(chart->mapToValue(inChart, balance).x(),
                                             int(m_days.size()))
            : std::nullopt;
    if (!index) {
        QToolTip::hideText();
        return;
    }
    QToolTip::showText(m_view->viewport()->mapToGlobal(at),
                       CashPositionChart::dayTip(m_days[size_t(*index)]), m_view);
}

void CashPositionWindow::B_SalvarClick(QObject*)
{
    // An empty name means nothing is written.
    const QString fileName = dialogs::service().saveFileName(this, QStringLiteral("png"));
    if (!fileName.isEmpty())
        save(fileName);
}

void CashPositionWindow::save(const QString& fileName)
{
    // The format follows from the file name alone, so callers of save() choose it by the ending
    // they pass.
    CashPositionChart::write(m_days, fileName, CashPositionChart::formatOf(fileName), m_caption);
}

void CashPositionWindow::B_SairClick(QObject*)
{
    close();
}

void CashPositionWindow::keyPressEvent(QKeyEvent* event)
{
    // Only plain Esc closes; with a modifier the key goes to the base class. Clicking the button
    // keeps one path for closing.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        B_Sair->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace talus::reports
