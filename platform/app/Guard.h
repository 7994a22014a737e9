#pragma once

#include <QObject>

#include <exception>
#include <utility>

namespace talus::app {

// Hands an exception that escaped an event handler to the application object (or to the
// default error box when the library has none); never lets it reach Qt's event loop.
void routeException(QObject* sender, std::exception_ptr error) noexcept;

// How many exceptions routeException has taken so far, silent aborts included. An action that
// compares it before and after a step knows whether a guarded handler inside that step failed.
quint64 routedExceptionCount() noexcept;

// Runs an event handler behind the guard.
template <class Handler> void guarded(QObject* sender, Handler&& handler) noexcept
{
    try {
        std::forward<Handler>(handler)();
    } catch (...) {
        routeException(sender, std::current_exception());
    }
}

// Connects a signal to a handler that runs behind the guard.
template <class Sender, class Signal, class Handler>
QMetaObject::Connection bindGuarded(Sender* sender, Signal signal, QObject* context,
                                    Handler handler)
{
    return QObject::connect(sender, signal, context, [sender, handler](auto&&... args) {
        guarded(sender, [&] { handler(args...); });
    });
}

} // namespace talus::app
