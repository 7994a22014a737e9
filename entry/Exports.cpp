/*
 * Forwards the library's C entry points to their namesakes in talus::entry, dropping the unused
 * integers and turning Modal into a bool.
 */
#include "entry/talus_fluxocaixa.h"

#include "entry/LibraryEntry.h"

extern "C" {

void DBSync(uint32_t, void* databaseHandle, uint32_t)
{
    talus::entry::DBSync(databaseHandle);
}

void Ex_RFluxoCaixaDiarioRealizado(uint32_t, uint8_t Modal)
{
    talus::entry::Ex_RFluxoCaixaDiarioRealizado(Modal != 0);
}

void LibExit(void)
{
    talus::entry::LibExit();
}
}
