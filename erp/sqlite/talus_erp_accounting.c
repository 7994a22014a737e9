/* The accounting inconsistency package. A failed on-line posting leaves its inconsistencies
 * pending on the connection; grava_inconsistencia writes them to
 * inconsistencia_contabilizacao and zera_inconsistencia forgets them.
 *
 * The demo posts nothing for real: ctb_online_contabiliza(...) stands for a posting that
 * fails, recording one pending inconsistency (when given its six columns) and raising an
 * error whose text carries the CTB_ONLINE marker. */
#include "talus_erp_p.h"

#include <string.h>

/* The copy is needed because an argument's text is valid only during the call, while a pending
   item outlives it. SQL NULL stays a NULL pointer, which sqlite3_bind_text later stores as NULL. */
static char* copy_text(sqlite3_value* value)
{
    const char* text = (const char*)sqlite3_value_text(value);
    return text ? sqlite3_mprintf("%s", text) : NULL;
}

/* Frees the strings of each item but keeps the array and its capacity, so the next add_pending can
   reuse the slots without allocating. */
void talus_clear_pending_inconsistencies(TalusConnection* conn)
{
    for (int i = 0; i < conn->pending_count; ++i) {
        TalusInconsistency* item = &conn->pending[i];
        sqlite3_free(item->date);
        sqlite3_free(item->species);
        sqlite3_free(item->document);
        sqlite3_free(item->description);
    }
    conn->pending_count = 0;
}

/* Returns 1 once the item is stored, or 0 with the SQL error already set. The date check and the
   growth come before pending_count changes, so either failure leaves the list as it was. */
static int add_pending(sqlite3_context* context, TalusConnection* conn, sqlite3_value** argv)
{
    char day[11];
    int has_date = sqlite3_value_type(argv[1]) != SQLITE_NULL;
    if (has_date && !talus_date_argument(argv[1], day)) {
        sqlite3_result_error(context, "ORA-01858: ctb_online_contabiliza: data inválida", -1);
        return 0;
    }
    if (conn->pending_count == conn->pending_capacity) {
        /* Capacity starts at 8 and doubles: 8, 16, 32. The result goes to a separate pointer
           because a failed realloc leaves the old block allocated and still owned by conn. */
        int capacity = conn->pending_capacity ? 2 * conn->pending_capacity : 8;
        TalusInconsistency* grown =
            sqlite3_realloc64(conn->pending, (sqlite3_uint64)capacity * sizeof *grown);
        if (!grown) {
            sqlite3_result_error_nomem(context);
            return 0;
        }
        conn->pending = grown;
        conn->pending_capacity = capacity;
    }
    TalusInconsistency* item = &conn->pending[conn->pending_count++];
    /* The slot may be fresh memory or hold freed pointers from a cleared item, so it is zeroed
       before it is filled. */
    memset(item, 0, sizeof *item);
    /* sqlite3_value_int64 gives 0 for NULL, so the flag is what tells a missing company from
       company 0. has_key does the same for the key. */
    item->has_company = sqlite3_value_type(argv[0]) != SQLITE_NULL;
    item->company = sqlite3_value_int64(argv[0]);
    item->date = has_date ? sqlite3_mprintf("%s", day) : NULL;
    item->has_key = sqlite3_value_type(argv[2]) != SQLITE_NULL;
    item->key = sqlite3_value_int64(argv[2]);
    item->species = copy_text(argv[3]);
    item->document = copy_text(argv[4]);
    item->description = copy_text(argv[5]);
    return 1;
}

/* The item lives in connection memory, not in a table, so it survives the rollback of the
   statement that this error makes fail. When add_pending fails, its own error must stand, hence
   the early return. */
static void contabiliza(sqlite3_context* context, int argc, sqlite3_value** argv)
{
    TalusConnection* conn = sqlite3_user_data(context);
    if (argc == 6 && !add_pending(context, conn, argv))
        return;
    char* message = sqlite3_mprintf(
        "ORA-20001: CTB_ONLINE - contabilização não efetuada (%d inconsistência(s) pendente(s))",
        conn->pending_count);
    /* SQLite copies the error text, so the message can be freed right after. The fixed text keeps
       the CTB_ONLINE marker when formatting runs out of memory. */
    sqlite3_result_error(context, message ? message : "ORA-20001: CTB_ONLINE", -1);
    sqlite3_free(message);
}

static void bind_optional_int(sqlite3_stmt* stmt, int index, int present, sqlite3_int64 value)
{
    if (present)
        sqlite3_bind_int64(stmt, index, value);
    else
        sqlite3_bind_null(stmt, index);
}

/* The pending list is only read here. A second call without zera_inconsistencia in between inserts
   the same rows again. */
static void grava_inconsistencia(sqlite3_context* context, int argc, sqlite3_value** argv)
{
    (void)argc;
    (void)argv;
    TalusConnection* conn = sqlite3_user_data(context);
    if (conn->pending_count == 0)
        return;
    sqlite3_stmt* stmt = NULL;
    int rc = sqlite3_prepare_v2(conn->db,
                                "INSERT INTO main.inconsistencia_contabilizacao"
                                " (codigo_empresa, data, chave, especie, documento,"
                                " descricao_erro) VALUES (?1, ?2, ?3, ?4, ?5, ?6)",
                                -1, &stmt, NULL);
    if (rc != SQLITE_OK) {
        sqlite3_result_error(context, sqlite3_errmsg(conn->db), -1);
        sqlite3_finalize(stmt);
        return;
    }
    for (int i = 0; i < conn->pending_count; ++i) {
        const TalusInconsistency* item = &conn->pending[i];
        bind_optional_int(stmt, 1, item->has_company, item->company);
        /* SQLITE_STATIC makes no copy: the strings must stay alive until the statement is rebound
           or finalized, so the list must not be cleared inside this loop. */
        sqlite3_bind_text(stmt, 2, item->date, -1, SQLITE_STATIC);
        bind_optional_int(stmt, 3, item->has_key, item->key);
        sqlite3_bind_text(stmt, 4, item->species, -1, SQLITE_STATIC);
        sqlite3_bind_text(stmt, 5, item->document, -1, SQLITE_STATIC);
        sqlite3_bind_text(stmt, 6, item->description, -1, SQLITE_STATIC);
        if (sqlite3_step(stmt) != SQLITE_DONE) {
            sqlite3_result_error(context, sqlite3_errmsg(conn->db), -1);
            break;
        }
        /* SQLite refuses new bindings on a statement that has been stepped and not reset. */
        sqlite3_reset(stmt);
    }
    sqlite3_finalize(stmt);
}

static void zera_inconsistencia(sqlite3_context* context, int argc, sqlite3_value** argv)
{
    (void)argc;
    (void)argv;
    talus_clear_pending_inconsistencies(sqlite3_user_data(context));
}

int talus_register_accounting_functions(sqlite3* db, TalusConnection* conn)
{
    /* DIRECTONLY keeps these functions out of triggers and views, as they change session state or
       write rows. No destructor is given for conn, so it must outlive the registrations. */
    const int flags = SQLITE_UTF8 | SQLITE_DIRECTONLY;
    /* The same name is registered for 0 and for 6 arguments; SQLite rejects other counts before
       contabiliza runs. */
    int rc = sqlite3_create_function_v2(db, "ctb_online_contabiliza", 0, flags, conn, contabiliza,
                                        NULL, NULL, NULL);
    if (rc == SQLITE_OK)
        rc = sqlite3_create_function_v2(db, "ctb_online_contabiliza", 6, flags, conn, contabiliza,
                                        NULL, NULL, NULL);
    if (rc == SQLITE_OK)
        rc = sqlite3_create_function_v2(db, "pkg_inconsistencia_contabil_grava_inconsistencia", 0,
                                        flags, conn, grava_inconsistencia, NULL, NULL, NULL);
    if (rc == SQLITE_OK)
        rc = sqlite3_create_function_v2(db, "pkg_inconsistencia_contabil_zera_inconsistencia", 0,
                                        flags, conn, zera_inconsistencia, NULL, NULL, NULL);
    return rc;
}
