#pragma once

#include <QHash>
#include <QList>

#include <vector>

namespace talus::reports {

// Where each bank movement of a window sits among those read, found by its number: a plain
// table over the range of numbers when they are close together, as a window's usually are
// (movements are numbered as they are entered), else a hash.
class MovementPositions
{
public:
    explicit MovementPositions(const QList<qint64>& numbers);

    // -1 when the number is not among them.
    int find(qint64 number) const;
    bool isEmpty() const { return m_count == 0; }
    // The lowest and the highest number (when there are some).
    qint64 lowest() const { return m_first; }
    qint64 highest() const { return m_last; }
    int count() const { return m_count; }

private:
    qint64 m_first = 0;
    qint64 m_last = 0;
    int m_count = 0;
    bool m_dense = false;
    std::vector<int> m_table;
    QHash<qint64, int> m_hash;
};

} // namespace talus::reports
