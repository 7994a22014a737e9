#pragma once

#include <QList>
#include <QMetaType>
#include <QString>
#include <QVariant>

namespace talus::db {

struct Column
{
    QString name;
    QMetaType::Type type = QMetaType::QString;
};

// The rows of an opened query held in memory, with a cursor. Row indexes never change while
// the cache lives, so they serve as bookmarks.
class RowCache
{
public:
    void reset(QList<Column> columns, QList<QVariantList> rows);
    void clear();

    int columnCount() const { return int(m_columns.size()); }
    const Column& column(int index) const { return m_columns.at(index); }
    // Letter case ignored; the first of equal names; -1 when absent.
    int columnIndex(const QString& name) const;
    void appendColumn(const Column& column, const QVariant& initial);
    // Adds rows of the same columns at the end; the current row stays. An empty cache takes
    // the column types given, which rows settled.
    void appendRows(const QList<Column>& columns, const QList<QVariantList>& rows);
    const QList<Column>& columns() const { return m_columns; }
    const QList<QVariantList>& rows() const { return m_rows; }

    int rowCount() const { return int(m_rows.size()); }
    bool isEmpty() const { return m_rows.isEmpty(); }
    // Index of the current row; -1 when empty.
    int current() const { return m_current; }
    bool bof() const { return m_bof; }
    bool eof() const { return m_eof; }

    void first();
    void last();
    void next();
    void prior();
    // Makes a row current (0-based, within range).
    void moveTo(int row);

    const QVariant& value(int row, int column) const { return m_rows.at(row).at(column); }
    void setValue(int row, int column, const QVariant& value) { m_rows[row][column] = value; }

private:
    QList<Column> m_columns;
    QList<QVariantList> m_rows;
    int m_current = -1;
    bool m_bof = true;
    bool m_eof = true;
};

} // namespace talus::db
