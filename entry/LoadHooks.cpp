#include "entry/LibraryEntry.h"

// Start-up runs inside the host's load call, unload inside its unload call.
__attribute__((constructor)) static void talusLibraryLoad()
{
    talus::entry::StartUp();
}

__attribute__((destructor)) static void talusLibraryUnload()
{
    talus::entry::Unload();
}
