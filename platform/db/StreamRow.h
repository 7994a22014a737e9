#pragma once

#include <QByteArrayView>
#include <QString>

#include <functional>

namespace talus::db {

// One row of a result read by Query::stream(), valid only during the call it is handed to.
// NULL reads as 0 or as empty text; dates read as ISO text ("yyyy-MM-dd").
class StreamRow
{
public:
    virtual ~StreamRow() = default;

    virtual int columnCount() const = 0;
    virtual bool isNull(int column) const = 0;
    virtual qint64 asInteger(int column) const = 0;
    virtual double asFloat(int column) const = 0;
    virtual QString asString(int column) const = 0;
    // The text as UTF-8, valid until the next call on this row.
    virtual QByteArrayView asUtf8(int column) const = 0;
};

using StreamRowHandler = std::function<void(const StreamRow&)>;

} // namespace talus::db
