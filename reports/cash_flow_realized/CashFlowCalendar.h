#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include <utility>

namespace talus::reports {

// The report's fortnights: fortnight q of a period holds the fifteen days from the period's
// first day + 15q, printed as day columns 1 to 15; the last one's later columns may lie after
// the period's end. Every place that counts fortnights or day columns asks this.
class CashFlowCalendar
{
public:
    static constexpr int Days = 15;

    CashFlowCalendar(const QDate& firstDay, const QDate& lastDay)
        : m_first(firstDay), m_last(lastDay)
    {
    }

    QDate firstDay() const { return m_first; }
    QDate lastDay() const { return m_last; }

    // Fortnights of the period (at least one); what the report's rows can hold as quinzena.
    int count() const;
    // The date of day column k (1 to 15) of fortnight q.
    QDate date(int quinzena, int day) const;
    // The day columns of fortnight q inside the period, 1 to 15 (all fifteen without an end).
    int daysInPeriod(int quinzena) const;
    // The dates whose movements fortnight q shows: its days inside the period, up to the base
    // date; both invalid when a date is missing.
    std::pair<QDate, QDate> window(int quinzena, const QDate& baseDate) const;
    // The fortnight and day column (1 to 15) of a date of the period, or {-1, 0}.
    std::pair<int, int> columnOf(const QDate& date) const;
    // The fifteen dates of fortnight q as the library's short date texts, also past the end.
    QStringList captions(int quinzena) const;
    // "de dd/mm/aaaa a dd/mm/aaaa": the fortnight's days inside the period.
    QString period(int quinzena) const;
    // True for a day column number 1 to 15.
    static bool isDay(int day) { return day >= 1 && day <= Days; }

private:
    QDate m_first;
    QDate m_last;
};

} // namespace talus::reports
