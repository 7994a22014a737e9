/*
 * Sounds the application's beep unless a handler is installed; setBeepHandler returns the previous
 * one for restoring, and an empty handler brings the beep back.
 */
#include "framework/Beep.h"

#include <QApplication>

namespace talus::framework {

namespace {
BeepHandler& handlerInForce()
{
    static BeepHandler handler;
    return handler;
}
} // namespace

void messageBeep()
{
    if (const BeepHandler& handler = handlerInForce())
        handler();
    else
        QApplication::beep();
}

BeepHandler setBeepHandler(BeepHandler handler)
{
    BeepHandler previous = std::move(handlerInForce());
    handlerInForce() = std::move(handler);
    return previous;
}

} // namespace talus::framework
