#pragma once

// Numbers to and from text, the same whatever the process's locale: '.' as the decimal point,
// no grouping. Qt applies the environment's locale to the C library at start-up, so printf and
// strtod would write and read "1234,5" on a Brazilian desktop; every conversion of a number
// meant for a file, a statement or another program goes through here instead.
//
// Amounts shown to people are formatted by the report's NumberFormat with the session's
// QLocale, not here.

#include <optional>
#include <string>
#include <string_view>

namespace talus::numbers {

// The shortest text that reads back as the same double ("0.1", "1e+20"); "nan", "inf".
std::string shortest(double value);
// Fixed notation with the given decimals, rounded as printf's "%.Nf" would.
std::string fixed(double value, int decimals);
// Scientific notation, one digit before the point: "d.ddde+XX" as printf's "%.Ne".
std::string scientific(double value, int decimals);
// At most `digits` significant digits, trailing zeros dropped, as printf's "%.Ng".
std::string general(double value, int digits);
// A whole number, left-padded with zeros to `width` digits (after a minus sign).
std::string integer(long long value, int width = 0);

// The whole text as a number: an optional sign, digits with at most one '.', an optional
// exponent. No blanks, no grouping, no "inf"/"nan", nothing after it.
std::optional<double> toDouble(std::string_view text);
std::optional<long long> toInteger(std::string_view text);
std::optional<unsigned long long> toUnsigned(std::string_view text);

// A copy of the calling thread's locale that reads and writes numbers as the C locale does
// (text, dates and messages stay). For libraries that only speak printf (libxlsxwriter): the
// process's locale belongs to the host and is never changed, only the calling thread's, for
// the length of a Scope.
class CNumericLocale
{
public:
    CNumericLocale();
    ~CNumericLocale();
    CNumericLocale(const CNumericLocale&) = delete;
    CNumericLocale& operator=(const CNumericLocale&) = delete;

    class Scope
    {
    public:
        explicit Scope(const CNumericLocale& locale);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        void* m_previous;
    };

private:
    void* m_locale = nullptr;
};

} // namespace talus::numbers
