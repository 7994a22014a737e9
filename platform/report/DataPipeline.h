#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace talus::report {

// The rows a report reads, one after another. The engine reads a pipeline only while it prints
// the report (or child report) that uses it, so a handler may reopen it just before.
class DataPipeline
{
public:
    virtual ~DataPipeline() = default;

    virtual QString name() const = 0;                       // user name, for messages
    virtual void first() = 0;                               // moves to the first row
    virtual void next() = 0;                                // moves to the next row
    virtual bool eof() const = 0;                           // true past the last row
    virtual QVariant value(const QString& field) const = 0; // current row; case ignored
    virtual int recordCount() const = 0;                    // rows; -1 when not known
    // Moves back one row (from past the end: to the last row); false when it cannot. Group
    // footers then see their group's last row, as do handlers that read the pipeline.
    virtual bool prior() { return false; }
};

// Rows held in memory, for tests and small fixed lists.
class MemoryPipeline : public DataPipeline
{
public:
    MemoryPipeline(const QString& name, const QStringList& fields, QList<QVariantList> rows = {});

    void setRows(QList<QVariantList> rows);     // replaces the rows and moves before the first
    void appendRow(const QVariantList& row);    // adds one row at the end
    int position() const { return m_position; } // index of the current row

    QString name() const override { return m_name; }
    void first() override { m_position = 0; }
    void next() override;
    bool prior() override;
    bool eof() const override { return m_position >= m_rows.size(); }
    // Null past the end; throws ReportError for a field the pipeline does not have.
    QVariant value(const QString& field) const override;
    int recordCount() const override { return int(m_rows.size()); }

private:
    QString m_name;
    QHash<QString, int> m_columns; // lower-case name -> column
    QList<QVariantList> m_rows;
    int m_position = 0;
};

} // namespace talus::report
