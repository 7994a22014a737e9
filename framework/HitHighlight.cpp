/*
 * Draws a translucent box over the text that was found, on a child widget laid across the viewer's
 * viewport. Marking and clearing change just the stored page and its box in millimetres. The
 * pixels are worked out afresh at each paint from the viewer's current page rectangle and scale,
 * so the mark itself needs no change when the viewer scrolls or zooms.
 */
#include "framework/HitHighlight.h"

#include "framework/PageViewer.h"

#include <QEvent>
#include <QPainter>
#include <QScrollBar>

namespace talus::framework {

HitHighlight::HitHighlight(PageViewer& viewer) : QWidget(viewer.viewport()), m_viewer(viewer)
{
    setObjectName(QStringLiteral("FindHighlight"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setGeometry(viewer.viewport()->rect());
    viewer.viewport()->installEventFilter(this);
    // The box moves with the pages, so a scroll in either direction has to repaint this widget
    // too.
    for (QScrollBar* bar : {viewer.verticalScrollBar(), viewer.horizontalScrollBar()})
        connect(bar, &QScrollBar::valueChanged, this, qOverload<>(&QWidget::update));
    show();
}

void HitHighlight::mark(int page, const QRectF& rect)
{
    m_mark = std::make_pair(page, rect);
    raise();
    update();
}

void HitHighlight::clear()
{
    m_mark.reset();
    update();
}

QRect HitHighlight::markedRect() const
{
    if (!m_mark)
        return {};
    const QRect page = m_viewer.pageRect(m_mark->first);
    if (page.isEmpty())
        return {};
    const double scale = m_viewer.scale();
    const QRectF& mm = m_mark->second;
    // At a scale of 4 pixels per millimetre, a box 10 mm from the page's left edge starts 40
    // pixels in, and 38 after the margin.
    return QRectF(page.left() + mm.left() * scale, page.top() + mm.top() * scale,
                  mm.width() * scale, mm.height() * scale)
        .toAlignedRect()
        .adjusted(-2, -2, 2, 2);
}

bool HitHighlight::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parent() && event->type() == QEvent::Resize)
        setGeometry(m_viewer.viewport()->rect());
    return QWidget::eventFilter(watched, event);
}

void HitHighlight::paintEvent(QPaintEvent*)
{
    const QRect marked = markedRect();
    if (marked.isEmpty())
        return;
    QPainter painter(this);
    painter.setPen(QPen(QColor(0xe0, 0x70, 0x00), 2));
    painter.setBrush(QColor(0xff, 0xe0, 0x00, 90));
    painter.drawRect(marked);
}

} // namespace talus::framework
