/*
 * Maps each number to its index in the given list, through a table or a hash chosen once in the
 * constructor; an empty list leaves the hash empty, so find() gives -1.
 */
#include "reports/cash_flow_realized/data/MovementPositions.h"

#include <algorithm>

namespace talus::reports {

MovementPositions::MovementPositions(const QList<qint64>& numbers)
{
    if (numbers.isEmpty())
        return;
    const auto [low, high] = std::minmax_element(numbers.cbegin(), numbers.cend());
    m_first = *low;
    m_last = *high;
    m_count = int(numbers.size());
    const qint64 span = *high - *low + 1;
    // For 100 numbers a span of up to 1424 gets the table, which bounds its memory.
    m_dense = span <= 4 * qint64(numbers.size()) + 1024;
    if (m_dense)
        m_table.assign(size_t(span), -1);
    for (int i = 0; i < numbers.size(); ++i) {
        // A repeated number keeps its last index, in table and hash alike.
        if (m_dense)
            m_table[size_t(numbers.at(i) - m_first)] = i;
        else
            m_hash.insert(numbers.at(i), i);
    }
}

int MovementPositions::find(qint64 number) const
{
    if (!m_dense)
        return m_hash.value(number, -1);
    const qint64 offset = number - m_first;
    return offset >= 0 && offset < qint64(m_table.size()) ? m_table[size_t(offset)] : -1;
}

} // namespace talus::reports
