#pragma once

#include <QString>

namespace talus::host {

// Qt's and its drivers' own warnings ("libpng error: ...", "Unable to free statement") are
// kept instead of printed between the tools' messages; a failure shows them as its detail.
// With TALUS_DEBUG set they print as they come, as Qt would.
class LibraryMessages
{
public:
    static void capture();
    // What was said since the last call, joined by "; ".
    static QString take();
};

} // namespace talus::host
