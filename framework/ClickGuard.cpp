#include "framework/ClickGuard.h"

#include "platform/app/Guard.h"
#include "platform/app/SilentAbort.h"

namespace talus::framework {

void ClickGuard::click(const std::function<void()>& leaveField,
                       const std::function<void()>& handler)
{
    // The exit handlers run behind their own guard, which routes their errors away: count.
    const quint64 routedBefore = app::routedExceptionCount();
    if (leaveField)
        leaveField();
    if (app::routedExceptionCount() != routedBefore)
        return;
    if (m_running)
        app::abortSilently();
    m_running = true;
    struct Clear
    {
        bool& flag;
        ~Clear() { flag = false; }
    } clear{m_running};
    if (handler)
        handler();
}

} // namespace talus::framework
