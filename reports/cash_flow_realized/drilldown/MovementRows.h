#pragma once

#include "platform/db/RowCache.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>

#include <vector>

namespace talus::reports {

// The rows of a movement list, kept by column and type: a million movements take a few bytes
// per cell instead of a QVariant each. Dates (also ISO texts of the date columns) are days,
// numbers doubles, texts that repeat are kept once.
class MovementRows
{
public:
    enum class Kind
    {
        Date,
        Integer,
        Number,
        Text
    };

    void setColumns(const QList<db::Column>& columns);
    const QList<db::Column>& columns() const { return m_columns; }
    int columnCount() const { return int(m_columns.size()); }
    int count() const { return m_count; }
    // Letter case ignored; -1 when there is no such column.
    int indexOf(QStringView name) const;
    Kind kind(int column) const { return m_store[size_t(column)].kind; }

    void append(const QVariantList& row);
    // Typed: QDate, qint64, double, QString; null where the statement gave none.
    QVariant value(int row, int column) const;
    bool isNull(int row, int column) const;
    double number(int row, int column) const; // 0 for null
    QDate date(int row, int column) const;
    QString text(int row, int column) const;

    // The amounts of a column added up and rounded to the cent once, as the report rounds.
    double total(int column) const;

private:
    struct Store
    {
        Kind kind = Kind::Text;
        std::vector<double> numbers; // Integer and Number; NaN for null
        std::vector<qint32> days;    // Date: Julian days; kNoDay for null
        std::vector<quint32> ids;    // Text, while repeats are common: 0 null, else index + 1
        QHash<QString, quint32> idOf;
        std::vector<QString> texts; // the distinct texts, or one per row once plain
        bool plain = false;         // Text: one QString per row (few repeats)
        std::vector<bool> nulls;    // plain Text
    };
    static constexpr qint32 kNoDay = std::numeric_limits<qint32>::min();

    static Kind kindOf(const db::Column& column);
    void appendText(Store& store, const QVariant& value);

    QList<db::Column> m_columns;
    std::vector<Store> m_store;
    int m_count = 0;
};

} // namespace talus::reports
