/* The realized cash flow library's interface for hosts.
 *
 * Call order: load the library (start-up runs inside the load; the host's QApplication must
 * exist already), DBSync with the handle of the host's open database connection,
 * Ex_RFluxoCaixaDiarioRealizado any number of times, LibExit once after the last report window
 * closed, then unload. The exports run on the host's GUI thread. A failure inside DBSync or
 * Ex_RFluxoCaixaDiarioRealizado reaches a C++ host as an exception derived from
 * std::exception. */
#ifndef TALUS_FLUXOCAIXA_H
#define TALUS_FLUXOCAIXA_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#define TALUS_FLUXOCAIXA_EXPORT __attribute__((visibility("default")))

/* Attaches the library to the host's connection; ignored1 and ignored3 may be anything. */
TALUS_FLUXOCAIXA_EXPORT void DBSync(uint32_t ignored1, void* databaseHandle, uint32_t ignored3);

/* Creates and shows a new report window: modal for any nonzero Modal, else modeless. */
TALUS_FLUXOCAIXA_EXPORT void Ex_RFluxoCaixaDiarioRealizado(uint32_t ignored, uint8_t Modal);

/* Releases the library-wide objects before the host unloads the library. */
TALUS_FLUXOCAIXA_EXPORT void LibExit(void);

typedef void (*TalusDBSyncFunc)(uint32_t, void*, uint32_t);
typedef void (*TalusExRFluxoCaixaDiarioRealizadoFunc)(uint32_t, uint8_t);
typedef void (*TalusLibExitFunc)(void);

#ifdef __cplusplus
}
#endif

#endif
