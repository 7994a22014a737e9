#pragma once

#include "platform/db/RowCache.h"
#include "session/SiblingSession.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace talus::db {
class Query;
class SecondConnection;
} // namespace talus::db

namespace talus::reports {

// Reads a listing in a thread of its own, on a second connection that reads as the session
// (SiblingSession), handing the rows over as they come: a window shows them while the rest is
// read, and stop() ends the reading at once (the statement interrupted). When no second
// connection can read as the session, the listing is left to the caller's connection
// (unavailable()).
class MovementListReader
{
public:
    // Runs the listing's statements on a query of the reading connection, handing on their
    // columns and rows.
    using Read = std::function<void(db::Query&, const std::function<void(const QList<db::Column>&)>&,
                                    const std::function<void(const QVariantList&)>&)>;

    MovementListReader(const QString& alias, Read read);
    ~MovementListReader();
    MovementListReader(const MovementListReader&) = delete;
    MovementListReader& operator=(const MovementListReader&) = delete;

    struct Batch
    {
        std::optional<QList<db::Column>> columns; // once, before the first rows
        std::vector<QVariantList> rows;
        bool finished = false;    // nothing more will come (read, stopped or failed)
        bool unavailable = false; // nothing was read: the caller reads
        std::exception_ptr error;
    };
    // What was read since the last call.
    Batch take();
    // Waits until the reading ends.
    void wait();
    // Ends the reading: the rows read so far stay; take() then says finished.
    void stop();

private:
    void run(const Read& read);

    std::unique_ptr<db::SecondConnection> m_connection;
    session::SiblingSession m_rights;
    std::mutex m_lock;
    Batch m_pending;
    bool m_columnsSent = false;
    bool m_stopping = false;
    std::thread m_thread;
};

} // namespace talus::reports
