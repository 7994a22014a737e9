#pragma once

#include <QString>

namespace talus::soap {

// An exact decimal amount, kept in its XML lexical form so that no digit is lost to
// binary floating point on the way to or from a service.
class Decimal
{
public:
    Decimal() = default;
    // Accepts "-12.50", "+3", ".5"; anything else gives an invalid Decimal.
    static Decimal fromString(QStringView text);

    bool isValid() const { return !m_text.isEmpty(); }
    // Canonical text: no "+" sign, no leading zeros, "0" for zero.
    const QString& toString() const { return m_text; }

    bool operator==(const Decimal& other) const { return m_text == other.m_text; }

private:
    QString m_text;
};

} // namespace talus::soap
