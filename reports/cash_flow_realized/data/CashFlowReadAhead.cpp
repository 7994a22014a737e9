/*
 * Reads fortnights on background threads, each with its own connection, and hands them to the
 * caller. The constructor claims one fortnight per reader and starts the threads; run() reads a
 * claimed fortnight, stores it through deliver() and claims the next. take() waits while the
 * wanted fortnight is being read, then returns it, rethrows its error, or returns nothing so that
 * the caller reads it. Once the threads run, m_next, m_active, m_done and m_stopping are touched
 * only under m_lock, and m_changed signals each delivery.
 */
#include "reports/cash_flow_realized/data/CashFlowReadAhead.h"

#include "platform/db/Database.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Query.h"
#include "platform/db/SecondConnection.h"
#include "platform/db/Session.h"
#include "reports/cash_flow_realized/CashFlowCalendar.h"
#include "reports/cash_flow_realized/data/BalanceLines.h"

#include <QThread>
#include <QtGlobal>

#include <sched.h>

namespace talus::reports {

// Movements come first because their result decides whether the balance query runs. accounts stays
// unset when it did not run; a set but empty list means it ran and yielded no account.
CashFlowFortnightData CashFlowFortnightData::read(db::Query& movements, db::Query& saldo,
                                                  const CashFlowParameters& parameters,
                                                  int quinzena, bool balances)
{
    const CashFlowCalendar calendar(parameters.dataInicial, parameters.dataFinal);
    const auto [inicio, fim] = calendar.window(quinzena, parameters.dataBase);
    CashFlowFortnightData data;
    data.amounts = CashFlowMovements::read(movements, parameters, inicio, fim);
    // A fortnight without movements prints nothing, its bank block included.
    if (balances && !data.amounts.isEmpty())
        data.accounts = readBalances(saldo, parameters, quinzena);
    return data;
}

QList<BalanceRow> CashFlowFortnightData::readBalances(db::Query& saldo,
                                                      const CashFlowParameters& parameters,
                                                      int quinzena)
{
    CashFlowQueries::openSaldo(saldo, parameters, quinzena);
    QList<BalanceRow> accounts = BalanceLines::read(
        saldo, CashFlowCalendar(parameters.dataInicial, parameters.dataFinal)
                   .daysInPeriod(quinzena));
    saldo.close();
    return accounts;
}

// Held through unique_ptr, so the pointer given to its thread stays valid whatever the vector
// does.
struct CashFlowReadAhead::Reader
{
    explicit Reader(const QString& alias) : connection(alias) {}
    db::SecondConnection connection;
    int claimed = -1; // its first fortnight, claimed before it connects
    std::thread thread;
};

CashFlowReadAhead::CashFlowReadAhead(const QString& databaseName,
                                     const CashFlowParameters& parameters, bool balances,
                                     int first, int count, int readers, Prepare prepare)
    : m_databaseName(databaseName), m_parameters(parameters), m_balances(balances),
      m_count(count), m_prepare(std::move(prepare)), m_next(first)
{
    const db::Database* source = db::Session::defaultSession().findDatabase(databaseName);
    // With no reader started, m_active stays empty and take() returns nothing at once.
    if (!source || !source->connected())
        return;
    // With first 1, count 4 and readers 2, this claims fortnights 1 and 2 and leaves m_next at 3.
    for (int i = 0; i < readers && first + i < count; ++i) {
        auto reader = std::make_unique<Reader>(databaseName);
        // Claimed now, so the caller waits for it rather than racing the connection.
        reader->claimed = m_next++;
        m_active.insert(reader->claimed);
        m_readers.push_back(std::move(reader));
    }
    // Threads start only after all the claims, because the loop above changes m_next and m_active
    // without the lock.
    for (auto& reader : m_readers)
        reader->thread = std::thread([this, r = reader.get()] { run(*r); });
}

CashFlowReadAhead::~CashFlowReadAhead()
{
    stop();
}

void CashFlowReadAhead::stop()
{
    {
        const std::lock_guard locker(m_lock);
        m_stopping = true;
    }
    m_changed.notify_all();
    // All readers are interrupted before the first join, so they wind down together rather than
    // one after another.
    for (auto& reader : m_readers)
        reader->connection.interrupt();
    for (auto& reader : m_readers) {
        if (reader->thread.joinable())
            reader->thread.join();
    }
}

namespace {
// The processors this process may run on: its affinity mask (a container's or taskset's cores),
// not every processor of the machine.
int usableCores()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0)
        return std::max(1, CPU_COUNT(&set));
    return QThread::idealThreadCount();
}
} // namespace

// A number in the variable is held to 0..8, so 12 gives 8; if it is unset or not a number, the
// default applies. For SQLite, 8 usable cores give 4 readers, 3 give 2, and 1 still gives 1.
int CashFlowReadAhead::readersFor(bool server)
{
    bool ok = false;
    const int wanted = qEnvironmentVariableIntValue("TALUS_READ_AHEAD", &ok);
    if (ok)
        return qBound(0, wanted, 8);
    // SQLite reads in this process: a core is left to the pages, the others read.
    return server ? 2 : qBound(1, usableCores() - 1, 4);
}

// An exception leaving a thread's function would end the program. A failure to connect therefore
// gives the claimed fortnight back to the caller, and a failure to read travels to take() as an
// exception_ptr.
void CashFlowReadAhead::run(Reader& reader)
{
    try {
        reader.connection.open();
        if (m_prepare)
            m_prepare(reader.connection.database());
    } catch (const std::exception& error) {
        // The fortnights stay the caller's to read: nothing is lost but the overlap.
        qInfo("Reading ahead is off: %s", error.what());
        reader.connection.close();
        // An empty result ends the claim without storing anything, so a waiting take() wakes and
        // returns nothing.
        deliver(reader.claimed, {});
        return;
    } catch (...) {
        reader.connection.close();
        deliver(reader.claimed, {});
        return;
    }
    {
        // This block ends the queries' lives before the connection they use is closed.
        db::Query movements(m_databaseName);
        db::Query saldo(m_databaseName);
        for (db::Query* query : {&movements, &saldo})
            query->setSessionName(reader.connection.sessionName());
        std::optional<int> quinzena = reader.claimed;
        for (; quinzena; quinzena = claim()) {
            if (stopping()) { // asked before this connection could be interrupted
                deliver(*quinzena, {});
                break;
            }
            Result result;
            try {
                result.data =
                    CashFlowFortnightData::read(movements, saldo, m_parameters, *quinzena, m_balances);
            } catch (...) {
                // If the readers are being stopped, deliver() drops this error instead of storing
                // it.
                result.error = std::current_exception();
            }
            // Noted before the move, which leaves result.error empty.
            const bool failed = bool(result.error);
            deliver(*quinzena, std::move(result));
            if (failed)
                break;
        }
    }
    reader.connection.close();
}

bool CashFlowReadAhead::stopping()
{
    const std::lock_guard locker(m_lock);
    return m_stopping;
}

std::optional<int> CashFlowReadAhead::claim()
{
    // Taking the number and marking it active under one lock keeps two readers off the same
    // fortnight and keeps take() from seeing a claimed one as free.
    const std::lock_guard locker(m_lock);
    if (m_stopping || m_next >= m_count)
        return std::nullopt;
    const int quinzena = m_next++;
    m_active.insert(quinzena);
    return quinzena;
}

void CashFlowReadAhead::deliver(int quinzena, Result result)
{
    {
        const std::lock_guard locker(m_lock);
        m_active.erase(quinzena);
        if (!m_stopping && (result.data || result.error))
            m_done[quinzena] = std::move(result);
    }
    m_changed.notify_all();
}

std::optional<CashFlowFortnightData> CashFlowReadAhead::take(int quinzena)
{
    std::unique_lock locker(m_lock);
    m_changed.wait(locker, [&] { return !m_active.contains(quinzena); });
    const auto done = m_done.find(quinzena);
    if (done == m_done.end()) {
        // Moves the mark past the caller's fortnight so no reader claims it too. With m_next at 5,
        // take(7) sets it to 8, and 5 and 6 are no longer claimed either.
        if (quinzena >= m_next)
            m_next = quinzena + 1; // unclaimed: the caller reads it
        return std::nullopt;
    }
    // Erased once taken, so a result is handed out a single time.
    Result result = std::move(done->second);
    m_done.erase(done);
    if (result.error)
        std::rethrow_exception(result.error);
    return std::move(result.data);
}

} // namespace talus::reports
