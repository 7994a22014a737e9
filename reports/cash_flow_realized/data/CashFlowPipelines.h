#pragma once

#include "platform/db/RowCache.h"
#include "platform/report/DataPipeline.h"
#include "reports/cash_flow_realized/data/ReportRows.h"

#include <QHash>
#include <QList>

#include <functional>

namespace talus::reports {

class CashFlowTable;

// A pipeline that moves over rows by number; subclasses say how many rows there are and what
// a column of a row holds. Field names are looked up once each.
class RowsPipeline : public report::DataPipeline
{
public:
    explicit RowsPipeline(const QString& name) : m_name(name) {}

    QString name() const override { return m_name; }
    void first() override { m_position = 0; }
    void next() override;
    bool prior() override;
    bool eof() const override;
    // Null past the last row; a field the rows do not have raises ReportError.
    QVariant value(const QString& field) const override;
    int recordCount() const override { return rowCount(); }

    // The row being printed (past the end: the last one); -1 when there is none.
    int current() const;

protected:
    virtual int rowCount() const = 0;
    virtual QList<db::Column> columns() const = 0;
    virtual QVariant valueAt(int row, int column) const = 0;
    // Called when the report reads past the last row; true when rows were added.
    virtual bool fetchMore() const { return false; }

private:
    int columnOf(const QString& field) const;

    QString m_name;
    int m_position = 0;
    mutable QHash<QString, int> m_columns;
};

// The report's rows as the engine reads them: Q_Relatorio's fields, the period's dates as
// dates. Reading past the last row reads the next fortnights.
class ReportRowsPipeline : public RowsPipeline
{
public:
    ReportRowsPipeline(const QString& name, const CashFlowTable& table);

    void setFetchMore(std::function<bool()> fetchMore) { m_fetchMore = std::move(fetchMore); }
    const ReportRow* currentRow() const;
    const CashFlowTable& table() const { return m_table; }

protected:
    int rowCount() const override;
    QList<db::Column> columns() const override;
    QVariant valueAt(int row, int column) const override;
    bool fetchMore() const override { return m_fetchMore && m_fetchMore(); }

private:
    const CashFlowTable& m_table;
    std::function<bool()> m_fetchMore;
};

// A fortnight's bank block: Q_Saldo's fields.
class BalanceRowsPipeline : public RowsPipeline
{
public:
    explicit BalanceRowsPipeline(const QString& name) : RowsPipeline(name) {}

    // The accounts to print, kept by the caller; moves before the first.
    void setRows(const QList<BalanceRow>* rows);
    const BalanceRow* currentRow() const;

protected:
    int rowCount() const override { return m_rows ? int(m_rows->size()) : 0; }
    QList<db::Column> columns() const override;
    QVariant valueAt(int row, int column) const override;

private:
    const QList<BalanceRow>* m_rows = nullptr;
};

} // namespace talus::reports
