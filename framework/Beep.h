#pragma once

#include <functional>

namespace talus::framework {

using BeepHandler = std::function<void()>;

// Sounds the default beep through the handler in force (the system beep unless replaced).
void messageBeep();
// Replaces the beep handler and returns the previous one; an empty handler restores the
// system beep. Tests count beeps through it.
BeepHandler setBeepHandler(BeepHandler handler);

} // namespace talus::framework
