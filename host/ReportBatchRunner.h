#pragma once

#include "host/ReportBatchOptions.h"

namespace talus::host {

// Runs the report without its window: the host's session set up as talus_host does, the
// library started in-process, a request made from the options and the report's run writing
// the files. Its refusals and errors go to standard error.
class ReportBatchRunner
{
public:
    explicit ReportBatchRunner(ReportBatchOptions options) : m_options(std::move(options)) {}
    // The process exit code: 0 written, 1 refused by a check, no data or failed.
    int run();

private:
    ReportBatchOptions m_options;
};

} // namespace talus::host
