#pragma once

#include <functional>

namespace talus::framework {

// The guard of a report form's preview and print buttons: the field being edited is left
// first, so its exit check runs, and a click that arrives while an earlier one is still being
// handled (through a nested event loop) is refused.
class ClickGuard
{
public:
    // 1. leaveField(): when an exception was routed meanwhile (the field's exit check failed)
    //    or leaveField throws, the click ends there.
    // 2. While another click runs: the silent abort.
    // 3. handler() runs with running() set, cleared again however it ends.
    void click(const std::function<void()>& leaveField, const std::function<void()>& handler);

    bool running() const { return m_running; }

private:
    bool m_running = false;
};

} // namespace talus::framework
