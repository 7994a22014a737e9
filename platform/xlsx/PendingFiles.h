#pragma once

#include <QByteArray>

namespace talus::xlsx {

// Temporary files that must not outlive the process: registered while they exist, so that a
// signal that ends the process (SIGINT, SIGTERM, SIGHUP) removes them before it does.
class PendingFiles
{
public:
    // Registers a path; the number to forget it by, or -1 when every place is taken.
    static int add(const QByteArray& path);
    static void forget(int slot);
    // Installs the handlers once: they remove every registered file, then let the signal end
    // the process as it would have.
    static void removeOnSignals();
};

} // namespace talus::xlsx
