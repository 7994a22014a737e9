/*
 * Gathers amounts and balances by date in whole cents, then derives from the finished day list
 * what a chart needs: axis ticks, date labels, weeks and the day under a position. Amounts and
 * balances arrive separately and meet in one map entry per date, while two further maps note which
 * fortnights have had either. days() lets a date through when its fortnight appears in both, so
 * the order of the two kinds of call does not matter. The static helpers work on indices into the
 * list days() returns and rely on its ascending dates.
 */
#include "reports/cash_flow_realized/chart/CashPositionSeries.h"

#include "reports/cash_flow_realized/data/CashFlowTable.h"

#include <QtMath>

#include <algorithm>
#include <cmath>

namespace talus::reports {

namespace {
// Whole cents keep the sums exact. Rounding, not truncation, is needed: 0.29 * 100 gives
// 28.999999999999996 in binary, which must become 29.
qint64 cents(double value)
{
    return qRound64(value * 100.0);
}
} // namespace

CashPositionSeries::CashPositionSeries(const QDate& firstDay, const QDate& lastDay)
    : m_first(firstDay), m_last(lastDay)
{
}

QDate CashPositionSeries::dateOf(int quinzena, int day) const
{
    return CashFlowCalendar(m_first, m_last).date(quinzena, day);
}

void CashPositionSeries::addAmount(int quinzena, int day, std::optional<double> amount)
{
    const QDate date = dateOf(quinzena, day);
    // The lookup creates a zeroed day, so a date whose cells are all empty is still listed, with
    // no movement.
    CashPositionDay& entry = m_days[date];
    entry.date = date;
    // Marked before the test for an empty amount: a row with nothing but empty cells still counts
    // its fortnight as having amounts.
    m_amounts[quinzena] = true;
    if (!amount)
        return;
    const qint64 value = cents(*amount);
    (value > 0 ? entry.inflows : entry.outflows) += value;
}

void CashPositionSeries::setFinalBalance(int quinzena, int day, std::optional<double> balance)
{
    const QDate date = dateOf(quinzena, day);
    CashPositionDay& entry = m_days[date];
    entry.date = date;
    // Assigned, not added: a second call for the same day replaces the balance. A missing balance
    // counts as zero.
    entry.finalBalance = cents(balance.value_or(0));
    m_balanced[quinzena] = true;
}

QList<int> CashPositionSeries::unbalancedFortnights() const
{
    QList<int> result;
    for (const auto& [quinzena, present] : m_amounts) {
        if (!m_balanced.count(quinzena))
            result.append(quinzena);
    }
    return result;
}

std::vector<CashPositionDay> CashPositionSeries::days() const
{
    std::vector<CashPositionDay> result;
    for (const auto& [date, day] : m_days) {
        // The map can hold dates for which the calendar gives a negative fortnight, because
        // ofTable() passes every day column of a fortnight; those are dropped here.
        const int quinzena = CashFlowCalendar(m_first, m_last).columnOf(date).first;
        if (quinzena >= 0 && m_amounts.count(quinzena) && m_balanced.count(quinzena))
            result.push_back(day);
    }
    return result;
}

std::vector<CashPositionDay> CashPositionSeries::ofTable(const CashFlowTable& table,
                                                         const CashFlowCalendar& calendar)
{
    CashPositionSeries series(calendar.firstDay(), calendar.lastDay());
    for (int row = 0; row < table.count(); ++row) {
        const ReportRow& r = table.at(row);
        for (int k = 1; k <= DayColumns; ++k)
            series.addAmount(r.quinzena, k, r.dias[size_t(k - 1)]);
    }
    for (const int quinzena : table.fortnights()) {
        const CashFlowTable::Fortnight* fortnight = table.fortnight(quinzena);
        // Without final balances the fortnight stays unmarked, and days() leaves out its dates
        // although their amounts were added.
        if (!fortnight->balancesRead)
            continue;
        for (int k = 1; k <= DayColumns; ++k)
            series.setFinalBalance(quinzena, k, fortnight->finalBalance.dias[size_t(k - 1)]);
    }
    return series.days();
}

QList<int> CashPositionSeries::dateTicks(const std::vector<CashPositionDay>& days, int maxTicks)
{
    const auto daysOfMonth = [&days](std::initializer_list<int> wanted) {
        QList<int> result;
        for (size_t i = 0; i < days.size(); ++i) {
            if (std::find(wanted.begin(), wanted.end(), days[i].date.day()) != wanted.end())
                result.append(int(i));
        }
        return result;
    };
    QList<int> result = daysOfMonth({1});
    // The step is a ceiling division, so the labels do not exceed maxTicks: 30 month starts with
    // 12 allowed give (30 + 11) / 12 = 3, hence 10 labels. The lower bounds of 1 prevent a
    // division by zero and a loop that never advances.
    if (result.size() >= 3) {
        // Every second, third, ... month start, from the first.
        const qsizetype every = (result.size() + maxTicks - 1) / std::max(maxTicks, 1);
        QList<int> thinned;
        for (qsizetype i = 0; i < result.size(); i += std::max<qsizetype>(every, 1))
            thinned.append(result[i]);
        return thinned;
    }
    // A finer set is taken once it yields three labels: 1 to 20 January has one month start, two
    // days of this set and four of the next, which is used.
    result = daysOfMonth({1, 11, 21});
    if (result.size() >= 3)
        return result;
    result = daysOfMonth({1, 6, 11, 16, 21, 26});
    if (result.size() >= 3)
        return result;
    result.clear();
    for (size_t i = 0; i < days.size(); ++i)
        result.append(int(i));
    return result;
}

std::vector<CashPositionWeek> CashPositionSeries::weeks(const std::vector<CashPositionDay>& days)
{
    // dayOfWeek() runs from 1 for Monday to 7 for Sunday, so a Wednesday moves back two days.
    const auto monday = [](const QDate& date) { return date.addDays(1 - date.dayOfWeek()); };
    std::vector<CashPositionWeek> result;
    for (size_t i = 0; i < days.size(); ++i) {
        const CashPositionDay& day = days[i];
        // Comparing Mondays instead of counting seven entries keeps weeks right when the list
        // starts midweek or skips a fortnight.
        if (result.empty() || monday(days[size_t(result.back().lastDay)].date) != monday(day.date))
            result.push_back(CashPositionWeek{int(i), int(i), 0, 0});
        CashPositionWeek& week = result.back();
        week.lastDay = int(i);
        week.inflows += day.inflows;
        week.outflows += day.outflows;
    }
    return result;
}

std::optional<int> CashPositionSeries::nearestDay(double x, int count)
{
    // With no days the clamp below would have its upper bound under its lower one, and NaN has no
    // int value.
    if (count <= 0 || !std::isfinite(x))
        return std::nullopt;
    // Clamped while still a double, so a far-off position cannot overflow the int: with 10 days,
    // 4.6 gives 5 and -3.2 gives 0.
    return int(std::clamp<double>(std::round(x), 0, count - 1));
}

QList<double> CashPositionSeries::ticks(double low, double high, int count)
{
    if (low > high)
        std::swap(low, high);
    // A flat range is widened, since the logarithm below needs a distance above zero.
    if (high - low < 1e-9) {
        low -= 1;
        high += 1;
    }
    // For 0 to 1000 and count 8 the rough step is 142.9 and the magnitude 100; factor 1 is too
    // small, so factor 2 gives steps of 200 and six ticks.
    const double rough = (high - low) / std::max(count - 1, 1);
    const double magnitude = std::pow(10.0, std::floor(std::log10(rough)));
    double step = magnitude;
    for (const double factor : {1.0, 2.0, 2.5, 5.0, 10.0}) {
        step = factor * magnitude;
        if (step >= rough)
            break;
    }
    QList<double> result;
    // Starts at or below low and ends with the first tick at or above high; 0.999 rather than 1
    // stops rounding errors from adding another step. A sum that lands almost on zero is stored as
    // exactly zero, so no tiny remainder reaches a label.
    for (double tick = std::floor(low / step) * step; tick < high + step * 0.999; tick += step)
        result.append(std::abs(tick) < step * 1e-9 ? 0.0 : tick);
    return result;
}

} // namespace talus::reports
