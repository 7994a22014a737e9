/*
 * Keeps a cursor over rows held in memory. The row index and the bof and eof flags are set
 * together; a step with no row left to go to keeps the index and only raises a flag.
 */
#include "platform/db/RowCache.h"

namespace talus::db {

void RowCache::reset(QList<Column> columns, QList<QVariantList> rows)
{
    m_columns = std::move(columns);
    m_rows = std::move(rows);
    first();
}

void RowCache::appendRows(const QList<Column>& columns, const QList<QVariantList>& rows)
{
    if (m_rows.isEmpty())
        m_columns = columns;
    // Noted before the append, since only rows arriving in an empty cache move the cursor, from -1
    // to 0.
    const bool wasEmpty = m_rows.isEmpty();
    m_rows.append(rows);
    if (wasEmpty && !m_rows.isEmpty())
        first();
}

void RowCache::clear()
{
    m_columns.clear();
    m_rows.clear();
    m_current = -1;
    m_bof = m_eof = true;
}

int RowCache::columnIndex(const QString& name) const
{
    for (int i = 0; i < m_columns.size(); ++i) {
        if (m_columns[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

void RowCache::appendColumn(const Column& column, const QVariant& initial)
{
    m_columns.append(column);
    // Existing rows grow with the column list, so the new column index is valid in them too.
    for (QVariantList& row : m_rows)
        row.append(initial);
}

void RowCache::first()
{
    m_current = m_rows.isEmpty() ? -1 : 0;
    m_bof = true;
    m_eof = m_rows.isEmpty();
}

void RowCache::last()
{
    // An empty cache gives 0 - 1 = -1, the index for no row.
    m_current = int(m_rows.size()) - 1;
    m_bof = m_rows.isEmpty();
    m_eof = true;
}

void RowCache::next()
{
    if (m_current + 1 < m_rows.size()) {
        ++m_current;
        m_bof = false;
        m_eof = false;
    } else {
        // With 3 rows, next() from index 2 stays on 2 and sets eof.
        m_eof = true;
    }
}

void RowCache::prior()
{
    if (m_current > 0) {
        --m_current;
        m_bof = false;
        m_eof = false;
    } else {
        m_bof = true;
    }
}

void RowCache::moveTo(int row)
{
    m_current = row;
    m_bof = false;
    m_eof = false;
}

} // namespace talus::db
