/*
 * Runs a reading on its own thread and connection and passes the results over in batches. The
 * constructor captures the session's rights and starts run(), which fills m_pending; the consumer
 * calls take() repeatedly until a batch is finished. m_lock guards m_pending, m_stopping and
 * m_columnsSent between the two threads. A batch marked unavailable means the second connection
 * could not be set up and nothing was read.
 */
#include "reports/cash_flow_realized/drilldown/MovementListReader.h"

#include "platform/db/Query.h"
#include "platform/db/SecondConnection.h"

namespace talus::reports {

namespace {
// Thrown from the row handler to end the statement when the reading is stopped.
struct Stopped
{
};
} // namespace

MovementListReader::MovementListReader(const QString& alias, Read read)
{
    try {
        // Captured on the caller's connection: its user, role and the companies of key 1.
        m_rights = session::SiblingSession::capture(alias, {1});
        m_connection = std::make_unique<db::SecondConnection>(alias);
    } catch (const std::exception& error) {
        qInfo("Listing on the window's connection: %s", error.what());
        m_pending.finished = m_pending.unavailable = true;
        return;
    }
    // Started last, because run() uses m_rights and m_connection from its first lines.
    m_thread = std::thread([this, read = std::move(read)] { run(read); });
}

MovementListReader::~MovementListReader()
{
    stop();
}

void MovementListReader::run(const Read& read)
{
    try {
        m_connection->open();
        m_rights.apply(m_connection->database());
    } catch (const std::exception& error) {
        qInfo("Listing on the window's connection: %s", error.what());
        m_connection->close();
        const std::lock_guard locker(m_lock);
        m_pending.finished = m_pending.unavailable = true;
        return;
    }
    std::exception_ptr failure;
    {
        // Scoped so that the query is gone before its connection is closed.
        db::Query query(m_connection->alias());
        query.setSessionName(m_connection->sessionName());
        try {
            read(
                query,
                [this](const QList<db::Column>& columns) {
                    const std::lock_guard locker(m_lock);
                    m_pending.columns = columns;
                },
                [this](const QVariantList& row) {
                    const std::lock_guard locker(m_lock);
                    // Seen only when a row arrives; a statement still busy before its first row is
                    // ended by interrupt() instead.
                    if (m_stopping)
                        throw Stopped{};
                    m_pending.rows.push_back(row);
                });
        } catch (const Stopped&) {
        } catch (...) {
            // Kept as a pointer so the failure can cross to the thread that calls take().
            failure = std::current_exception();
        }
    }
    m_connection->close();
    const std::lock_guard locker(m_lock);
    // An interrupted statement fails: that is the stop, not an error.
    if (!m_stopping)
        m_pending.error = failure;
    m_pending.finished = true;
}

MovementListReader::Batch MovementListReader::take()
{
    const std::lock_guard locker(m_lock);
    Batch batch;
    std::swap(batch, m_pending);
    // The swap empties m_pending, so both flags are put back: later calls must still see that the
    // reading has ended.
    m_pending.finished = batch.finished;
    m_pending.unavailable = batch.unavailable;
    // Columns are handed out once, so the consumer does not set up its table again under rows
    // already shown.
    if (batch.columns && m_columnsSent)
        batch.columns.reset();
    m_columnsSent = m_columnsSent || batch.columns.has_value();
    if (batch.error)
        m_pending.error = {};
    return batch;
}

void MovementListReader::wait()
{
    if (m_thread.joinable())
        m_thread.join();
}

void MovementListReader::stop()
{
    {
        const std::lock_guard locker(m_lock);
        // Set before the interrupt, so run() takes the failing statement for a stop. The lock is
        // released before wait(), as run() needs it to finish.
        m_stopping = true;
    }
    if (m_connection)
        m_connection->interrupt();
    wait();
}

} // namespace talus::reports
