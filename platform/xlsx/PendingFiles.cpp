/*
 * Keeps the paths of temporary files in a fixed table that a signal handler can walk without locks
 * or allocation. A slot goes from Free to Filling to Ready, and the handler unlinks Ready ones
 * alone, so it does not see a half-copied path.
 */
#include "platform/xlsx/PendingFiles.h"

#include <array>
#include <atomic>
#include <mutex>
#include <climits>
#include <csignal>
#include <cstring>
#include <unistd.h>

namespace talus::xlsx {

namespace {

enum State : int
{
    Free,
    Filling,
    Ready
};

// Fixed storage: the signal handler may only read memory and call unlink().
struct Slot
{
    std::atomic<int> state{Free};
    char path[PATH_MAX] = {};
};
std::array<Slot, 64> pending;
// An atomic built on a lock could deadlock if the signal arrived while the interrupted code held
// it.
static_assert(std::atomic<int>::is_always_lock_free);

extern "C" void removeAndDie(int signal)
{
    for (Slot& slot : pending) {
        if (slot.state.load() == Ready)
            ::unlink(slot.path);
    }
    // With the default action back, the raised signal ends the process with the status its parent
    // expects.
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

} // namespace

int PendingFiles::add(const QByteArray& path)
{
    // PATH_MAX counts the closing zero, which the copy below takes along with the text.
    if (path.size() >= PATH_MAX)
        return -1;
    for (size_t i = 0; i < pending.size(); ++i) {
        int expected = Free;
        if (!pending[i].state.compare_exchange_strong(expected, Filling))
            continue;
        std::memcpy(pending[i].path, path.constData(), size_t(path.size()) + 1);
        pending[i].state.store(Ready);
        return int(i);
    }
    return -1;
}

void PendingFiles::forget(int slot)
{
    if (slot >= 0 && size_t(slot) < pending.size())
        pending[size_t(slot)].state.store(Free);
}

void PendingFiles::removeOnSignals()
{
    static std::once_flag installed;
    std::call_once(installed, [] {
        struct sigaction action = {};
        action.sa_handler = removeAndDie;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESETHAND;
        for (const int signal : {SIGINT, SIGTERM, SIGHUP})
            ::sigaction(signal, &action, nullptr);
    });
}

} // namespace talus::xlsx
