/* Demo ERP extension for SQLite: the server schemas as attached names, the per-connection
 * session tables and the ERP's functions. Loaded into every connection of the library, the
 * host and the tools (sqlite3_load_extension, entry point sqlite3_extension_init). */
#include "talus_erp_p.h"
/* Connection setup runs in a fixed order: attach the database file under the server names, attach
   the session schema, register the virtual table module, create the session tables, register the
   SQL functions, then fill the list of permitted companies. One TalusConnection is shared by the
   module, the cache functions and the registered function groups that receive it. Callers borrow
   statements through a take and give-back pair, and the virtual table's connect and disconnect
   callbacks switch that cache on and off. The module owns the connection state and releases it
   through its destructor. */
SQLITE_EXTENSION_INIT1

#include <stdlib.h>
#include <string.h>

static const char* const statement_sql[TALUS_STMT_COUNT] = {
    "SELECT saldo FROM main.saldo_conta_corrente"
    " WHERE sequencial_conta_corrente = ?1 AND data < ?2 ORDER BY data DESC LIMIT 1",
    "SELECT saldo_inicial FROM main.conta_corrente WHERE sequencial_conta_corrente = ?1",
    "SELECT valor FROM main.cotacao_indice"
    " WHERE codigo_indice = ?1 AND data <= ?2 ORDER BY data DESC LIMIT 1",
    "SELECT 1 FROM talus.empresas_permitidas WHERE codigo_empresa = ?1 LIMIT 1",
};

/* These names are formatted straight into the ATTACH text, so each must be a plain SQL identifier. */
static const char* const server_schemas[] = {"talus_fis", "talus_fin", "talus_ger", "talus_mat"};

/* ---- statement cache --------------------------------------------------------------------
 * Prepared statements kept across calls would make sqlite3_close() fail with SQLITE_BUSY.
 * SQLite disconnects every virtual table before it checks for open statements, so the cache
 * lives behind an (always empty) virtual table whose disconnect finalizes them; while it is
 * not connected the functions prepare per call. */

static void finalize_cached(TalusConnection* conn)
{
    for (int i = 0; i < TALUS_STMT_COUNT; ++i) {
        sqlite3_finalize(conn->cached[i]);
        /* The null makes the next take prepare afresh, and lets connection_free run this loop
           again after a disconnect, since finalizing a null statement does nothing. */
        conn->cached[i] = NULL;
    }
    conn->cache_enabled = 0;
}

/* SQLite also disconnects virtual tables when it resets a schema (an ATTACH or DETACH does);
 * naming the table in a statement connects it again. Tried once per disconnection. */
static void reconnect_cache(TalusConnection* conn)
{
    /* Cleared before the attempt, so a failed probe is not repeated on each take; only the next
       cache_disconnect sets it again. */
    conn->cache_reconnect = 0;
    sqlite3_stmt* probe = NULL;
    /* Preparing is enough: resolving the table name makes SQLite call cache_connect, which sets
       cache_enabled. The probe is never stepped. */
    sqlite3_prepare_v2(conn->db, "SELECT 1 FROM talus.statement_cache", -1, &probe, NULL);
    sqlite3_finalize(probe);
}

/* Returns a statement ready for binding, or NULL when preparing fails. The id indexes
   statement_sql, cached and in_use alike, so the SQL texts must stay in the order of enum
   TalusStatement. */
sqlite3_stmt* talus_statement_take(TalusConnection* conn, enum TalusStatement id)
{
    if (!conn->cache_enabled && conn->cache_reconnect)
        reconnect_cache(conn);
    /* A cached statement serves one borrower at a time. If a second take of the same id comes
       before the first is given back, it falls through to a private statement, so the first one's
       bindings and position are not disturbed. */
    if (conn->cache_enabled && !conn->in_use[id]) {
        /* Prepared on first use only. On failure SQLite leaves the slot null and in_use stays 0,
           so a later take tries again. */
        if (!conn->cached[id] &&
            sqlite3_prepare_v3(conn->db, statement_sql[id], -1, SQLITE_PREPARE_PERSISTENT,
                               &conn->cached[id], NULL) != SQLITE_OK)
            return NULL;
        conn->in_use[id] = 1;
        return conn->cached[id];
    }
    sqlite3_stmt* stmt = NULL;
    if (sqlite3_prepare_v2(conn->db, statement_sql[id], -1, &stmt, NULL) != SQLITE_OK)
        return NULL;
    return stmt;
}

void talus_statement_give_back(TalusConnection* conn, enum TalusStatement id, sqlite3_stmt* stmt)
{
    /* The pointer tells the two kinds apart: the cached statement is kept for reuse, a private one
       is finalized. NULL from a failed take also ends in the finalize branch, where it has no
       effect. */
    if (stmt && stmt == conn->cached[id]) {
        /* Without the reset, a statement stopped at a row would stay active and keep its read
           transaction open while it waits in the cache. */
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
        conn->in_use[id] = 0;
    } else {
        sqlite3_finalize(stmt);
    }
}

typedef struct CacheTable
{
    /* Must stay the first member: SQLite holds a pointer to base, and cache_disconnect casts it
       back to CacheTable. */
    sqlite3_vtab base;
    TalusConnection* conn;
} CacheTable;

/* Serves both CREATE VIRTUAL TABLE and later reconnections. aux is the TalusConnection given to
   sqlite3_create_module_v2; the table only borrows it, so disconnecting frees the table and not
   the connection. */
static int cache_connect(sqlite3* db, void* aux, int argc, const char* const* argv,
                         sqlite3_vtab** table, char** error)
{
    (void)argc;
    (void)argv;
    (void)error;
    int rc = sqlite3_declare_vtab(db, "CREATE TABLE x(unused)");
    if (rc != SQLITE_OK)
        return rc;
    CacheTable* t = sqlite3_malloc(sizeof *t);
    if (!t)
        return SQLITE_NOMEM;
    memset(t, 0, sizeof *t);
    t->conn = aux;
    t->conn->cache_enabled = 1;
    *table = &t->base;
    return SQLITE_OK;
}

static int cache_disconnect(sqlite3_vtab* table)
{
    CacheTable* t = (CacheTable*)table;
    finalize_cached(t->conn);
    /* Allows the next talus_statement_take one attempt at connecting the table again. */
    t->conn->cache_reconnect = 1;
    sqlite3_free(t);
    return SQLITE_OK;
}

static int cache_best_index(sqlite3_vtab* table, sqlite3_index_info* info)
{
    (void)table;
    info->estimatedCost = 1;
    info->estimatedRows = 0;
    return SQLITE_OK;
}

static int cache_open(sqlite3_vtab* table, sqlite3_vtab_cursor** cursor)
{
    (void)table;
    *cursor = sqlite3_malloc(sizeof **cursor);
    if (!*cursor)
        return SQLITE_NOMEM;
    memset(*cursor, 0, sizeof **cursor);
    return SQLITE_OK;
}

static int cache_close(sqlite3_vtab_cursor* cursor)
{
    sqlite3_free(cursor);
    return SQLITE_OK;
}

static int cache_filter(sqlite3_vtab_cursor* cursor, int index, const char* name, int argc,
                        sqlite3_value** argv)
{
    (void)cursor;
    (void)index;
    (void)name;
    (void)argc;
    (void)argv;
    return SQLITE_OK;
}

static int cache_next(sqlite3_vtab_cursor* cursor)
{
    (void)cursor;
    return SQLITE_OK;
}

static int cache_eof(sqlite3_vtab_cursor* cursor)
{
    (void)cursor;
    /* At the end from the start, so a scan yields no rows and never asks for a column or rowid. */
    return 1;
}

static int cache_column(sqlite3_vtab_cursor* cursor, sqlite3_context* context, int column)
{
    (void)cursor;
    (void)column;
    sqlite3_result_null(context);
    return SQLITE_OK;
}

static int cache_rowid(sqlite3_vtab_cursor* cursor, sqlite3_int64* rowid)
{
    (void)cursor;
    *rowid = 0;
    return SQLITE_OK;
}

/* Callbacks not named here are null; having no xUpdate makes the table read-only. */
static sqlite3_module cache_module = {
    .iVersion = 0,
    .xCreate = cache_connect,
    .xConnect = cache_connect,
    .xBestIndex = cache_best_index,
    .xDisconnect = cache_disconnect,
    .xDestroy = cache_disconnect,
    .xOpen = cache_open,
    .xClose = cache_close,
    .xFilter = cache_filter,
    .xNext = cache_next,
    .xEof = cache_eof,
    .xColumn = cache_column,
    .xRowid = cache_rowid,
};

/* Module destructor. The entries of pending are cleared before the array that holds them is freed,
   and conn goes last because the steps before it read from it. */
static void connection_free(void* p)
{
    TalusConnection* conn = p;
    finalize_cached(conn);
    talus_clear_pending_inconsistencies(conn);
    sqlite3_free(conn->pending);
    sqlite3_free(conn->user);
    sqlite3_free(conn->role);
    sqlite3_free(conn);
}

/* ---- schemas and session tables ---------------------------------------------------------- */

static int is_attached(sqlite3* db, const char* name)
{
    sqlite3_stmt* stmt = NULL;
    int found = 0;
    if (sqlite3_prepare_v2(db, "SELECT 1 FROM pragma_database_list WHERE name = ?1", -1, &stmt,
                           NULL) == SQLITE_OK) {
        sqlite3_bind_text(stmt, 1, name, -1, SQLITE_STATIC);
        /* A failed prepare leaves found at 0, so an error reads as "not attached". */
        found = sqlite3_step(stmt) == SQLITE_ROW;
    }
    sqlite3_finalize(stmt);
    return found;
}

/* Runs one statement for a single step, binding text to ?1 unless it is NULL. A returned row
   counts as success. On failure *error receives a copy of the message, to be released with
   sqlite3_free. */
static int exec_bound(sqlite3* db, const char* sql, const char* text, char** error)
{
    sqlite3_stmt* stmt = NULL;
    int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, NULL);
    if (rc == SQLITE_OK) {
        if (text)
            sqlite3_bind_text(stmt, 1, text, -1, SQLITE_STATIC);
        rc = sqlite3_step(stmt);
        rc = rc == SQLITE_DONE || rc == SQLITE_ROW ? SQLITE_OK : rc;
    }
    /* The message is copied before the finalize, because later SQLite calls may overwrite the
       connection's error text. */
    if (rc != SQLITE_OK)
        *error = sqlite3_mprintf("%s", sqlite3_errmsg(db));
    sqlite3_finalize(stmt);
    return rc;
}

/* The file itself under the server's schema names, so statements can say talus_fin.x. */
static int attach_server_schemas(sqlite3* db, char** error)
{
    const char* file = sqlite3_db_filename(db, "main");
    if (!file || !*file)
        return SQLITE_OK; /* in-memory or temporary main database */
    for (size_t i = 0; i < sizeof server_schemas / sizeof *server_schemas; ++i) {
        if (is_attached(db, server_schemas[i]))
            continue;
        /* Only the schema name is formatted in; the path is bound as ?1, so a quote in a file name
           cannot break the statement. */
        char* sql = sqlite3_mprintf("ATTACH DATABASE ?1 AS %s", server_schemas[i]);
        if (!sql)
            return SQLITE_NOMEM;
        int rc = exec_bound(db, sql, file, error);
        sqlite3_free(sql);
        if (rc != SQLITE_OK)
            return rc;
    }
    return SQLITE_OK;
}

/* The last statement needs the talus_statement_cache module to be registered already. Creating
   that table calls cache_connect, which is what first turns the cache on. */
static const char session_tables_sql[] =
    "CREATE TABLE IF NOT EXISTS talus.clausula_in"
    " (chave INTEGER, numero NUMERIC, data TEXT, caracter TEXT);"
    "CREATE INDEX IF NOT EXISTS talus.clausula_in_chave ON clausula_in (chave);"
    "CREATE TABLE IF NOT EXISTS talus.talus_session"
    " (name TEXT, c_value TEXT, n_value NUMERIC);"
    "CREATE TABLE IF NOT EXISTS talus.empresas_permitidas"
    " (codigo_empresa INTEGER PRIMARY KEY);"
    "CREATE VIRTUAL TABLE IF NOT EXISTS talus.statement_cache USING talus_statement_cache;";

/* The cache table serves as the marker of a finished setup, since a schema called talus may exist
   without it. When it is found, a repeated load keeps the existing connection state. */
static int already_loaded(sqlite3* db)
{
    if (!is_attached(db, "talus"))
        return 0;
    sqlite3_stmt* stmt = NULL;
    int found = 0;
    if (sqlite3_prepare_v2(db, "SELECT 1 FROM talus.sqlite_master WHERE name = 'statement_cache'",
                           -1, &stmt, NULL) == SQLITE_OK)
        found = sqlite3_step(stmt) == SQLITE_ROW;
    sqlite3_finalize(stmt);
    return found;
}

int talus_refresh_permitted_companies(TalusConnection* conn)
{
    /* Emptied first, so companies of a previous user do not remain, and a failure further down
       leaves the list empty instead of outdated. */
    int rc = sqlite3_exec(conn->db, "DELETE FROM talus.empresas_permitidas", NULL, NULL, NULL);
    if (rc != SQLITE_OK)
        return rc;
    sqlite3_stmt* probe = NULL;
    int has_table = 0;
    if (sqlite3_prepare_v2(conn->db,
                           "SELECT 1 FROM main.sqlite_master"
                           " WHERE type = 'table' AND name = 'usuario_empresa'",
                           -1, &probe, NULL) == SQLITE_OK)
        has_table = sqlite3_step(probe) == SQLITE_ROW;
    sqlite3_finalize(probe);
    if (!has_table)
        return SQLITE_OK; /* a database without the ERP's tables permits nothing */
    sqlite3_stmt* stmt = NULL;
    /* OR IGNORE absorbs repeated assignments: rows for companies 1, 1 and 3 store 1 and 3. The
       upper() calls use the version from the text functions once those are registered, so names
       differing only in the case of an accented letter also match. */
    rc = sqlite3_prepare_v2(conn->db,
                            "INSERT OR IGNORE INTO talus.empresas_permitidas (codigo_empresa)"
                            " SELECT codigo_empresa FROM main.usuario_empresa"
                            " WHERE upper(nome_usuario) = upper(?1)",
                            -1, &stmt, NULL);
    if (rc == SQLITE_OK) {
        sqlite3_bind_text(stmt, 1, conn->user, -1, SQLITE_STATIC);
        rc = sqlite3_step(stmt) == SQLITE_DONE ? SQLITE_OK : sqlite3_errcode(conn->db);
    }
    sqlite3_finalize(stmt);
    return rc;
}

static int initialize(sqlite3* db, char** error)
{
    if (already_loaded(db))
        return SQLITE_OK;

    int rc = attach_server_schemas(db, error);
    if (rc != SQLITE_OK)
        return rc;
    if (!is_attached(db, "talus")) {
        rc = exec_bound(db, "ATTACH DATABASE ':memory:' AS talus", NULL, error);
        if (rc != SQLITE_OK)
            return rc;
    }

    TalusConnection* conn = sqlite3_malloc(sizeof *conn);
    if (!conn)
        return SQLITE_NOMEM;
    memset(conn, 0, sizeof *conn);
    conn->db = db;
    /* Allocated rather than pointed at a literal, because connection_free passes it to
       sqlite3_free. */
    conn->user = sqlite3_mprintf("TALUS");
    if (!conn->user) {
        /* The module does not own conn yet, so it has to be freed by hand here. */
        sqlite3_free(conn);
        return SQLITE_NOMEM;
    }
    /* From here on the module owns conn and frees it when the connection closes. */
    rc =
        sqlite3_create_module_v2(db, "talus_statement_cache", &cache_module, conn, connection_free);
    /* Nothing to free: SQLite calls connection_free itself when the registration fails. */
    if (rc != SQLITE_OK)
        return rc;
    rc = sqlite3_exec(db, session_tables_sql, NULL, NULL, error);
    if (rc == SQLITE_OK)
        rc = talus_register_functions(db, conn);
    if (rc == SQLITE_OK)
        rc = talus_register_message_functions(db);
    if (rc == SQLITE_OK)
        rc = talus_register_accounting_functions(db, conn);
    if (rc == SQLITE_OK)
        rc = talus_register_money_functions(db);
    if (rc == SQLITE_OK)
        rc = talus_register_text_functions(db);
    /* Comes last because it needs both the empresas_permitidas table and the accent-aware upper(). */
    if (rc == SQLITE_OK)
        rc = talus_refresh_permitted_companies(conn);
    return rc;
}

#ifdef _WIN32
__declspec(dllexport)
#else
__attribute__((visibility("default")))
#endif
    int sqlite3_extension_init(sqlite3* db, char** error, const sqlite3_api_routines* api)
{
    /* Has to precede any other SQLite call, since sqlite3ext.h routes those calls through the
       table that this stores. */
    SQLITE_EXTENSION_INIT2(api);
    char* message = NULL;
    int rc = initialize(db, &message);
    /* Covers failures that set no text of their own, such as running out of memory. */
    if (rc != SQLITE_OK && !message)
        message = sqlite3_mprintf("talus_erp_sqlite: %s", sqlite3_errmsg(db));
    /* Ownership of the message passes to the caller when it supplied a place for it; otherwise it
       is released here. */
    if (error)
        *error = message;
    else
        sqlite3_free(message);
    return rc;
}
