#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace talus::erp {

// A calendar day as a count of days since 1970-01-01 (proleptic Gregorian).
struct Date
{
    std::int64_t days = 0;

    static Date fromCivil(int year, int month, int day);
    // Parses "YYYY-MM-DD"; nothing for anything else, impossible dates included.
    static std::optional<Date> parse(std::string_view text);

    void toCivil(int& year, int& month, int& day) const;
    std::string iso() const; // "YYYY-MM-DD"
    int weekday() const;     // 0 Sunday ... 6 Saturday
    bool weekend() const { return weekday() == 0 || weekday() == 6; }
    int dayOfMonth() const;

    Date plusDays(std::int64_t n) const { return Date{days + n}; }
    friend bool operator==(Date, Date) = default;
    friend auto operator<=>(Date, Date) = default;
};

} // namespace talus::erp
