/*
 * Sets an element's default font and works out its box when the band is wider or narrower than
 * designed.
 */
#include "platform/report/Element.h"

#include "platform/report/Report.h"

namespace talus::report {

Element::Element(Kind kind, const QString& name) : m_kind(kind), m_name(name)
{
    m_font = QFont(QStringLiteral("Arial"));
    m_font.setPointSizeF(8);
}

Element::~Element() = default;

void Element::setAnchor(Anchor anchor, double designWidth)
{
    m_anchor = anchor;
    m_rightGap = designWidth - m_geometry.right();
}

QRectF Element::geometryIn(double width) const
{
    QRectF r = m_geometry;
    switch (m_anchor) {
    case Anchor::Left:
        break;
    case Anchor::Right:
        r.moveLeft(width - m_rightGap - r.width());
        break;
    case Anchor::LeftRight:
        // With a 10 mm gap, widening from 190 to 277 moves the right edge from 180 to 267; the max
        // prevents a negative width.
        r.setRight(std::max(r.left(), width - m_rightGap));
        break;
    }
    return r;
}

void Element::setChildReport(std::unique_ptr<Report> child)
{
    m_child = std::move(child);
}

} // namespace talus::report
