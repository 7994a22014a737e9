#include "platform/report/RunState_p.h"

#include <QFontMetricsF>
#include <QTextLayout>

#include <algorithm>

namespace talus::report {

namespace {
constexpr int ReferenceDpi = 1200;
constexpr double MmPerPixel = 25.4 / ReferenceDpi;
} // namespace

TextMeasure::TextMeasure() : m_device(1, 1, QImage::Format_ARGB32)
{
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
            while (!part.isEmpty() && part.back().isSpace())
                part.chop(1);
            lines.append(part);
        }
        layout.endLayout();
    }
    return lines;
}

namespace {
constexpr QLatin1StringView FigureCharacters("0123456789.,-+()%/: ");

bool isFigure(QChar c)
{
    return c.unicode() < 128 && FigureCharacters.contains(QLatin1Char(char(c.unicode())));
}
} // namespace

const TextMeasure::Figures& TextMeasure::figures(const QFont& font) const
{
    auto found = m_figures.constFind(font);
    if (found != m_figures.constEnd())
        return *found;
    const QFontMetricsF metrics(font, &m_device);
    Figures made;
    for (const char c : FigureCharacters)
        made.advance[size_t(c)] = metrics.horizontalAdvance(QString(QLatin1Char(c)));
    made.exact = true;
    for (const char a : FigureCharacters) {
        for (const char b : FigureCharacters) {
            const QString pair = QString(QLatin1Char(a)) + QLatin1Char(b);
            if (metrics.horizontalAdvance(pair) != made.advance[size_t(a)] + made.advance[size_t(b)])
                made.exact = false;
        }
    }
    return *m_figures.insert(font, made);
}

std::optional<double> TextMeasure::figuresWidth(const QString& text, const QFont& font) const
{
    if (text.isEmpty() || !std::all_of(text.cbegin(), text.cend(), isFigure))
        return std::nullopt;
    const Figures& table = figures(font);
    if (!table.exact)
        return std::nullopt;
    double pixels = 0;
    for (const QChar c : text)
        pixels += table.advance[c.unicode()];
    return pixels * MmPerPixel;
}

double TextMeasure::width(const QString& text, const QFont& font) const
{
    if (const std::optional<double> figuresOnly = figuresWidth(text, font))
        return *figuresOnly;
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
    auto it = m_formats.find(pattern);
    if (it == m_formats.end())
        it = m_formats.insert(pattern, NumberFormat(pattern));
    return *it;
}

} // namespace talus::report
