#pragma once

#include "platform/xlsx/ReplacementFile.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace talus::xlsx {

// The files of one run, put in place together: each is written under a temporary name beside
// its target, and only when every one is complete are they moved over their targets. A run
// that fails (or a signal) leaves every target as it was.
class ReplacementSet
{
public:
    ReplacementSet() = default;
    ~ReplacementSet(); // removes what was not put in place
    ReplacementSet(const ReplacementSet&) = delete;
    ReplacementSet& operator=(const ReplacementSet&) = delete;

    // A new member; returns the name to write it under. Throws Error as ReplacementFile does.
    QString stage(const QString& target, ReplacementFile::CompletenessCheck isComplete = {});
    // Checks every member, then moves each over its target. Throws Error when one is not
    // complete (nothing replaced), or when a move fails (the message names the files already
    // replaced: moves of several files cannot be one).
    void commitAll();
    // A writer's message with the temporary names replaced by their targets'.
    QString explain(QString message) const;

private:
    struct Member
    {
        std::unique_ptr<ReplacementFile> file;
        ReplacementFile::CompletenessCheck isComplete;
    };
    std::vector<Member> m_members;
};

} // namespace talus::xlsx
