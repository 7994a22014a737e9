/*
 * Turns a display pattern into up to three sections and prints numbers by them. The constructor
 * splits the pattern and has each piece parsed into digit counts, a grouping flag and the literal
 * text before and after the digits. For each value, format rounds first, picks the section from
 * the rounded result and passes a number without sign to formatDigits, which builds the text. With
 * an empty pattern no section exists and the locale's own format is used.
 */
#include "platform/report/NumberFormat.h"

#include "platform/numbers/NumberText.h"

#include <cmath>
#include <string>

namespace talus::report {

NumberFormat::NumberFormat(QStringView pattern) : m_pattern(pattern.toString())
{
    if (pattern.isEmpty())
        return;
    // Split on ';' outside quotes.
    qsizetype start = 0;
    QChar quote;
    // The loop runs one step past the end so that the last section is closed like the others; "0;"
    // therefore gives a second, empty one. Text after a third section is ignored.
    for (qsizetype i = 0; i <= pattern.size() && m_sectionCount < 3; ++i) {
        if (i < pattern.size()) {
            const QChar c = pattern.at(i);
            if (!quote.isNull()) {
                if (c == quote)
                    quote = QChar();
                continue;
            }
            if (c == u'\'' || c == u'"') {
                quote = c;
                continue;
            }
            if (c != u';')
                continue;
        }
        m_sections[m_sectionCount++] = parseSection(pattern.mid(start, i - start));
        start = i + 1;
    }
}

NumberFormat::Section NumberFormat::parseSection(QStringView text)
{
    Section s;
    // An empty section still counts: an empty negative one falls back to the positive section, an
    // empty zero one prints nothing.
    s.present = !text.isEmpty();
    bool seenDigit = false;
    bool inDecimals = false;
    QChar quote;
    for (const QChar c : text) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            else
                (seenDigit ? s.suffix : s.prefix).append(c);
            continue;
        }
        if (c == u'\'' || c == u'"') {
            quote = c;
        } else if (c == u'0' || c == u'#') {
            seenDigit = true;
            if (inDecimals) {
                ++s.maxDecimals;
                // The last '0' sets the minimum: 0.0## shows one to three decimals, 0.#0 exactly
                // two.
                if (c == u'0')
                    s.minDecimals = s.maxDecimals;
            } else if (c == u'0') {
                ++s.minIntegerDigits;
            }
        } else if (c == u'.' && !inDecimals) {
            inDecimals = true;
            seenDigit = true;
        } else if (c == u',' && !inDecimals) {
            s.grouping = true;
        } else {
            (seenDigit ? s.suffix : s.prefix).append(c);
        }
    }
    return s;
}

// A value stands for the decimal of 15 significant digits nearest to it (a sum of balances
// held as 0.76499999999999990 is 0.765), and that decimal is rounded half away from zero:
// scaling the binary value instead would print 0.76.
double roundHalfAway(double value, int decimals)
{
    const double magnitude = std::abs(value);
    // From 1e15 on, the 15 digits all lie before the decimal point, so there are no decimals to
    // round.
    if (!std::isfinite(value) || magnitude == 0 || magnitude >= 1e15 || decimals < 0)
        return value;
    const std::string text = numbers::scientific(magnitude, 14); // "d.dddddddddddddde+XX"
    // The exponent starts at index 17, after 15 digits, the point and the 'e'. For 0.285 and 2
    // decimals it is -1, so 2 digits are kept: 28, which the 5 cut off raises to 29, giving 29e-2.
    const int keep = int(*numbers::toInteger(std::string_view(text).substr(17))) + 1 +
                     decimals; // significant digits kept
    if (keep >= 15)
        return value;
    // The value is less than a tenth of the last place kept, as 0.04 is with no decimals.
    if (keep < 0)
        return 0;
    long long digits = 0;
    for (int i = 0, taken = 0; taken < keep; ++i) {
        if (text[size_t(i)] != '.') {
            digits = digits * 10 + (text[size_t(i)] - '0');
            ++taken;
        }
    }
    // With no digit kept the first one decides alone: 0.6 to no decimals becomes 1. Otherwise the
    // index steps over the point.
    if (text[size_t(keep == 0 ? 0 : keep + 1)] >= '5') // the first digit cut off
        ++digits;
    const double result =
        *numbers::toDouble(numbers::integer(digits) + 'e' + numbers::integer(-decimals));
    return value < 0 ? -result : result;
}

QString NumberFormat::formatDigits(double absValue, const Section& s, const QLocale& locale)
{
    QString digits = QString::number(absValue, 'f', s.maxDecimals);
    QString integer = digits;
    QString decimals;
    if (const qsizetype dot = digits.indexOf(u'.'); dot >= 0) {
        integer = digits.left(dot);
        decimals = digits.mid(dot + 1);
    }
    while (decimals.size() > s.minDecimals && decimals.endsWith(u'0'))
        decimals.chop(1);
    // With #.00 the value 0.5 prints as .50.
    if (integer == u"0" && s.minIntegerDigits == 0)
        integer.clear();
    while (integer.size() < s.minIntegerDigits)
        integer.prepend(u'0');
    if (s.grouping && integer.size() > 3) {
        const QString group = locale.groupSeparator();
        QString grouped;
        grouped.reserve(integer.size() + integer.size() / 3 * group.size());
        // The first group takes the remainder: 1234567 has a lead of 1, so separators go in before
        // indexes 1 and 4.
        const qsizetype lead = integer.size() % 3;
        for (qsizetype i = 0; i < integer.size(); ++i) {
            if (i > 0 && (i - lead) % 3 == 0)
                grouped.append(group);
            grouped.append(integer.at(i));
        }
        integer = grouped;
    }
    QString result = s.prefix;
    result.append(integer);
    if (!decimals.isEmpty()) {
        result.append(locale.decimalPoint());
        result.append(decimals);
    }
    result.append(s.suffix);
    return result;
}

QString NumberFormat::format(double value, const QLocale& locale, bool blankWhenZero) const
{
    if (!std::isfinite(value))
        return locale.toString(value);
    if (m_sectionCount == 0)
        return blankWhenZero && value == 0 ? QString() : locale.toString(value, 'g', 15);

    const Section& positive = m_sections[0];
    // The sign is judged after rounding, so -0.004 under 0.00 takes the zero branch and prints
    // without a minus.
    const double rounded = roundHalfAway(value, positive.maxDecimals);
    if (rounded == 0) {
        if (blankWhenZero)
            return {};
        if (m_sectionCount > 2)
            return m_sections[2].present ? formatDigits(0, m_sections[2], locale) : QString();
        return formatDigits(0, positive, locale);
    }
    if (rounded < 0) {
        if (m_sectionCount > 1 && m_sections[1].present) {
            const Section& negative = m_sections[1];
            // Rounded again from the value itself, since this section may have a different number
            // of decimals.
            return formatDigits(roundHalfAway(-value, negative.maxDecimals), negative, locale);
        }
        return locale.negativeSign() + formatDigits(-rounded, positive, locale);
    }
    return formatDigits(rounded, positive, locale);
}

QString formatNumber(double value, QStringView pattern, const QLocale& locale, bool blankWhenZero)
{
    return NumberFormat(pattern).format(value, locale, blankWhenZero);
}

} // namespace talus::report
