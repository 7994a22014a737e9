/*
 * Raises the exception that ends an action without a message.
 */
#include "platform/app/SilentAbort.h"

namespace talus::app {

void abortSilently()
{
    throw SilentAbort();
}

} // namespace talus::app
