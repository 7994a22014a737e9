/* A stand-in for the demo ERP's extension: proves that the layer loads an extension on its
 * connections. */
#include <sqlite3ext.h>
SQLITE_EXTENSION_INIT1

static void marker(sqlite3_context* context, int argc, sqlite3_value** argv)
{
    (void)argc;
    (void)argv;
    sqlite3_result_text(context, "loaded", -1, SQLITE_STATIC);
}

int sqlite3_extension_init(sqlite3* db, char** error, const sqlite3_api_routines* api)
{
    (void)error;
    SQLITE_EXTENSION_INIT2(api);
    return sqlite3_create_function(db, "test_extension_marker", 0, SQLITE_UTF8, 0, marker, 0, 0);
}
