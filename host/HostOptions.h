#pragma once

#include <QString>
#include <QStringList>

namespace talus::host {

// What the person running the host asked for.
struct HostOptions
{
    QString database; // SQLite file, or a connection string for a server
    QString library;  // the plug-in to load; empty = beside the host
    int language = 1; // 1 Portuguese, 2 Spanish, 3 English
    int defaultCompany = 1;
    bool modal = true;
    int reportCalls = 1;      // how many report windows to open
    int exitAfterSeconds = 0; // unattended runs: close every window after this time
    QString screenshot;       // unattended runs: save the report window there first
    bool help = false;        // --help: the text is in parse's error, for standard output

    // Longest --exit-after: a day, well inside a timer's millisecond range.
    static constexpr int maximumExitAfterSeconds = 24 * 60 * 60;

    // Parses the command line; on a bad option prints the reason and returns false.
    static bool parse(const QStringList& arguments, HostOptions& options, QString& error);
};

} // namespace talus::host
