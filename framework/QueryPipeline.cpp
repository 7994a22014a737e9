/*
 * Feeds a report from a query, keeping the report's row in m_position beside the query's own
 * current row. first, next and prior move both, while value reads the cache at m_position. eof is
 * more than a test: at the end of the rows it may call the fetch callback and move the query, so
 * next and value, which call it, can make the query grow.
 */
#include "framework/QueryPipeline.h"

#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/report/ReportError.h"

#include <algorithm>

namespace talus::framework {

QVariant asDateValue(const QVariant& value)
{
    if (value.typeId() != QMetaType::QString)
        return value;
    const QString text = value.toString();
    // Ten characters are a date alone, as in 2024-03-05; other lengths are tried as date and time.
    // Text that does not parse is returned unchanged.
    if (text.size() == 10) {
        const QDate date = db::parseIsoDate(text);
        return date.isValid() ? QVariant(date) : value;
    }
    const QDateTime dateTime = db::parseIsoDateTime(text);
    return dateTime.isValid() ? QVariant(dateTime) : value;
}

QueryPipeline::QueryPipeline(const QString& name, db::Query* query, const QStringList& dateFields)
    : m_name(name), m_query(query), m_dateFields(dateFields)
{
}

void QueryPipeline::first()
{
    m_position = 0;
    if (m_query && m_query->active())
        m_query->first();
}

void QueryPipeline::next()
{
    if (eof())
        return;
    ++m_position;
    m_query->next();
}

bool QueryPipeline::prior()
{
    if (!m_query || !m_query->active() || m_position == 0)
        return false;
    const bool pastEnd = m_position >= m_query->recordCount();
    // With 5 rows and the report past the end at 5, this gives 4, the last row.
    m_position = std::min(m_position, m_query->recordCount()) - 1;
    // Past the end the query already stands on the last row.
    if (!pastEnd)
        m_query->prior();
    return true;
}

bool QueryPipeline::eof() const
{
    if (!m_query || !m_query->active())
        return true;
    return m_position >= m_query->recordCount() && !fetchedMore();
}

bool QueryPipeline::fetchedMore() const
{
    if (!m_fetchMore)
        return false;
    // One fetch may not reach m_position, hence the loop. The callback must add rows whenever it
    // returns true, or the loop does not end.
    while (m_position >= m_query->recordCount()) {
        if (!m_fetchMore())
            return false;
    }
    // The query stood on its last row, as past the end; the report's row is the next one.
    db::Bookmark row = m_query->bookmark();
    row.row = m_position;
    m_query->gotoBookmark(row);
    return true;
}

int QueryPipeline::columnOf(const QString& field) const
{
    auto it = m_columns.constFind(field);
    // A remembered column counts only while the query still has that name there; otherwise the
    // name is looked up again.
    if (it != m_columns.constEnd() && *it < m_query->fieldCount() &&
        m_query->fieldName(*it).compare(field, Qt::CaseInsensitive) == 0)
        return *it;
    const int column = m_query->fieldIndex(field);
    if (column < 0)
        throw report::ReportError(
            QStringLiteral("Pipeline '%1' has no field '%2'").arg(m_name, field));
    m_columns.insert(field, column);
    return column;
}

QVariant QueryPipeline::value(const QString& field) const
{
    if (!m_query || !m_query->active())
        return {};
    // Resolved before the end test, so an unknown field raises its error even when there is no row
    // to read.
    const int column = columnOf(field);
    if (eof())
        return {};
    const QVariant value = m_query->valueAt(m_position, column);
    if (!m_dateFields.isEmpty() && m_dateFields.contains(field, Qt::CaseInsensitive))
        return asDateValue(value);
    return value;
}

int QueryPipeline::recordCount() const
{
    return m_query && m_query->active() ? m_query->recordCount() : 0;
}

} // namespace talus::framework
