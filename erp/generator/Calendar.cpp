/*
 * Converts between calendar dates and a plain day count, and parses and prints ISO dates. The
 * arithmetic splits time into eras of 400 years, or 146097 days, and starts each year in March so
 * that the leap day comes last. Parsing relies on both conversions being exact inverses.
 */
#include "Calendar.h"

#include "platform/numbers/NumberText.h"

#include <cstdio>

namespace talus::erp {

// Howard Hinnant's days_from_civil / civil_from_days.
Date Date::fromCivil(int year, int month, int day)
{
    const std::int64_t y = year - (month <= 2 ? 1 : 0);
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yoe = y - era * 400;
    const std::int64_t doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 719468 is the number of days from 0000-03-01 to 1970-01-01. For 1970-01-01, era 4 gives
    // 584388 and doe is 135080, which together leave 0.
    return Date{era * 146097 + doe - 719468};
}

void Date::toCivil(int& year, int& month, int& day) const
{
    const std::int64_t z = days + 719468;
    // The shift before dividing makes negative values round down, as C++ division rounds towards
    // zero.
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t doe = z - era * 146097;
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(yoe + era * 400 + (month <= 2 ? 1 : 0));
}

std::optional<Date> Date::parse(std::string_view text)
{
    if (text.size() != 10 || text[4] != '-' || text[7] != '-')
        return std::nullopt;
    auto number = [&](std::size_t from, std::size_t count) -> int {
        int value = 0;
        for (std::size_t i = from; i < from + count; ++i) {
            if (text[i] < '0' || text[i] > '9')
                return -1;
            value = value * 10 + (text[i] - '0');
        }
        return value;
    };
    const int year = number(0, 4), month = number(5, 2), day = number(8, 2);
    if (year < 1 || month < 1 || month > 12 || day < 1)
        return std::nullopt;
    // Converting there and back catches impossible days: 2025-02-30 returns as 2025-03-02 and is
    // refused.
    const Date date = fromCivil(year, month, day);
    int y, m, d;
    date.toCivil(y, m, d);
    if (y != year || m != month || d != day)
        return std::nullopt;
    return date;
}

std::string Date::iso() const
{
    int y, m, d;
    toCivil(y, m, d);
    return numbers::integer(y, 4) + '-' + numbers::integer(m, 2) + '-' + numbers::integer(d, 2);
}

int Date::weekday() const
{
    // 1970-01-01 was a Thursday.
    const std::int64_t w = (days + 4) % 7;
    // The remainder is negative for dates well before 1970: days = -5 gives -1, which becomes 6, a
    // Saturday.
    return static_cast<int>(w < 0 ? w + 7 : w);
}

int Date::dayOfMonth() const
{
    int y, m, d;
    toCivil(y, m, d);
    return d;
}

} // namespace talus::erp
