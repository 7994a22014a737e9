#pragma once

#include <QString>

namespace talus::xlsx {

// What a C library writes to standard error while this object lives, kept instead of shown:
// its raw lines do not belong between the program's own messages. The process's standard
// error is redirected to a memory file and put back by finish() or the destructor.
class StderrCapture
{
public:
    StderrCapture();
    ~StderrCapture();
    StderrCapture(const StderrCapture&) = delete;
    StderrCapture& operator=(const StderrCapture&) = delete;

    // Puts standard error back and returns what was written meanwhile, lines joined by "; ".
    QString finish();

private:
    int m_saved = -1;
    int m_memory = -1;
};

} // namespace talus::xlsx
