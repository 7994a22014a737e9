/*
 * Stores a listing in typed vectors, one Store per column, and gives cells back by row and column.
 * setColumns() picks each column's kind and empties the store; append() then adds one entry per
 * column, so one row index fits all columns. Nulls are marked inside the data: NaN for numbers,
 * kNoDay for dates, id 0 or a flag for texts. Text columns start with shared texts and may change
 * to one text per row while they fill.
 */
#include "reports/cash_flow_realized/drilldown/MovementRows.h"

#include "platform/report/NumberFormat.h"

#include <cmath>
#include <limits>

namespace talus::reports {

namespace {
// After this many rows a text column that barely repeats is kept plainly, one text per row.
constexpr int kInterningProbe = 4096;

// Text is cut to its first ten characters, so "2024-03-05 14:30:00" gives 5 March 2024. Text that
// is no ISO date gives an invalid QDate, which append() stores as null.
QDate dateOf(const QVariant& value)
{
    if (value.typeId() == QMetaType::QDate)
        return value.toDate();
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime().date();
    // ISO text, a time of day when stored with one.
    return QDate::fromString(value.toString().left(10), Qt::ISODate);
}
} // namespace

// The order of the tests decides: amount names win over the type, and the type wins over the date
// names. A text column named data_x becomes a Date, an integer column of that name stays Integer.
MovementRows::Kind MovementRows::kindOf(const db::Column& column)
{
    // The amounts, whatever type a first null left the column with.
    const QString name = column.name.toLower();
    if (name == QLatin1String("valor") || name == QLatin1String("valor_conta") ||
        name == QLatin1String("fator"))
        return Kind::Number;
    switch (column.type) {
    case QMetaType::QDate:
    case QMetaType::QDateTime:
        return Kind::Date;
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return Kind::Integer;
    case QMetaType::Double:
    case QMetaType::Float:
        return Kind::Number;
    default:
        break;
    }
    // SQLite hands dates over as ISO text.
    if (name == QLatin1String("data") || name.startsWith(QLatin1String("data_")))
        return Kind::Date;
    return Kind::Text;
}

void MovementRows::setColumns(const QList<db::Column>& columns)
{
    m_columns = columns;
    m_store.assign(size_t(columns.size()), Store{});
    for (int c = 0; c < columns.size(); ++c)
        m_store[size_t(c)].kind = kindOf(columns.at(c));
    m_count = 0;
}

int MovementRows::indexOf(QStringView name) const
{
    for (int c = 0; c < m_columns.size(); ++c) {
        if (m_columns.at(c).name.compare(name, Qt::CaseInsensitive) == 0)
            return c;
    }
    return -1;
}

void MovementRows::append(const QVariantList& row)
{
    for (size_t c = 0; c < m_store.size(); ++c) {
        Store& store = m_store[c];
        // A row shorter than the columns is filled up with nulls and surplus values are dropped,
        // so the vectors of all columns stay equally long.
        const QVariant value = c < size_t(row.size()) ? row.at(qsizetype(c)) : QVariant();
        switch (store.kind) {
        case Kind::Date: {
            const QDate day = value.isNull() ? QDate() : dateOf(value);
            store.days.push_back(day.isValid() ? qint32(day.toJulianDay()) : kNoDay);
            break;
        }
        case Kind::Integer:
        case Kind::Number:
            store.numbers.push_back(value.isNull() ? std::numeric_limits<double>::quiet_NaN()
                                                   : value.toDouble());
            break;
        case Kind::Text:
            appendText(store, value);
            break;
        }
    }
    ++m_count;
}

// Shared texts are numbered from 1 in order of arrival: "A", "B", null, "A" gives the ids 1, 2, 0,
// 1 with two texts kept.
void MovementRows::appendText(Store& store, const QVariant& value)
{
    if (store.plain) {
        store.nulls.push_back(value.isNull());
        store.texts.push_back(value.toString());
        return;
    }
    if (value.isNull()) {
        store.ids.push_back(0);
    } else {
        const QString text = value.toString();
        auto found = store.idOf.constFind(text);
        if (found == store.idOf.cend()) {
            store.texts.push_back(text);
            found = store.idOf.insert(text, quint32(store.texts.size()));
        }
        store.ids.push_back(*found);
    }
    // Mostly distinct texts (documents): the table of them would cost more than it saves.
    if (store.ids.size() == size_t(kInterningProbe) && store.texts.size() * 2 > store.ids.size()) {
        // The test is met only at row 4096, so the choice is made once: 2049 distinct texts (4098
        // > 4096) make the column plain, 2048 leave it shared for good. The rows are built in a
        // separate vector because the ids still point into the old texts.
        std::vector<QString> rows;
        std::vector<bool> nulls;
        rows.reserve(store.ids.size());
        for (const quint32 id : store.ids) {
            nulls.push_back(id == 0);
            rows.push_back(id == 0 ? QString() : store.texts[id - 1]);
        }
        store.texts = std::move(rows);
        store.nulls = std::move(nulls);
        store.ids = {};
        store.idOf = {};
        store.plain = true;
    }
}

bool MovementRows::isNull(int row, int column) const
{
    const Store& store = m_store[size_t(column)];
    switch (store.kind) {
    case Kind::Date:
        return store.days[size_t(row)] == kNoDay;
    case Kind::Integer:
    case Kind::Number:
        return std::isnan(store.numbers[size_t(row)]);
    case Kind::Text:
        return store.plain ? bool(store.nulls[size_t(row)]) : store.ids[size_t(row)] == 0;
    }
    return true;
}

// Text is parsed, giving 0 when it is no number, and dates count as 0, so total() can add up a
// column of whatever kind.
double MovementRows::number(int row, int column) const
{
    if (m_store[size_t(column)].kind == Kind::Text)
        return text(row, column).toDouble();
    if (m_store[size_t(column)].kind == Kind::Date)
        return 0;
    const double value = m_store[size_t(column)].numbers[size_t(row)];
    return std::isnan(value) ? 0.0 : value;
}

QDate MovementRows::date(int row, int column) const
{
    // Valid for Date columns only: the days vector of other kinds stays empty.
    const qint32 day = m_store[size_t(column)].days[size_t(row)];
    return day == kNoDay ? QDate() : QDate::fromJulianDay(day);
}

QString MovementRows::text(int row, int column) const
{
    const Store& store = m_store[size_t(column)];
    if (store.plain)
        return store.texts[size_t(row)];
    const quint32 id = store.ids[size_t(row)];
    return id == 0 ? QString() : store.texts[id - 1];
}

QVariant MovementRows::value(int row, int column) const
{
    if (isNull(row, column))
        return {};
    switch (m_store[size_t(column)].kind) {
    case Kind::Date:
        return date(row, column);
    case Kind::Integer:
        // Integers are held as doubles, which are exact up to 2^53.
        return qint64(number(row, column));
    case Kind::Number:
        return number(row, column);
    case Kind::Text:
        return text(row, column);
    }
    return {};
}

double MovementRows::total(int column) const
{
    // indexOf() gives -1 for a missing column, which totals 0 here.
    if (column < 0)
        return 0;
    double sum = 0;
    for (int row = 0; row < m_count; ++row)
        sum += number(row, column);
    // Rounding the sum differs from summing rounded amounts: three times 0.004 gives 0.012 and so
    // 0.01, not 0.00.
    return report::roundHalfAway(sum, 2);
}

} // namespace talus::reports
