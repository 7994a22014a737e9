/*
 * Reads windows of bank movements on second connections while the caller works through them in
 * order. The constructor gives the readers their first windows and starts their threads; run()
 * reads a window, passes the outcome to deliver() and asks claim() for another, while take()
 * collects outcomes or reads on the caller's own connection. The threads share m_next, m_taken,
 * m_active, m_done and m_stopping under m_lock, and m_changed wakes whoever waits on them. A
 * window a reader claims goes into m_active, then into m_done, and leaves it when the caller takes
 * it.
 */
#include "reports/cash_flow_realized/reconciliation/ReconciliationReadAhead.h"

#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/SecondConnection.h"
#include "platform/db/Session.h"

#include <QtGlobal>

#include <thread>

namespace talus::reports {

// Held through unique_ptr, so the reference its thread works with stays valid however m_readers
// grows.
struct ReconciliationReadAhead::Reader
{
    explicit Reader(const QString& alias) : connection(alias) {}
    db::SecondConnection connection;
    int claimed = -1; // its first window, claimed before it connects
    std::thread thread;
};

ReconciliationReadAhead::ReconciliationReadAhead(const QString& databaseName,
                                                 const CashFlowParameters& parameters,
                                                 bool withTexts, Windows windows, int first,
                                                 int readers, Prepare prepare)
    : m_databaseName(databaseName), m_parameters(parameters), m_withTexts(withTexts),
      m_windows(std::move(windows)), m_prepare(std::move(prepare)), m_ahead(2 * readers),
      m_next(first), m_taken(first)
{
    // Without a connected source no reader starts: m_active stays empty and take() reads the
    // windows through readHere.
    const db::Database* source = db::Session::defaultSession().findDatabase(databaseName);
    if (!source || !source->connected())
        return;
    // No lock is needed yet, because the threads start only after this loop has settled m_next,
    // m_active and m_readers.
    for (int i = 0; i < readers && m_next < m_windows.size(); ++i) {
        auto reader = std::make_unique<Reader>(databaseName);
        // Claimed now, so the caller waits for it rather than racing the connection.
        reader->claimed = m_next++;
        m_active.insert(reader->claimed);
        m_readers.push_back(std::move(reader));
    }
    for (auto& reader : m_readers)
        reader->thread = std::thread([this, r = reader.get()] { run(*r); });
}

ReconciliationReadAhead::~ReconciliationReadAhead()
{
    stop();
}

void ReconciliationReadAhead::stop()
{
    {
        // The flag is set before the wake-up and the interrupts, so a reader that comes back from
        // either gets no further window from claim(). The joins must finish before the members the
        // threads use are destroyed.
        const std::lock_guard locker(m_lock);
        m_stopping = true;
    }
    m_changed.notify_all();
    for (auto& reader : m_readers)
        reader->connection.interrupt();
    for (auto& reader : m_readers) {
        if (reader->thread.joinable())
            reader->thread.join();
    }
}

void ReconciliationReadAhead::run(Reader& reader)
{
    try {
        reader.connection.open();
        if (m_prepare)
            m_prepare(reader.connection.database());
    } catch (const std::exception& error) {
        // The windows stay the caller's to read: nothing is lost but the overlap.
        qInfo("Reconciliation reading ahead is off: %s", error.what());
        reader.connection.close();
        // An empty result only takes the window out of m_active; take() then finds it neither done
        // nor active and reads it itself.
        deliver(reader.claimed, {});
        return;
    } catch (...) {
        reader.connection.close();
        deliver(reader.claimed, {});
        return;
    }
    {
        // The inner block destroys both queries before their connection is closed below.
        db::Query movements(m_databaseName);
        db::Query settlements(m_databaseName);
        for (db::Query* query : {&movements, &settlements})
            query->setSessionName(reader.connection.sessionName());
        for (std::optional<int> window = reader.claimed; window; window = claim()) {
            Result result;
            try {
                const auto& [inicio, fim] = m_windows.at(*window);
                result.movements = ReconciliationMovements::read(
                    movements, settlements, m_parameters, inicio, fim, m_withTexts);
            } catch (...) {
                // An exception leaving the thread function would end the process, so it is kept
                // here and rethrown by take() on the caller's thread.
                result.error = std::current_exception();
            }
            // Noted before the result is moved away. A reader stops after its first failed read.
            const bool failed = bool(result.error);
            deliver(*window, std::move(result));
            if (failed)
                break;
        }
    }
    reader.connection.close();
}

std::optional<int> ReconciliationReadAhead::claim()
{
    std::unique_lock locker(m_lock);
    // A few windows ahead of the caller at most: each holds tens of thousands of movements.
    m_changed.wait(locker, [this] { return m_stopping || m_next < m_taken + m_ahead; });
    if (m_stopping || m_next >= m_windows.size())
        return std::nullopt;
    const int window = m_next++;
    m_active.insert(window);
    return window;
}

void ReconciliationReadAhead::deliver(int window, Result result)
{
    {
        const std::lock_guard locker(m_lock);
        m_active.erase(window);
        if (!m_stopping && (result.movements || result.error))
            m_done[window] = std::move(result);
    }
    m_changed.notify_all();
}

ReconciliationReadAhead::Movements ReconciliationReadAhead::take(int window,
                                                                 const ReadHere& readHere)
{
    for (;;) {
        int here = -1;
        std::optional<Result> result;
        {
            std::unique_lock locker(m_lock);
            // Raised before the lookup, which widens the range claim() allows while the caller is
            // busy with this window.
            m_taken = std::max(m_taken, window + 1);
            const auto done = m_done.find(window);
            if (done != m_done.end()) {
                result = std::move(done->second);
                m_done.erase(done);
            } else if (!m_active.contains(window)) {
                // Unclaimed, or its reader could not connect: the caller's.
                here = window;
                // Moves m_next past this window so that no reader claims it during the read below,
                // which happens outside the lock.
                m_next = std::max(m_next, window + 1);
            } else if (m_next < m_windows.size()) {
                // A reader is on it: a later window is read here meanwhile.
                here = m_next++;
                m_active.insert(here);
            } else {
                // No window is left to read meanwhile, so wait for the reader's deliver() and look
                // again.
                m_changed.wait(locker, [&] { return !m_active.contains(window); });
                continue;
            }
        }
        m_changed.notify_all();
        if (!result) {
            Result read;
            try {
                read.movements = readHere(here);
            } catch (...) {
                read.error = std::current_exception();
            }
            // A window read in the meantime goes through deliver() like a reader's, so its error
            // too is raised only when that window is taken.
            if (here != window) {
                deliver(here, std::move(read));
                continue;
            }
            result = std::move(read);
        }
        if (result->error)
            std::rethrow_exception(result->error);
        return std::move(*result->movements);
    }
}

} // namespace talus::reports
