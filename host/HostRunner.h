#pragma once

#include "host/HostOptions.h"

namespace talus::host {

// Opens the ERP database, hands the connection to the plug-in and shows its report windows,
// in the order the plug-in expects: load, DBSync, report calls, event loop, LibExit, unload.
class HostRunner
{
public:
    explicit HostRunner(HostOptions options) : m_options(std::move(options)) {}
    // Returns the process exit code.
    int run();

private:
    HostOptions m_options;
};

} // namespace talus::host
