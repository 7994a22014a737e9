#pragma once

#include "platform/report/DataPipeline.h"

#include <QHash>
#include <QPointer>
#include <QStringList>

#include <functional>

namespace talus::db {
class Query;
}

namespace talus::framework {

// A date the database keeps as ISO text (SQLite) as a QDate or QDateTime; anything else as it is.
QVariant asDateValue(const QVariant& value);

// A report pipeline over the rows of an open query: moving through the report moves the
// query's current row, so handlers that read the query during the report see the row being
// printed (a group footer sees its group's last row).
class QueryPipeline : public report::DataPipeline
{
public:
    // dateFields: fields whose ISO text the report prints as dates.
    QueryPipeline(const QString& name, db::Query* query, const QStringList& dateFields = {});

    QString name() const override { return m_name; }
    void first() override;
    void next() override;
    bool prior() override;
    bool eof() const override;
    // Null past the last row; a field the query does not have raises ReportError.
    QVariant value(const QString& field) const override;
    int recordCount() const override;

    db::Query* query() const { return m_query; }
    // Asked for more rows when the report reads past the last one; it appends them to the
    // query and returns true, or returns false when there are no more.
    void setFetchMore(std::function<bool()> fetchMore) { m_fetchMore = std::move(fetchMore); }

private:
    int columnOf(const QString& field) const;
    bool fetchedMore() const;

    QString m_name;
    QPointer<db::Query> m_query;
    QStringList m_dateFields;
    // The report's row, 0 .. recordCount (past the end). The query stays on the last row
    // past the end, as a database cursor does.
    int m_position = 0;
    mutable QHash<QString, int> m_columns; // checked against the query's names on every use
    std::function<bool()> m_fetchMore;
};

} // namespace talus::framework
