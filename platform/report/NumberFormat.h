#pragma once

#include <QLocale>
#include <QString>
#include <QStringView>

#include <array>

namespace talus::report {

// A numeric display format such as "#,0.00;(#,0.00)": up to three sections (positive,
// negative, zero) separated by ';'. In a section '0' is a digit always shown, '#' a digit
// shown when significant, ',' asks for thousands separators, '.' marks the decimals, and
// anything else (or text in quotes) is printed as it stands. The separators are the locale's.
class NumberFormat
{
public:
    explicit NumberFormat(QStringView pattern = u"");

    QString pattern() const { return m_pattern; }
    // The value as text; a value that rounds to zero is blank when blankWhenZero is set.
    QString format(double value, const QLocale& locale = QLocale(),
                   bool blankWhenZero = false) const;

private:
    struct Section
    {
        bool present = false;
        bool grouping = false;
        int minIntegerDigits = 0;
        int minDecimals = 0;
        int maxDecimals = 0;
        QString prefix;
        QString suffix;
    };
    static Section parseSection(QStringView text);
    static QString formatDigits(double absValue, const Section& section, const QLocale& locale);

    QString m_pattern;
    std::array<Section, 3> m_sections;
    int m_sectionCount = 0;
};

// The value rounded to decimals places, half away from zero, taking the value as the decimal
// of 15 significant digits it stands for (0.285 is 0.29, not the 0.28 its binary form gives).
double roundHalfAway(double value, int decimals);

// One-off formatting; see NumberFormat.
QString formatNumber(double value, QStringView pattern, const QLocale& locale = QLocale(),
                     bool blankWhenZero = false);

} // namespace talus::report
