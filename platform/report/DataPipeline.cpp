/*
 * Serves rows from memory through one position, which runs from 0 to the row count; the count
 * itself means past the end. Field names become column indexes through a lower-case map.
 */
#include "platform/report/DataPipeline.h"

#include "platform/report/ReportError.h"

namespace talus::report {

MemoryPipeline::MemoryPipeline(const QString& name, const QStringList& fields,
                               QList<QVariantList> rows)
    : m_name(name)
{
    for (int i = 0; i < fields.size(); ++i)
        m_columns.insert(fields.at(i).toLower(), i);
    setRows(std::move(rows));
}

void MemoryPipeline::setRows(QList<QVariantList> rows)
{
    m_rows = std::move(rows);
    m_position = 0;
}

void MemoryPipeline::appendRow(const QVariantList& row)
{
    m_rows.append(row);
}

void MemoryPipeline::next()
{
    if (m_position < m_rows.size())
        ++m_position;
}

bool MemoryPipeline::prior()
{
    // Stepping back from past the end lands on the last row.
    if (m_position == 0)
        return false;
    --m_position;
    return true;
}

QVariant MemoryPipeline::value(const QString& field) const
{
    // The name is tried as given first, sparing lower-case callers a conversion.
    auto column = m_columns.constFind(field);
    if (column == m_columns.constEnd())
        column = m_columns.constFind(field.toLower());
    if (column == m_columns.constEnd())
        throw ReportError(
            QStringLiteral("Field '%1' not found in pipeline '%2'").arg(field, m_name));
    if (eof())
        return {};
    const QVariantList& row = m_rows.at(m_position);
    // A row shorter than the field list reads as null.
    return *column < row.size() ? row.at(*column) : QVariant();
}

} // namespace talus::report
