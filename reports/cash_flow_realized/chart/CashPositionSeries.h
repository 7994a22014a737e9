#pragma once

#include "reports/cash_flow_realized/CashFlowCalendar.h"

#include <QDate>
#include <QList>

#include <map>
#include <optional>
#include <vector>

namespace talus::reports {

class CashFlowTable;

// One day of the cash position: the day's inflows and outflows (the report's positive and
// negative day amounts), its net movement and its final balance, all in cents.
struct CashPositionDay
{
    QDate date;
    qint64 inflows = 0;
    qint64 outflows = 0; // zero or negative
    qint64 finalBalance = 0;

    qint64 movement() const { return inflows + outflows; }
};

// A calendar week (Monday to Sunday) of the cash position, as far as the period covers it:
// the sums of its days' inflows and outflows.
struct CashPositionWeek
{
    int firstDay = 0; // index of its first day of the period
    int lastDay = 0;
    qint64 inflows = 0;
    qint64 outflows = 0;

    bool operator==(const CashPositionWeek&) const = default;
};

// The figures of the cash position chart, gathered from the report's own rows and final
// balances: the days of the period whose fortnight the report prints, in order.
class CashPositionSeries
{
public:
    CashPositionSeries(const QDate& firstDay, const QDate& lastDay);

    // One amount of a report row: day column day (1..15) of fortnight quinzena; none is none.
    void addAmount(int quinzena, int day, std::optional<double> amount);
    // The final balance of day column day (1..15) of fortnight quinzena.
    void setFinalBalance(int quinzena, int day, std::optional<double> balance);

    // Fortnights that have amounts but no final balances yet, in order.
    QList<int> unbalancedFortnights() const;
    // Days of the period in the fortnights that have amounts and final balances.
    std::vector<CashPositionDay> days() const;

    // The days of a report run: its rows with the final balances of their fortnights.
    static std::vector<CashPositionDay> ofTable(const CashFlowTable& table,
                                                const CashFlowCalendar& calendar);

    // Round tick values covering [low, high] for an amount axis, about count of them.
    static QList<double> ticks(double low, double high, int count = 8);
    // Indices of the days that carry a date label: the first days of the months, thinned to
    // at most maxTicks; a period with fewer than three of them labels the 1st, 11th and 21st,
    // then every fifth day from the 1st, then every day.
    static QList<int> dateTicks(const std::vector<CashPositionDay>& days, int maxTicks = 12);
    // The calendar weeks of the days, in order.
    static std::vector<CashPositionWeek> weeks(const std::vector<CashPositionDay>& days);
    // The day (index) nearest to a position x of the day axis (day i at x = i); none for no days.
    static std::optional<int> nearestDay(double x, int count);
    // Longer periods draw their bars by week: a bar a day would leave no gap between bars.
    static constexpr int DailyBarsUpTo = 90;
    static constexpr int DayColumns = CashFlowCalendar::Days;

private:
    QDate dateOf(int quinzena, int day) const;

    QDate m_first;
    QDate m_last;
    std::map<QDate, CashPositionDay> m_days;
    std::map<int, bool> m_amounts;  // fortnights that have amounts
    std::map<int, bool> m_balanced; // fortnights that have final balances
};

} // namespace talus::reports
