/*
 * Measures, wraps and elides text in millimetres against a 1200 dpi image, and keeps one
 * NumberFormat per pattern for the run. Widths passed in are divided by MmPerPixel to get device
 * pixels, and measured results are multiplied by it. Line heights and general text widths are
 * cached, while wrapping and eliding are worked out on each call.
 */
#include "platform/report/RunState_p.h"

#include <QFontMetricsF>
#include <QTextLayout>

namespace talus::report {

namespace {
constexpr int ReferenceDpi = 1200;
// One pixel is 25.4 / 1200, about 0.0212 mm, so a width of 50.8 mm becomes 2400 pixels.
constexpr double MmPerPixel = 25.4 / ReferenceDpi;
} // namespace

TextMeasure::TextMeasure() : m_device(1, 1, QImage::Format_ARGB32)
{
    // QImage takes its resolution in dots per metre: 1200 / 0.0254 rounds to 47244.
    const int dotsPerMeter = qRound(ReferenceDpi / 0.0254);
    m_device.setDotsPerMeterX(dotsPerMeter);
    m_device.setDotsPerMeterY(dotsPerMeter);
}

double TextMeasure::lineHeight(const QFont& font) const
{
    auto found = m_lineHeights.constFind(font);
    if (found == m_lineHeights.constEnd())
        found = m_lineHeights.insert(font, QFontMetricsF(font, &m_device).lineSpacing() * MmPerPixel);
    return *found;
}

QStringList TextMeasure::wrap(const QString& text, const QFont& font, double widthMm) const
{
    QStringList lines;
    if (text.isEmpty())
        return lines;
    QString normalized = text;
    // CRLF goes first; otherwise "a\r\nb" would turn into two breaks with an empty line between
    // them.
    normalized.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    normalized.replace(u'\r', u'\n');
    const double width = widthMm / MmPerPixel;
    const QStringList paragraphs = normalized.split(u'\n');
    for (const QString& paragraph : paragraphs) {
        if (paragraph.trimmed().isEmpty()) {
            lines.append(QString());
            continue;
        }
        QTextLayout layout(paragraph, font, &m_device);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            QString part = paragraph.mid(line.textStart(), line.textLength());
            // The range of a wrapped line can include the space it broke at, so trailing spaces
            // are dropped.
            while (!part.isEmpty() && part.back().isSpace())
                part.chop(1);
            lines.append(part);
        }
        layout.endLayout();
    }
    return lines;
}

double TextMeasure::width(const QString& text, const QFont& font) const
{
    // Amounts and dates, most of a report's texts, need no shaping; other texts skip the
    // table's look-up and go to the cache.
    if (FigureAdvances::isFigures(text)) {
        // An empty result falls through to the cached measurement below.
        if (const std::optional<qreal> figuresOnly = FigureAdvances::of(font, &m_device).width(text))
            return *figuresOnly * MmPerPixel;
    }
    const std::pair<QFont, QString> key{font, text};
    auto found = m_widths.constFind(key);
    if (found == m_widths.constEnd())
        found = m_widths.insert(key, QFontMetricsF(font, &m_device).horizontalAdvance(text) *
                                         MmPerPixel);
    return *found;
}

QString TextMeasure::elided(const QString& text, const QFont& font, double widthMm) const
{
    return QFontMetricsF(font, &m_device).elidedText(text, Qt::ElideRight, widthMm / MmPerPixel);
}

const NumberFormat& RunState::numberFormat(const QString& pattern)
{
    // The returned reference points into the hash, so a later call that adds another pattern may
    // invalidate it.
    auto it = m_formats.find(pattern);
    if (it == m_formats.end())
        it = m_formats.insert(pattern, NumberFormat(pattern));
    return *it;
}

} // namespace talus::report
