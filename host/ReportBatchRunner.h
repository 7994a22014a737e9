#pragma once

#include "host/ReportBatchOptions.h"

namespace talus::host {

// Runs the report form without showing it: the host's session set up as talus_host does,
// the library started in-process, the form's fields filled from the options, and the form's
// own run writing the files. Messages of the form go to standard error.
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
