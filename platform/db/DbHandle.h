/* The opaque database handle that a host passes to the library as void*. Plain C layout:
 * host and library each link their own copy of the database layer, and Qt's connection
 * registry is process-wide, so the Qt connection name reaches the same connection. */
#ifndef TALUS_DB_DBHANDLE_H
#define TALUS_DB_DBHANDLE_H

#ifdef __cplusplus
#include <cstdint>
namespace talus::db {
#else
#include <stdint.h>
#endif

/* "TDBH" */
#define TALUS_DB_HANDLE_MAGIC 0x48424454u

struct DbHandle
{
    uint32_t magic;           /* TALUS_DB_HANDLE_MAGIC while the connection is open */
    char sessionName[64];     /* owning session, UTF-8, NUL-terminated */
    char connectionName[128]; /* Qt connection name, UTF-8, NUL-terminated */
};

#ifdef __cplusplus
} /* namespace talus::db */
#endif

#endif /* TALUS_DB_DBHANDLE_H */
