#pragma once

#include "framework/QueryPipeline.h"
#include "platform/db/Query.h"

#include <QString>

#include <memory>

namespace talus::db {
class Query;
}
namespace talus::report {
class Report;
}

namespace talus::reports {

// The printed list of the movements behind an amount (forms/TF_DetalheMovimentos.json): one
// line per movement of the query's rows and their total, under a title saying where the
// amount is; the index factor too when the rows carry one.
class MovementListReport
{
public:
    MovementListReport(db::Query& rows, const QString& caption);
    ~MovementListReport();

    report::Report& report() { return *m_report; }

private:
    framework::QueryPipeline m_pipeline;
    std::unique_ptr<report::Report> m_report;
};

} // namespace talus::reports
