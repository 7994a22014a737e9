/*
 * Paints the two pictures of the error form in code, each at whatever size the caller asks for.
 * Both functions follow the same path: fill a new pixmap, open a painter on it, then lay shapes
 * over one another from back to front. All measures derive from the requested size, so the
 * pictures keep no state between calls.
 */
#include "errors/ErroPictures.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace talus::errors {

namespace {
constexpr QRgb kFrameBlue = 0xff1f4e9c;
constexpr QRgb kBandBlue = 0xff24589f;
constexpr QRgb kDiscBlue = 0xff0b2a6b;
} // namespace

QPixmap drawErroBackground(const QSize& size)
{
    QPixmap picture(size);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);

    const int bandWidth = size.width() / 3 - 5;
    const QRect band(0, 0, bandWidth, size.height());
    painter.fillRect(band, QColor::fromRgb(kBandBlue));

    QFont font(QStringLiteral("Liberation Sans"));
    font.setStyleHint(QFont::SansSerif);
    // The text grows with the band but stays at 12 pixels or more: a 300-pixel picture has a
    // 95-pixel band and 23-pixel letters.
    font.setPixelSize(std::max(12, bandWidth / 4));
    font.setBold(true);
    font.setItalic(true);
    font.setLetterSpacing(QFont::PercentageSpacing, 106);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(band, Qt::AlignCenter, QStringLiteral("TALUS"));

    // The frame goes last so that it also edges the band.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(QColor::fromRgb(kFrameBlue), 1));
    painter.setBrush(Qt::NoBrush);
    // A one-pixel outline covers one pixel more than its rectangle each way, so without the -1 the
    // right and bottom edges would fall outside the pixmap.
    painter.drawRect(QRect(QPoint(0, 0), size).adjusted(0, 0, -1, -1));
    return picture;
}

QPixmap drawErroExclamation(const QSize& size)
{
    QPixmap picture(size);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);

    const qreal diameter = std::min(size.width(), size.height()) - 2;
    const QRectF disc(QPointF((size.width() - diameter) / 2, (size.height() - diameter) / 2),
                      QSizeF(diameter, diameter));
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor::fromRgb(kDiscBlue));
    painter.drawEllipse(disc);

    // The stroke narrows towards its foot, with the dot below it.
    const QPointF centre = disc.center();
    // Twenty units span the disc. With a diameter of 20 the stroke runs from 3.5 to 12.5 and the
    // dot from 13.8 to 17.2, which leaves a gap of 1.3.
    const qreal unit = diameter / 20;
    QPainterPath stroke;
    stroke.moveTo(centre.x() - 2 * unit, disc.top() + 3.5 * unit);
    stroke.lineTo(centre.x() + 2 * unit, disc.top() + 3.5 * unit);
    stroke.lineTo(centre.x() + 1 * unit, disc.top() + 12.5 * unit);
    stroke.lineTo(centre.x() - 1 * unit, disc.top() + 12.5 * unit);
    stroke.closeSubpath();
    painter.setBrush(Qt::white);
    painter.drawPath(stroke);
    painter.drawEllipse(QPointF(centre.x(), disc.top() + 15.5 * unit), 1.7 * unit, 1.7 * unit);
    return picture;
}

} // namespace talus::errors
