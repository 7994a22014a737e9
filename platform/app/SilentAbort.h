#pragma once

#include <exception>

namespace talus::app {

// Ends the current action without any further message; the guard swallows it.
class SilentAbort : public std::exception
{
public:
    const char* what() const noexcept override { return "Operation aborted"; }
};

// Raises the silent abort.
[[noreturn]] void abortSilently();

} // namespace talus::app
