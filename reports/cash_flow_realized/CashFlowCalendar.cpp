/*
 * Turns dates into fortnight and day column numbers and back by counting days from the period's
 * first day. Fortnights count from 0 and day columns from 1, and the other methods build on
 * date().
 */
#include "reports/cash_flow_realized/CashFlowCalendar.h"

#include "platform/app/FormatSettings.h"

#include <algorithm>

namespace talus::reports {

int CashFlowCalendar::count() const
{
    // 1 to 31 January is 30 days apart, 30 / 15 + 1 = 3 fortnights; a missing date counts as 0
    // days apart and gives 1.
    const qint64 days = m_first.daysTo(m_last);
    return days < 0 ? 1 : int(days / Days) + 1;
}

QDate CashFlowCalendar::date(int quinzena, int day) const
{
    return m_first.addDays(qint64(quinzena) * Days + day - 1);
}

int CashFlowCalendar::daysInPeriod(int quinzena) const
{
    if (!m_last.isValid())
        return Days;
    return int(std::clamp<qint64>(date(quinzena, 1).daysTo(m_last) + 1, 1, Days));
}

std::pair<QDate, QDate> CashFlowCalendar::window(int quinzena, const QDate& baseDate) const
{
    if (!m_first.isValid() || !m_last.isValid() || !baseDate.isValid())
        return {};
    const QDate inicio = date(quinzena, 1);
    // A base date before inicio gives an end before the start: no days to show.
    return {inicio, std::min({m_last, baseDate, date(quinzena, Days)})};
}

std::pair<int, int> CashFlowCalendar::columnOf(const QDate& day) const
{
    const qint64 offset = m_first.daysTo(day);
    // Negative offsets are refused before dividing, as -1 / 15 would round to fortnight 0.
    if (offset < 0 || (m_last.isValid() && day > m_last))
        return {-1, 0};
    return {int(offset / Days), int(offset % Days) + 1};
}

QStringList CashFlowCalendar::captions(int quinzena) const
{
    const app::FormatSettings& format = app::FormatSettings::current();
    QStringList result;
    result.reserve(Days);
    for (int k = 1; k <= Days; ++k)
        result.append(format.dateToText(date(quinzena, k)));
    return result;
}

QString CashFlowCalendar::period(int quinzena) const
{
    const app::FormatSettings& format = app::FormatSettings::current();
    return QStringLiteral("de %1 a %2")
        .arg(format.dateToText(date(quinzena, 1)),
             format.dateToText(date(quinzena, daysInPeriod(quinzena))));
}

} // namespace talus::reports
