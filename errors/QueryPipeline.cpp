/*
 * Lets a report walk the rows of a query, and converts ISO date text to real dates. The pipeline
 * has no position of its own: first and next move the query, and value reads its current row. A
 * closed or destroyed query acts as an empty one.
 */
#include "errors/QueryPipeline.h"

#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/report/ReportError.h"

namespace talus::errors {

QVariant asDateValue(const QVariant& value)
{
    if (value.typeId() != QMetaType::QString)
        return value;
    const QString text = value.toString();
    // Ten characters, as in "2024-03-05", are a date alone; other lengths are tried as date and
    // time. Text that does not parse is returned unchanged.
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
    if (m_query && m_query->active())
        m_query->first();
}

void QueryPipeline::next()
{
    if (m_query && m_query->active())
        m_query->next();
}

bool QueryPipeline::eof() const
{
    return !m_query || !m_query->active() || m_query->eof();
}

QVariant QueryPipeline::value(const QString& field) const
{
    if (!m_query || !m_query->active())
        return {};
    // Checked here so that the error names both the pipeline and the field.
    if (m_query->fieldIndex(field) < 0)
        throw report::ReportError(
            QStringLiteral("Pipeline '%1' has no field '%2'").arg(m_name, field));
    const QVariant value = m_query->fieldByName(field).value();
    if (m_dateFields.contains(field, Qt::CaseInsensitive))
        return asDateValue(value);
    return value;
}

int QueryPipeline::recordCount() const
{
    return m_query && m_query->active() ? m_query->recordCount() : 0;
}

} // namespace talus::errors
