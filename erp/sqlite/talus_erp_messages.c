/* mensagem_erro(text): the ERP's error message function. Turns a raw database message into
 * the text shown to the user: driver and database prefixes and server stack lines go, a few
 * well-known errors become a plain Portuguese sentence, anything else is kept. */
#include "talus_erp_p.h"

#include <ctype.h>
#include <string.h>
#include <strings.h>

/* Returns the first position of needle in text, ignoring case, or NULL. strncasecmp stops at the
   end of the text, so trying positions near the end does not read beyond it. */
static const char* find_ci(const char* text, const char* needle)
{
    size_t length = strlen(needle);
    for (const char* p = text; *p; ++p) {
        if (strncasecmp(p, needle, length) == 0)
            return p;
    }
    return NULL;
}

static int starts_with_ci(const char* text, const char* prefix)
{
    return strncasecmp(text, prefix, strlen(prefix)) == 0;
}

static const char* skip_blanks(const char* p)
{
    while (*p == ' ' || *p == '\t')
        ++p;
    return p;
}

/* Length of an "ORA-nnnnn:" prefix at p, or 0. */
static size_t oracle_prefix(const char* p)
{
    if (strncmp(p, "ORA-", 4) != 0)
        return 0;
    /* The loop leaves at the first character that is not a digit, which includes the terminator,
       so a short text such as "ORA-12" is not read past its end. */
    for (int i = 4; i < 9; ++i) {
        if (!isdigit((unsigned char)p[i]))
            return 0;
    }
    return p[9] == ':' ? 10 : 0;
}

static const char* const driver_prefixes[] = {
    "Runtime error:", "Parse error:", "SQL error:", "SQLite error:", "sqlite3:",
    "QSQLITE:",       "QPSQL:",       "ERROR:",     "Error:",        "FATAL:",
};

/* Driver texts that Qt appends after the database's own message. */
static const char* const driver_suffixes[] = {
    "Unable to fetch row",    "Unable to execute statement", "Unable to execute query",
    "Unable to create query", "Unable to prepare statement",
};

/* Removes prefixes until a pass finds none, because each layer may add its own. "Runtime error:
   ORA-01722: invalid number" loses the driver prefix, then the code, and "invalid number" remains.
   The result points into the argument and is valid only as long as that text. */
static const char* strip_prefixes(const char* p)
{
    for (int again = 1; again;) {
        again = 0;
        p = skip_blanks(p);
        size_t oracle = oracle_prefix(p);
        if (oracle) {
            p += oracle;
            again = 1;
            continue;
        }
        if (strncmp(p, "SQLITE_", 7) == 0) {
            const char* q = p + 7;
            while (isupper((unsigned char)*q) || *q == '_')
                ++q;
            /* A name such as "SQLITE_CONSTRAINT" is dropped only when a colon follows it;
               otherwise the word belongs to the message and stays. */
            if (*q == ':') {
                p = q + 1;
                again = 1;
                continue;
            }
        }
        for (size_t i = 0; i < sizeof driver_prefixes / sizeof *driver_prefixes; ++i) {
            if (starts_with_ci(p, driver_prefixes[i])) {
                p += strlen(driver_prefixes[i]);
                again = 1;
                break;
            }
        }
    }
    return p;
}

/* Server stack lines ("ORA-06512: at line 1") say where, not what. */
static int is_stack_line(const char* line)
{
    line = skip_blanks(line);
    return strncmp(line, "ORA-06512:", 10) == 0 || strncmp(line, "ORA-06510:", 10) == 0;
}

/* Appends the message lines without prefixes, stack lines and driver suffixes. */
static void append_cleaned(sqlite3_str* out, const char* raw)
{
    int first = 1;
    const char* line = raw;
    while (*line) {
        /* Works on one line at a time, as prefixes and suffixes can occur on each of them. The
           copy gives the line its own terminator, which the string functions used below need. */
        size_t length = strcspn(line, "\r\n");
        char* copy = sqlite3_mprintf("%.*s", (int)length, line);
        /* The stack line test must come before strip_prefixes, which would remove the very code
           that identifies the line. */
        if (copy && !is_stack_line(copy)) {
            const char* text = strip_prefixes(copy);
            size_t n = strlen(text);
            for (size_t i = 0; i < sizeof driver_suffixes / sizeof *driver_suffixes; ++i) {
                size_t s = strlen(driver_suffixes[i]);
                /* At most one suffix is cut, and only at the very end. "x failed Unable to fetch
                   row" becomes "x failed " and the blank loop below trims the rest. */
                if (n >= s && strcmp(text + n - s, driver_suffixes[i]) == 0) {
                    n -= s;
                    break;
                }
            }
            while (n > 0 && (text[n - 1] == ' ' || text[n - 1] == '\t'))
                --n;
            /* Lines left empty are dropped along with their line break. The break is written
               before a line, not after it, so the result does not end with one. */
            if (n > 0) {
                if (!first)
                    sqlite3_str_appendchar(out, 1, '\n');
                sqlite3_str_append(out, text, (int)n);
                first = 0;
            }
        }
        sqlite3_free(copy);
        line += length;
        /* Takes a CR LF pair or several breaks in a row as one, so blank lines disappear. */
        while (*line == '\r' || *line == '\n')
            ++line;
    }
}

/* The column named by a NOT NULL error of SQLite, the server or PostgreSQL, upper-cased. */
static char* null_column(const char* raw)
{
    const char* start = NULL;
    size_t length = 0;
    const char* p;
    if ((p = find_ci(raw, "NOT NULL constraint failed:")) != NULL) {
        p = skip_blanks(p + strlen("NOT NULL constraint failed:"));
        length = strcspn(p, " \t\r\n");
        const char* dot = memchr(p, '.', length);
        /* Keeps the part after the last dot: "cliente.nome" gives "nome". The length shrinks with
           each step, so dots in the text after the name are not considered. */
        while (dot) {
            length -= (size_t)(dot + 1 - p);
            p = dot + 1;
            dot = memchr(p, '.', length);
        }
        start = p;
    } else if ((p = find_ci(raw, "cannot insert NULL into")) != NULL) {
        const char* close = strchr(p, ')');
        const char* last = NULL;
        for (const char* q = p; *q && (!close || q < close); ++q) {
            /* Finds the last opening quote before the closing parenthesis. A quote followed by '.'
               or ')' closes a name and is skipped, so ("ERP"."CLIENTE"."NOME") leaves last at
               NOME. */
            if (*q == '"' && q[1] && q[1] != '.' && q[1] != ')')
                last = q + 1;
        }
        if (last) {
            start = last;
            length = strcspn(last, "\"");
        }
    } else if ((p = find_ci(raw, "null value in column \"")) != NULL) {
        start = p + strlen("null value in column \"");
        length = strcspn(start, "\"");
    }
    if (!start || length == 0)
        return NULL;
    char* column = sqlite3_mprintf("%.*s", (int)length, start);
    for (char* c = column; c && *c; ++c)
        *c = (char)toupper((unsigned char)*c);
    return column;
}

typedef struct KnownError
{
    /* Any one marker is enough. Unused places are NULL and end the search early; a row with all
       four in use ends by the count instead. */
    const char* markers[4];
    const char* sentence;
} KnownError;

/* The rows are tried in order and the first match wins. The text for foreign keys names both
   possible causes because SQLite's message does not say whether the parent is missing or a child
   still exists. */
static const KnownError known_errors[] = {
    {{"ORA-00001", "UNIQUE constraint failed", "duplicate key value", NULL},
     "Registro já cadastrado: não é permitido repetir o valor de um campo único."},
    {{"ORA-02292", "child record found", NULL, NULL},
     "O registro não pode ser excluído porque há outros registros que dependem dele."},
    {{"ORA-02291", "parent key not found", "FOREIGN KEY constraint failed",
      "violates foreign key constraint"},
     "Operação não permitida: o registro relacionado não existe ou ainda é usado por outros "
     "registros."},
    {{"ORA-01722", "invalid number", "invalid input syntax for type", NULL},
     "Número inválido: verifique os valores numéricos informados."},
    {{"ORA-02290", "CHECK constraint failed", "violates check constraint", NULL},
     "Valor não permitido para um dos campos do registro."},
    {{"ORA-01979", NULL, NULL, NULL}, "Senha inválida ou ausente para o papel do banco de dados."},
    {{"ORA-00054", "database is locked", "database table is locked", NULL},
     "O registro está bloqueado por outro usuário. Tente novamente em instantes."},
};

static void mensagem_erro(sqlite3_context* context, int argc, sqlite3_value** argv)
{
    (void)argc;
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        return;
    const char* raw = (const char*)sqlite3_value_text(argv[0]);
    if (!raw) {
        sqlite3_result_error_nomem(context);
        return;
    }
    sqlite3_str* out = sqlite3_str_new(sqlite3_context_db_handle(context));
    int known = 0;
    /* Checked before the table because this sentence includes the column name. The search runs on
       the raw text, since cleaning would remove the ORA codes that serve as markers. */
    if (find_ci(raw, "ORA-01400") || find_ci(raw, "NOT NULL constraint failed") ||
        find_ci(raw, "violates not-null constraint")) {
        char* column = null_column(raw);
        if (column)
            sqlite3_str_appendf(out, "Campo obrigatório não informado: %s.", column);
        else
            sqlite3_str_appendall(out, "Campo obrigatório não informado.");
        sqlite3_free(column);
        known = 1;
    }
    for (size_t i = 0; !known && i < sizeof known_errors / sizeof *known_errors; ++i) {
        for (int m = 0; m < 4 && known_errors[i].markers[m]; ++m) {
            if (find_ci(raw, known_errors[i].markers[m])) {
                sqlite3_str_appendall(out, known_errors[i].sentence);
                known = 1;
                break;
            }
        }
    }
    /* An unlisted error such as "ORA-20001: CTB_ONLINE - ..." loses its code here but keeps the
       rest of its text. */
    if (!known)
        append_cleaned(out, raw);
    /* The string builder remembers a failed append and ignores later ones, so one check at the end
       covers them all. */
    if (sqlite3_str_errcode(out) != SQLITE_OK) {
        sqlite3_free(sqlite3_str_finish(out));
        sqlite3_result_error_nomem(context);
        return;
    }
    /* The length must be read first, because sqlite3_str_finish destroys the builder. */
    int length = sqlite3_str_length(out);
    char* text = sqlite3_str_finish(out);
    /* The finished text is NULL when nothing was appended, for example when the message had only
       stack lines; the result is then an empty string. Otherwise SQLite takes over the buffer and
       releases it with sqlite3_free. */
    sqlite3_result_text(context, text ? text : "", length, text ? sqlite3_free : SQLITE_STATIC);
}

int talus_register_message_functions(sqlite3* db)
{
    /* The result depends on the argument alone, so no connection is passed and the function can be
       marked deterministic. */
    return sqlite3_create_function_v2(db, "mensagem_erro", 1,
                                      SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS, NULL,
                                      mensagem_erro, NULL, NULL, NULL);
}
