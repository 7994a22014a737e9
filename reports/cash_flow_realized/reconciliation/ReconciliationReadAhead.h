#pragma once

#include "reports/cash_flow_realized/reconciliation/ReconciliationMovements.h"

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
#include <utility>
#include <vector>

namespace talus::db {
class Database;
}

namespace talus::reports {

// The reconciliation's windows read on second connections, each reader in a thread of its
// own, while the caller classifies the earlier ones. Readers claim windows in order, a few
// ahead of the caller at most; the caller takes each window in order, and while a reader is
// still reading it, reads the next unclaimed one on its own connection instead of waiting. A
// window no reader has claimed is the caller's to read, so a reader that cannot connect (a
// session it cannot read as) only leaves the reading where it was.
class ReconciliationReadAhead
{
public:
    using Windows = QList<std::pair<QDate, QDate>>;
    using Movements = std::vector<ReconciliationMovement>;
    // Runs in a reader's thread on its connection before it reads: the session's rights.
    using Prepare = std::function<void(db::Database&)>;
    // Reads a window on the caller's connection.
    using ReadHere = std::function<Movements(int window)>;

    // Readers for windows first .. of the connection of databaseName.
    ReconciliationReadAhead(const QString& databaseName, const CashFlowParameters& parameters,
                            bool withTexts, Windows windows, int first, int readers,
                            Prepare prepare);
    // Stops the readers: their statements are interrupted, their connections closed.
    ~ReconciliationReadAhead();
    ReconciliationReadAhead(const ReconciliationReadAhead&) = delete;
    ReconciliationReadAhead& operator=(const ReconciliationReadAhead&) = delete;

    // The window, as a reader read it or read here; a database error reading it is raised.
    Movements take(int window, const ReadHere& readHere);

private:
    struct Reader;
    struct Result
    {
        std::optional<Movements> movements;
        std::exception_ptr error;
    };

    void run(Reader& reader);
    std::optional<int> claim();
    void deliver(int window, Result result);
    void stop();

    QString m_databaseName;
    CashFlowParameters m_parameters;
    bool m_withTexts = false;
    Windows m_windows;
    Prepare m_prepare;
    int m_ahead = 0; // windows a reader may claim past the caller's

    std::mutex m_lock;
    std::condition_variable m_changed;
    int m_next = 0;  // the first window nobody claimed
    int m_taken = 0; // the caller's next window
    std::set<int> m_active;
    std::map<int, Result> m_done;
    bool m_stopping = false;
    std::vector<std::unique_ptr<Reader>> m_readers;
};

} // namespace talus::reports
