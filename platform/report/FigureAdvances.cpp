/*
 * Measures texts of digits, separators and a few signs by adding up per-character advances from a
 * table instead of shaping them. The constructor fills the table for one font and clears its
 * exactness flag if any ordered pair of characters measures differently from the sum of its two. A
 * process-wide map behind a mutex holds the tables by font and device resolution, and width
 * returns nothing for texts or fonts the table cannot answer for, leaving the caller to measure
 * them.
 */
#include "platform/report/FigureAdvances_p.h"

#include <QPaintDevice>

#include <algorithm>
#include <memory>
#include <mutex>
#include <unordered_map>

namespace talus::report {

namespace {
constexpr QLatin1StringView Figures("0123456789.,-+()%/: ");

bool isFigure(QChar c)
{
    // The range test comes first: narrowing U+0130 to a char would otherwise give 0x30, the digit
    // 0.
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
            // The comparison has no tolerance, and one unequal pair turns the whole table off.
            if (metrics.horizontalAdvance(pair) != m_advance[size_t(a)] + m_advance[size_t(b)])
                m_exact = false;
        }
    }
}

const FigureAdvances& FigureAdvances::of(const QFont& font, const QPaintDevice* device)
{
    struct Key
    {
        QFont font;
        int devType;
        int dpiX;
        int dpiY;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash
    {
        size_t operator()(const Key& key) const
        {
            return qHashMulti(0, key.font, key.devType, key.dpiX, key.dpiY);
        }
    };
    static std::mutex guard;
    static std::unordered_map<Key, std::unique_ptr<FigureAdvances>, KeyHash> tables;
    const Key key{font, device ? device->devType() : 0, device ? device->logicalDpiX() : 0,
                  device ? device->logicalDpiY() : 0};
    const std::lock_guard lock(guard);
    auto found = tables.find(key);
    if (found == tables.end()) {
        if (tables.size() >= 256) // zoom levels come and go
            tables.clear();
        // A const device: QFontMetricsF only reads its resolution.
        found = tables
                    .emplace(key, std::make_unique<FigureAdvances>(QFontMetricsF(
                                      font, const_cast<QPaintDevice*>(device))))
                    .first;
    }
    return *found->second;
}

bool FigureAdvances::isFigures(const QString& text)
{
    // all_of is true for an empty text, so emptiness is tested apart; width then gives nothing
    // rather than 0.
    return !text.isEmpty() && std::all_of(text.cbegin(), text.cend(), isFigure);
}

std::optional<qreal> FigureAdvances::width(const QString& text) const
{
    if (!m_exact || !isFigures(text))
        return std::nullopt;
    qreal sum = 0;
    for (const QChar c : text)
        sum += m_advance[c.unicode()];
    return sum;
}

} // namespace talus::report
