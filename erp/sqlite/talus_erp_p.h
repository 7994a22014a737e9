/* Internal declarations of the demo ERP's SQLite extension. */
#ifndef TALUS_ERP_P_H
#define TALUS_ERP_P_H

#include <sqlite3ext.h>
SQLITE_EXTENSION_INIT3

/* Statements that run once per call of a hot function; kept prepared per connection. */
enum TalusStatement
{
    TALUS_STMT_DAILY_BALANCE,
    TALUS_STMT_OPENING_BALANCE,
    TALUS_STMT_INDEX_VALUE,
    TALUS_STMT_PERMITTED_COMPANY,
    TALUS_STMT_COUNT
};

typedef struct TalusInconsistency
{
    sqlite3_int64 company;
    int has_company;
    char* date;
    sqlite3_int64 key;
    int has_key;
    char* species;
    char* document;
    char* description;
} TalusInconsistency;

/* State of one database connection; owned by the statement-cache module, which SQLite
 * destroys when the connection closes. */
typedef struct TalusConnection
{
    sqlite3* db;
    sqlite3_stmt* cached[TALUS_STMT_COUNT];
    int in_use[TALUS_STMT_COUNT];
    int cache_enabled;
    int cache_reconnect;
    char* user;
    int has_company;
    sqlite3_int64 company;
    char* role;
    TalusInconsistency* pending;
    int pending_count;
    int pending_capacity;
} TalusConnection;

/* Statement cache (talus_erp_sqlite.c). A statement taken must be given back. */
sqlite3_stmt* talus_statement_take(TalusConnection* conn, enum TalusStatement id);
void talus_statement_give_back(TalusConnection* conn, enum TalusStatement id, sqlite3_stmt* stmt);

/* Reloads talus.empresas_permitidas for the connection's user. */
int talus_refresh_permitted_companies(TalusConnection* conn);

/* Normalises a date argument (ISO text, date-time text or Julian day number) to
 * "YYYY-MM-DD" in out[11]; returns 0 when the value is not a date. */
int talus_date_argument(sqlite3_value* value, char out[11]);

/* Registration of the SQL functions, one group per source file. */
int talus_register_functions(sqlite3* db, TalusConnection* conn);
int talus_register_message_functions(sqlite3* db);
int talus_register_accounting_functions(sqlite3* db, TalusConnection* conn);
int talus_register_money_functions(sqlite3* db);
int talus_register_text_functions(sqlite3* db);

void talus_clear_pending_inconsistencies(TalusConnection* conn);

#endif
