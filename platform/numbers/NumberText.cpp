/*
 * Converts numbers with to_chars and from_chars, which ignore the locale, and wraps the
 * text-to-number direction in C functions. Writers share chars() and readers share whole(), apart
 * from integer(), which pads its digits itself. For code that must use printf, CNumericLocale
 * prepares a locale and its Scope puts it on the calling thread.
 */
#include "NumberText.h"

#include "talus_number_text.h"

#include <array>
#include <charconv>
#include <cmath>
#include <locale.h>
#include <stdexcept>
#include <system_error>

namespace talus::numbers {

namespace {

// Large enough for any double in fixed notation with up to 40 decimals.
using Buffer = std::array<char, 400>;

// A negative precision selects the shortest text that reads back as the same value. Text longer
// than the buffer raises range_error instead of being cut.
std::string chars(double value, std::chars_format format, int precision)
{
    Buffer buffer;
    const auto [end, error] =
        precision < 0
            ? std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, format)
            : std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, format, precision);
    if (error != std::errc())
        throw std::range_error("number too long for its text");
    return std::string(buffer.data(), end);
}

template <typename T> std::optional<T> whole(std::string_view text)
{
    // from_chars accepts no leading plus, so one is dropped: "+5" reads as 5. In "+-5" it stays
    // and makes the parse fail.
    if (!text.empty() && text.front() == '+' && text.size() > 1 && text[1] != '-' && text[1] != '+')
        text.remove_prefix(1);
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Everything must be consumed, so "12x" is refused, and a value out of the type's range gives
    // no result either.
    if (error != std::errc() || end != text.data() + text.size() || text.empty())
        return std::nullopt;
    return value;
}

} // namespace

std::string shortest(double value)
{
    // to_chars may put a sign on a NaN; this keeps the text the same for all of them.
    if (std::isnan(value))
        return "nan";
    return chars(value, std::chars_format::general, -1);
}

std::string fixed(double value, int decimals)
{
    return chars(value, std::chars_format::fixed, decimals);
}

std::string scientific(double value, int decimals)
{
    return chars(value, std::chars_format::scientific, decimals);
}

std::string general(double value, int digits)
{
    return chars(value, std::chars_format::general, digits);
}

std::string integer(long long value, int width)
{
    std::array<char, 24> buffer;
    const bool negative = value < 0;
    // Negating as unsigned also works for the smallest long long, whose magnitude does not fit the
    // signed type.
    const unsigned long long magnitude = negative ? 0ull - static_cast<unsigned long long>(value)
                                                  : static_cast<unsigned long long>(value);
    const auto [end, error] =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), magnitude);
    (void)error; // 20 digits always fit
    std::string digits(buffer.data(), end);
    // The width counts digits without the sign: -7 at width 3 becomes "007", then "-007".
    if (int(digits.size()) < width)
        digits.insert(0, std::size_t(width) - digits.size(), '0');
    return negative ? "-" + digits : digits;
}

std::optional<double> toDouble(std::string_view text)
{
    // from_chars takes "inf", "nan" and hexadecimal-free forms only; refuse the words.
    for (const char c : text) {
        // Checks characters only; a misplaced one, as in "1-2", is refused by whole() because text
        // is left over.
        if (c != '+' && c != '-' && c != '.' && c != 'e' && c != 'E' && (c < '0' || c > '9'))
            return std::nullopt;
    }
    return whole<double>(text);
}

std::optional<long long> toInteger(std::string_view text)
{
    return whole<long long>(text);
}

std::optional<unsigned long long> toUnsigned(std::string_view text)
{
    // from_chars takes no minus sign for an unsigned type.
    return whole<unsigned long long>(text);
}

CNumericLocale::CNumericLocale()
{
    // A null argument only queries the thread's locale. It is duplicated because newlocale may
    // change or free the base it is given.
    const locale_t copy = duplocale(uselocale(locale_t(nullptr)));
    const locale_t own = copy ? newlocale(LC_NUMERIC_MASK, "C", copy) : locale_t(nullptr);
    // On failure newlocale leaves the copy to us, so it is freed here; on success the copy belongs
    // to the new locale and must not be freed.
    if (!own) {
        if (copy)
            freelocale(copy);
        throw std::runtime_error("cannot make a C numeric locale");
    }
    m_locale = own;
}

// Every Scope made from this object must have ended, as a locale still in use by a thread may not
// be freed.
CNumericLocale::~CNumericLocale()
{
    freelocale(static_cast<locale_t>(m_locale));
}

// uselocale installs the new locale and returns the previous one in one call. It acts on the
// calling thread, so a Scope must end on the thread that began it, and nested ones in reverse
// order.
CNumericLocale::Scope::Scope(const CNumericLocale& locale)
    : m_previous(uselocale(static_cast<locale_t>(locale.m_locale)))
{
}

CNumericLocale::Scope::~Scope()
{
    uselocale(static_cast<locale_t>(m_previous));
}

} // namespace talus::numbers

// Returns 1 and writes the value, or returns 0 and leaves it untouched; the text needs no
// terminating null because its length is given.
extern "C" int talus_text_to_double(const char* text, size_t length, double* value)
{
    const auto parsed = talus::numbers::toDouble(std::string_view(text, length));
    if (!parsed)
        return 0;
    *value = *parsed;
    return 1;
}

extern "C" int talus_text_to_int64(const char* text, size_t length, long long* value)
{
    const auto parsed = talus::numbers::toInteger(std::string_view(text, length));
    if (!parsed)
        return 0;
    *value = *parsed;
    return 1;
}
