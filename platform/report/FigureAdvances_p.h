#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QString>

#include <array>
#include <optional>

namespace talus::report {

// The advances of the characters amounts, dates and page numbers are made of, in one font on
// one device, when no pair of them kerns: the width of such a text is then the sum of its
// characters' advances, exactly what shaping the whole text measures, at a fraction of the
// cost. Other texts (and fonts whose figures kern) are left to shaping.
class FigureAdvances
{
public:
    explicit FigureAdvances(const QFontMetricsF& metrics);
    // The table of a font on a device, made once per process (checking the pairs shapes four
    // hundred texts): painters are made per page shown.
    static const FigureAdvances& of(const QFont& font, const QPaintDevice* device);

    // True for a text made only of the characters the table holds.
    static bool isFigures(const QString& text);
    // The text's width in the metrics' units; nothing when it must be shaped.
    std::optional<qreal> width(const QString& text) const;

private:
    bool m_exact = false;
    std::array<qreal, 128> m_advance{};
};

} // namespace talus::report
