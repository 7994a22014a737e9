#pragma once

namespace talus::framework {

// The wait cursor of a report run: from the click on a report button until the report's first
// page is on screen, or until the run ends without one. Both calls may come more than once.
class RunWaitCursor
{
public:
    static void begin(); // shows the wait cursor unless it is shown
    static void end();   // takes it away if it is shown
    static bool isShown();
};

} // namespace talus::framework
