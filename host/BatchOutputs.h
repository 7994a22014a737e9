#pragma once

#include "host/ReportBatchOptions.h"

#include <QString>

#include <vector>

#include <sys/types.h>

namespace talus::host {

// The batch tool's output files: checked before the report runs (nothing is removed or
// replaced there), and told afterwards whether the run really wrote them. The files are
// replaced by the exports only once complete, so a failed run leaves the old ones.
class BatchOutputs
{
public:
    enum class Verdict
    {
        Free,     // every output may be written
        Refused,  // a file exists (no --overwrite) or its folder cannot take it
        Conflict, // an output is the database, another output or no regular file
    };

    explicit BatchOutputs(const ReportBatchOptions& options);

    // Checks every output; the message (in the session's language) names the file.
    Verdict check(QString& message) const;
    // After the run: the message for the first output that was not written anew, or empty.
    QString notWritten() const;

private:
    struct Stamp
    {
        bool exists = false;
        dev_t device = 0;
        ino_t inode = 0;
    };
    // One output asked for: its option, its file and what was there before the run.
    struct Output
    {
        QString option;
        QString path;
        Stamp before;
    };
    static Stamp stampOf(const QString& path);
    static bool sameFile(const QString& a, const QString& b);
    static QString folderProblem(const QString& path);
    static bool isSpecial(const QString& path);

    const ReportBatchOptions& m_options;
    std::vector<Output> m_outputs;
};

} // namespace talus::host
