#pragma once

#include "reports/cash_flow_realized/data/CashFlowMovements.h"
#include "reports/cash_flow_realized/data/CashFlowQueries.h"
#include "reports/cash_flow_realized/data/ReportRows.h"

#include <QList>
#include <QString>

#include <condition_variable>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <thread>
#include <vector>

namespace talus::db {
class Database;
class Query;
class Session;
} // namespace talus::db

namespace talus::reports {

// What the report reads of one fortnight from the database: its movements added up and, when
// asked and there are any, its bank block.
struct CashFlowFortnightData
{
    QList<CashFlowNetAmount> amounts;
    std::optional<QList<BalanceRow>> accounts;

    static CashFlowFortnightData read(db::Query& movements, db::Query& saldo,
                                      const CashFlowParameters& parameters, int quinzena,
                                      bool balances);
    // The fortnight's bank block (Q_Saldo).
    static QList<BalanceRow> readBalances(db::Query& saldo, const CashFlowParameters& parameters,
                                          int quinzena);
};

// Later fortnights read ahead on second connections, each in a thread of its own, while the
// report lays out the earlier ones. Readers claim fortnights in order; the report takes each
// fortnight in order and waits only for one a reader is still reading. A fortnight no reader
// has claimed is the caller's to read on its own connection, so a reader that cannot connect
// (a database in memory, a session it cannot read as) only leaves the reading where it was.
class CashFlowReadAhead
{
public:
    // Runs in a reader's thread on its connection before it reads: the session's rights.
    using Prepare = std::function<void(db::Database&)>;

    // Readers for fortnights first .. count-1 of the connection of databaseName.
    CashFlowReadAhead(const QString& databaseName, const CashFlowParameters& parameters,
                      bool balances, int first, int count, int readers, Prepare prepare);
    // Stops the readers: their statements are interrupted, their connections closed.
    ~CashFlowReadAhead();
    CashFlowReadAhead(const CashFlowReadAhead&) = delete;
    CashFlowReadAhead& operator=(const CashFlowReadAhead&) = delete;

    // The fortnight as a reader read it (waiting for it); nothing when no reader claimed it,
    // which it then is the caller's. A reader's database error is raised here.
    std::optional<CashFlowFortnightData> take(int quinzena);

    // The readers the report uses on a database of this kind: on SQLite one per core but the
    // one that makes the pages, on a server two; TALUS_READ_AHEAD sets another number (0: none).
    static int readersFor(bool server);

private:
    struct Reader;
    struct Result
    {
        std::optional<CashFlowFortnightData> data;
        std::exception_ptr error;
    };

    void run(Reader& reader);
    std::optional<int> claim();
    bool stopping();
    void deliver(int quinzena, Result result);
    void stop();

    QString m_databaseName;
    CashFlowParameters m_parameters;
    bool m_balances = false;
    int m_count = 0;
    Prepare m_prepare;

    std::mutex m_lock;
    std::condition_variable m_changed;
    int m_next = 0;              // the first fortnight nobody claimed
    std::set<int> m_active; // fortnights being read
    std::map<int, Result> m_done;
    bool m_stopping = false;
    std::vector<std::unique_ptr<Reader>> m_readers;
};

} // namespace talus::reports
