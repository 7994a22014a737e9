#include "reports/cash_flow_realized/chart/CashPositionSeries.h"

#include "reports/cash_flow_realized/data/CashFlowTable.h"

#include <QtMath>

namespace talus::reports {

namespace {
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
    CashPositionDay& entry = m_days[date];
    entry.date = date;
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
        if (!fortnight->balancesRead)
            continue;
        for (int k = 1; k <= DayColumns; ++k)
            series.setFinalBalance(quinzena, k, fortnight->finalBalance.dias[size_t(k - 1)]);
    }
    return series.days();
}

QList<double> CashPositionSeries::ticks(double low, double high, int count)
{
    if (low > high)
        std::swap(low, high);
    if (high - low < 1e-9) {
        low -= 1;
        high += 1;
    }
    const double rough = (high - low) / std::max(count - 1, 1);
    const double magnitude = std::pow(10.0, std::floor(std::log10(rough)));
    double step = magnitude;
    for (const double factor : {1.0, 2.0, 2.5, 5.0, 10.0}) {
        step = factor * magnitude;
        if (step >= rough)
            break;
    }
    QList<double> result;
    for (double tick = std::floor(low / step) * step; tick < high + step * 0.999; tick += step)
        result.append(std::abs(tick) < step * 1e-9 ? 0.0 : tick);
    return result;
}

} // namespace talus::reports
