#include "platform/report/FigureAdvances_p.h"

#include <algorithm>

namespace talus::report {

namespace {
constexpr QLatin1StringView Figures("0123456789.,-+()%/: ");

bool isFigure(QChar c)
{
    return c.unicode() < 128 && Figures.contains(QLatin1Char(char(c.unicode())));
}
} // namespace

FigureAdvances::FigureAdvances(const QFontMetricsF& metrics)
{
    for (const char c : Figures)
        m_advance[size_t(c)] = metrics.horizontalAdvance(QString(QLatin1Char(c)));
    m_exact = true;
    for (const char a : Figures) {
        for (const char b : Figures) {
            const QString pair = QString(QLatin1Char(a)) + QLatin1Char(b);
            if (metrics.horizontalAdvance(pair) != m_advance[size_t(a)] + m_advance[size_t(b)])
                m_exact = false;
        }
    }
}

std::optional<qreal> FigureAdvances::width(const QString& text) const
{
    if (!m_exact || text.isEmpty() || !std::all_of(text.cbegin(), text.cend(), isFigure))
        return std::nullopt;
    qreal sum = 0;
    for (const QChar c : text)
        sum += m_advance[c.unicode()];
    return sum;
}

} // namespace talus::report
