#pragma once

#include "platform/report/DataPipeline.h"

#include <QPointer>
#include <QStringList>

namespace talus::db {
class Query;
}

namespace talus::errors {

// A date the database keeps as ISO text (SQLite) as a QDate or QDateTime; anything else as it is.
QVariant asDateValue(const QVariant& value);

// A report pipeline over the rows of an open query: moving through the report moves the
// query's current row, as a grid over the same query shows.
class QueryPipeline : public report::DataPipeline
{
public:
    // dateFields: fields whose ISO text the report prints as dates.
    QueryPipeline(const QString& name, db::Query* query, const QStringList& dateFields = {});

    QString name() const override { return m_name; }
    void first() override;
    void next() override;
    bool eof() const override;
    QVariant value(const QString& field) const override;
    int recordCount() const override;

private:
    QString m_name;
    QPointer<db::Query> m_query;
    QStringList m_dateFields;
};

} // namespace talus::errors
