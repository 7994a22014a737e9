/* The ERP's functions and session packages as SQL functions: balances, index values,
 * company permission, current company, user and role, server clock, number helpers. */
#include "talus_erp_p.h"
#include "talus_number_text.h"
#include "talus_password_hash.h"

#include <ctype.h>
#include <math.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

static TalusConnection* connection_of(sqlite3_context* context)
{
    return sqlite3_user_data(context);
}

/* ---- dates ------------------------------------------------------------------------------- */

static void civil_from_julian_day(sqlite3_int64 day, int* year, int* month, int* dom)
{
    /* Fliegel and Van Flandern: Julian day number (noon based) to Gregorian date. */
    sqlite3_int64 l = day + 68569;
    sqlite3_int64 n = 4 * l / 146097;
    l = l - (146097 * n + 3) / 4;
    sqlite3_int64 i = 4000 * (l + 1) / 1461001;
    l = l - 1461 * i / 4 + 31;
    sqlite3_int64 j = 80 * l / 2447;
    *dom = (int)(l - 2447 * j / 80);
    l = j / 11;
    *month = (int)(j + 2 - 12 * l);
    *year = (int)(100 * (n - 49) + i + l);
}

/* Turns a date argument into ten characters of ISO text plus the terminator. Text is taken as a
   date with an optional time part, a number as a Julian day. Returns 0 without raising an error,
   also for NULL and blobs, so the caller picks the message. */
int talus_date_argument(sqlite3_value* value, char out[11])
{
    switch (sqlite3_value_type(value)) {
    case SQLITE_TEXT: {
        const char* text = (const char*)sqlite3_value_text(value);
        if (!text || strlen(text) < 10)
            return 0;
        for (int i = 0; i < 10; ++i) {
            /* Positions 4 and 7 hold the dashes of AAAA-MM-DD; the other eight must be digits. */
            int dash = i == 4 || i == 7;
            if (dash ? text[i] != '-' : !isdigit((unsigned char)text[i]))
                return 0;
        }
        /* The date must end here or be followed by a time, set off by a blank or 'T'.
           "2024-05-01T10:00" passes and gives "2024-05-01", while "2024-05-011" is refused. */
        if (text[10] != '\0' && text[10] != ' ' && text[10] != 'T')
            return 0;
        memcpy(out, text, 10);
        out[10] = '\0';
        return 1;
    }
    case SQLITE_INTEGER:
    case SQLITE_FLOAT: {
        double julian = sqlite3_value_double(value);
        /* The upper limit is noon of 9999-12-31, so the year stays within four digits and the text
           fits the buffer. */
        if (julian < 0 || julian > 5373484.0)
            return 0;
        int year, month, dom;
        /* Julian days change at noon, while civil dates change at midnight. Adding 0.5 before the
           floor corrects this: 2451544.5 is midnight of 2000-01-01 and becomes day number 2451545,
           the one whose noon falls on that date. */
        civil_from_julian_day((sqlite3_int64)floor(julian + 0.5), &year, &month, &dom);
        sqlite3_snprintf(11, out, "%04d-%02d-%02d", year, month, dom);
        return 1;
    }
    default:
        return 0;
    }
}

/* Returns 1 with out set, 0 for a NULL argument (result NULL); raises for a bad date. */
static int date_or_error(sqlite3_context* context, sqlite3_value* value, const char* function,
                         char out[11])
{
    /* Returning 0 covers two cases, a NULL argument and a raised error. Callers can simply return
       on both, because a function that sets no result yields NULL. */
    if (sqlite3_value_type(value) == SQLITE_NULL)
        return 0;
    if (talus_date_argument(value, out))
        return 1;
    char* message = sqlite3_mprintf("ORA-01858: %s: data inválida", function);
    sqlite3_result_error(context, message, -1);
    sqlite3_free(message);
    return 0;
}

/* sqlite3_errmsg describes the latest failed call on the connection, so this must run before
   another SQLite call on it, such as resetting the statement, can replace the text. */
static void result_statement_error(sqlite3_context* context, TalusConnection* conn)
{
    sqlite3_result_error(context, sqlite3_errmsg(conn->db), -1);
}

/* ---- balances and indexes ------------------------------------------------------------------ */

/* saldo_anterior(account, day): the account's balance before that day, that is the closing
 * balance of the last day before it on which the account moved, else its opening balance. */
static void saldo_anterior(sqlite3_context* context, int argc, sqlite3_value** argv)
{
    (void)argc;
    TalusConnection* conn = connection_of(context);
    char day[11];
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL ||
        !date_or_error(context, argv[1], "saldo_anterior", day))
        return;
    /* The statement comes from the connection and must be given back on each path after a
       successful take, including the error paths. */
    sqlite3_stmt* stmt = talus_statement_take(conn, TALUS_STMT_DAILY_BALANCE);
    if (!stmt) {
        result_statement_error(context, conn);
        return;
    }
    sqlite3_bind_value(stmt, 1, argv[0]);
    sqlite3_bind_text(stmt, 2, day, 10, SQLITE_STATIC);
    int rc = sqlite3_step(stmt);
    /* sqlite3_result_value copies the value, so the result stays valid after the statement is
       given back below. */
    if (rc == SQLITE_ROW)
        sqlite3_result_value(context, sqlite3_column_value(stmt, 0));
    else if (rc != SQLITE_DONE)
        result_statement_error(context, conn);
    talus_statement_give_back(conn, TALUS_STMT_DAILY_BALANCE, stmt);
    /* SQLITE_DONE means that no daily balance was found, and only then is the opening balance
       looked up. A row has already set the result, and an error must not be covered by a second
       query. */
    if (rc != SQLITE_DONE)
        return;

    stmt = talus_statement_take(conn, TALUS_STMT_OPENING_BALANCE);
    if (!stmt) {
        result_statement_error(context, conn);
        return;
    }
    sqlite3_bind_value(stmt, 1, argv[0]);
    rc = sqlite3_step(stmt);
    /* With no opening balance either, no result is set and the function yields NULL. */
    if (rc == SQLITE_ROW)
        sqlite3_result_value(context, sqlite3_column_value(stmt, 0));
    else if (rc != SQLITE_DONE)
        result_statement_error(context, conn);
    talus_statement_give_back(conn, TALUS_STMT_OPENING_BALANCE, stmt);
}

/* valor_indice(index, day): the last quotation at or before the day; index 1 is the national
 * currency and always worth 1. */
static void valor_indice(sqlite3_context* context, int argc, sqlite3_value** argv)
{
    (void)argc;
    TalusConnection* conn = connection_of(context);
    char day[11];
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL ||
        !date_or_error(context, argv[1], "valor_indice", day))
        return;
    /* The numeric type also recognizes the text '1' as an integer. The test stands after the date
       check, so index 1 with a NULL day still gives NULL and with a bad day still raises an error. */
    if (sqlite3_value_numeric_type(argv[0]) == SQLITE_INTEGER &&
        sqlite3_value_int64(argv[0]) == 1) {
        sqlite3_result_double(context, 1.0);
        return;
    }
    sqlite3_stmt* stmt = talus_statement_take(conn, TALUS_STMT_INDEX_VALUE);
    if (!stmt) {
        result_statement_error(context, conn);
        return;
    }
    sqlite3_bind_value(stmt, 1, argv[0]);
    sqlite3_bind_text(stmt, 2, day, 10, SQLITE_STATIC);
    int rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW)
        sqlite3_result_value(context, sqlite3_column_value(stmt, 0));
    else if (rc != SQLITE_DONE)
        result_statement_error(context, conn);
    talus_statement_give_back(conn, TALUS_STMT_INDEX_VALUE, stmt);
}

/* permissao_empresa(company): 1 when the connected user may see the company, else 0. */
static void permissao_empresa(sqlite3_context* context, int argc, sqlite3_value** argv)
{
    (void)argc;
    TalusConnection* conn = connection_of(context);
    /* A NULL company answers 0 instead of NULL, so a condition built on this function, even a
       negated one, gets a definite answer. */
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_int(context, 0);
        return;
    }
    sqlite3_stmt* stmt = talus_statement_take(conn, TALUS_STMT_PERMITTED_COMPANY);
    if (!stmt) {
        result_statement_error(context, conn);
        return;
    }
    sqlite3_bind_value(stmt, 1, argv[0]);
    int rc = sqlite3_step(stmt);
    /* The existence of a row is the answer: SQLITE_ROW gives 1 and SQLITE_DONE gives 0. Other
       codes are real errors and must not be reported as a missing permission. */
    if (rc == SQLITE_ROW || rc == SQLITE_DONE)
        sqlite3_result_int(context, rc == SQLITE_ROW);
    else
        result_statement_error(context, conn);
    talus_statement_give_back(conn, TALUS_STMT_PERMITTED_COMPANY, stmt);
}

/* ---- numbers ----------------------------------------------------------------------------- */

/* Parses an Oracle-style number text (blanks around it allowed). Returns SQLITE_INTEGER or
 * SQLITE_FLOAT with the value set, or 0 when the text is not a number. */
static int parse_number(const char* text, sqlite3_int64* integer, double* real)
{
    while (*text == ' ' || *text == '\t')
        ++text;
    const char* start = text;
    const char* p = text;
    if (*p == '+' || *p == '-')
        ++p;
    /* Digits on both sides of the point are counted together, so "5." and ".5" are accepted and
       "." or "-" alone is not. A point or an exponent makes the number a float, even for "5.0". */
    int digits = 0, is_integer = 1;
    while (isdigit((unsigned char)*p)) {
        ++p;
        ++digits;
    }
    if (*p == '.') {
        is_integer = 0;
        ++p;
        while (isdigit((unsigned char)*p)) {
            ++p;
            ++digits;
        }
    }
    if (digits == 0)
        return 0;
    if (*p == 'e' || *p == 'E') {
        is_integer = 0;
        ++p;
        if (*p == '+' || *p == '-')
            ++p;
        /* An exponent mark needs at least one digit after it: "1e5" passes, "1e" and "1e+" do not. */
        if (!isdigit((unsigned char)*p))
            return 0;
        while (isdigit((unsigned char)*p))
            ++p;
    }
    const char* end = p;
    while (*p == ' ' || *p == '\t')
        ++p;
    /* Anything left after the trailing blanks rejects the whole text, so "12 kg" is not read as
       12. */
    if (*p != '\0')
        return 0;
    const size_t length = (size_t)(end - start);
    /* Eighteen digits fit a 64-bit integer whatever they are, since its limit is about 9.22e18.
       Longer integers become doubles and may lose their last digits. Leading zeros count as digits
       too. */
    if (is_integer && digits <= 18) {
        long long value = 0;
        if (!talus_text_to_int64(start, length, &value))
            return 0;
        *integer = value;
        return SQLITE_INTEGER;
    }
    return talus_text_to_double(start, length, real) ? SQLITE_FLOAT : 0;
}

/* The ORA-01722 code is one of the markers mensagem_erro looks for, so changing this text can
   change the sentence the user reads. */
static void raise_invalid_number(sqlite3_context* context)
{
    sqlite3_result_error(context, "ORA-01722: invalid number", -1);
}

/* to_number(x): the server's conversion; text that is not a number is an error, as a
 * statement comparing a number column with such a text fails on the server. */
static void to_number(sqlite3_context* context, int argc, sqlite3_value** argv)
{
    (void)argc;
    switch (sqlite3_value_type(argv[0])) {
    case SQLITE_NULL:
        return;
    case SQLITE_INTEGER:
    case SQLITE_FLOAT:
        sqlite3_result_value(context, argv[0]);
        return;
    case SQLITE_TEXT: {
        const char* text = (const char*)sqlite3_value_text(argv[0]);
        sqlite3_int64 integer = 0;
        double real = 0;
        const char* p = text;
        while (*p == ' ' || *p == '\t')
            ++p;
        /* Text of blanks alone sets no result and so gives NULL, while parse_number would reject
           it as having no digits. */
        if (*p == '\0')
            return; /* the server's empty string is NULL */
        switch (parse_number(text, &integer, &real)) {
        case SQLITE_INTEGER:
            sqlite3_result_int64(context, integer);
            return;
        case SQLITE_FLOAT:
            sqlite3_result_double(context, real);
            return;
        default:
            raise_invalid_number(context);
            return;
        }
    }
    default:
        /* Blobs end here, as they have no number form. */
        raise_invalid_number(context);
    }
}

/* to_char_num(n, format): the server's to_char for integer formats of '0' and '9' digits:
 * one sign position, then the digits; '#' all over when the number does not fit. */
static void to_char_num(sqlite3_context* context, int argc, sqlite3_value** argv)
{
    (void)argc;
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        return;
    const char* format = (const char*)sqlite3_value_text(argv[1]);
    size_t width = format ? strlen(format) : 0;
    /* The format must consist of '0' and '9' alone, up to 30 of them. With the sign position and
       the terminator the output needs at most 32 bytes of out. */
    if (width == 0 || width > 30 || strspn(format, "09") != width) {
        sqlite3_result_error(context, "ORA-01481: invalid number format model", -1);
        return;
    }
    double number = sqlite3_value_double(argv[0]);
    /* The magnitude is rounded to a whole number with halves going away from zero, and the sign is
       put back later. So 2.5 gives 3 and -2.5 gives -3. */
    double rounded = round(fabs(number));
    /* The limit keeps the cast to long long in range and the text at no more than 18 digits. */
    if (rounded >= 1e18) {
        sqlite3_result_error(context, "ORA-01481: invalid number format model", -1);
        return;
    }
    char digits[32];
    sqlite3_snprintf(sizeof digits, digits, "%lld", (long long)rounded);
    size_t first_zero = strcspn(format, "0");
    size_t shown = strlen(digits);
    /* The count of digits that must appear, from the first '0' of the format to its end. "9909"
       has its first '0' at position 2, so forced is 4 - 2 = 2 and the number 5 shows as "05". A
       format without '0' still forces one digit, so zero prints as "0". */
    size_t forced = width - (first_zero < width ? first_zero : width - 1);
    char out[64];
    if (shown > width) {
        /* The row of '#' includes the sign position, so the text has width + 1 characters in both
           branches. */
        memset(out, '#', width + 1);
        out[width + 1] = '\0';
    } else {
        size_t length = shown > forced ? shown : forced;
        size_t blanks = width - length;
        memset(out, ' ', blanks);
        /* The sign stands directly before the first digit, after the padding: -42 with "9999"
           gives two blanks and "-42". A number that rounds to zero, such as -0.3, gets no minus. */
        out[blanks] = number < 0 && rounded != 0 ? '-' : ' ';
        memset(out + blanks + 1, '0', length - shown);
        /* The copy takes shown + 1 bytes to bring the terminator along. For 7 with "000", one
           blank and two zeros are already in place and the digit follows, giving " 007". */
        memcpy(out + blanks + 1 + length - shown, digits, shown + 1);
    }
    sqlite3_result_text(context, out, -1, SQLITE_TRANSIENT);
}

/* sum_money(x): sum of amounts in whole cents, exact to the cent (aggregate and window). */
typedef struct MoneySum
{
    /* Whole cents make adding and removing exact, so a moving window gathers no drift: three times
       0.10 is 30 cents and comes out as 0.3. */
    sqlite3_int64 cents;
    /* The count of non-NULL amounts, which separates a sum of zero from a sum over nothing. */
    sqlite3_int64 count;
} MoneySum;

static void money_step(sqlite3_context* context, int argc, sqlite3_value** argv)
{
    (void)argc;
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        return;
    /* SQLite returns the same block for all calls of one aggregate, zeroed on first use, so no
       setup step is needed. On lack of memory it returns NULL and flags the error itself. */
    MoneySum* sum = sqlite3_aggregate_context(context, sizeof *sum);
    if (!sum)
        return;
    sum->cents += llround(sqlite3_value_double(argv[0]) * 100.0);
    sum->count++;
}

/* Called when a row leaves the window frame. NULL handling and rounding must mirror money_step
   exactly, otherwise the running total and the count would drift from the rows still in the frame. */
static void money_inverse(sqlite3_context* context, int argc, sqlite3_value** argv)
{
    (void)argc;
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        return;
    MoneySum* sum = sqlite3_aggregate_context(context, sizeof *sum);
    if (!sum)
        return;
    sum->cents -= llround(sqlite3_value_double(argv[0]) * 100.0);
    sum->count--;
}

/* Serves as both the final step and the current value of a window, so it must leave the sum
   unchanged. The size of 0 asks for the existing block without creating one. With no amounts
   counted, the result is NULL, as with SQL's own sum. */
static void money_value(sqlite3_context* context)
{
    MoneySum* sum = sqlite3_aggregate_context(context, 0);
    if (sum && sum->count > 0)
        sqlite3_result_double(context, (double)sum->cents / 100.0);
}

/* ---- session package, user, role, clock ----------------------------------------------------- */

static void set_empresa(sqlite3_context* context, int argc, sqlite3_value** argv)
{
    (void)argc;
    TalusConnection* conn = connection_of(context);
    sqlite3_int64 company = 0;
    double real = 0;
    switch (sqlite3_value_type(argv[0])) {
    case SQLITE_NULL:
        /* NULL leaves the session without a company, and get_empresa then returns NULL. The old
           number stays in conn->company but is not read while the flag is 0. */
        conn->has_company = 0;
        return;
    case SQLITE_INTEGER:
        company = sqlite3_value_int64(argv[0]);
        break;
    case SQLITE_FLOAT:
        company = (sqlite3_int64)sqlite3_value_double(argv[0]);
        break;
    default: {
        int kind = parse_number((const char*)sqlite3_value_text(argv[0]), &company, &real);
        if (kind == SQLITE_FLOAT)
            company = (sqlite3_int64)real;
        else if (kind != SQLITE_INTEGER) {
            raise_invalid_number(context);
            return;
        }
    }
    }
    conn->company = company;
    conn->has_company = 1;
}

static void get_empresa(sqlite3_context* context, int argc, sqlite3_value** argv)
{
    (void)argc;
    (void)argv;
    TalusConnection* conn = connection_of(context);
    if (conn->has_company)
        sqlite3_result_int64(context, conn->company);
}

static void set_nls_parameters(sqlite3_context* context, int argc, sqlite3_value** argv)
{
    /* Dates and numbers already travel as ISO text and plain numbers. */
    (void)argc;
    (void)argv;
    sqlite3_result_null(context);
}

static void talus_user(sqlite3_context* context, int argc, sqlite3_value** argv)
{
    (void)argc;
    (void)argv;
    /* The name is copied because a later talus_set_user frees the string that conn->user points to
       now. */
    sqlite3_result_text(context, connection_of(context)->user, -1, SQLITE_TRANSIENT);
}

/* Returns a new string that the caller must release with sqlite3_free, or NULL when memory runs
   out. The loop condition covers that case. */
static char* upper_copy(const char* text)
{
    char* copy = sqlite3_mprintf("%s", text);
    for (char* p = copy; p && *p; ++p)
        *p = (char)toupper((unsigned char)*p);
    return copy;
}

static void talus_set_user(sqlite3_context* context, int argc, sqlite3_value** argv)
{
    (void)argc;
    TalusConnection* conn = connection_of(context);
    const char* name = (const char*)sqlite3_value_text(argv[0]);
    if (!name || !*name) {
        sqlite3_result_error(context, "talus_set_user: nome de usuário vazio", -1);
        return;
    }
    char* user = upper_copy(name);
    if (!user) {
        sqlite3_result_error_nomem(context);
        return;
    }
    /* The old name is freed only once the new copy exists, so an empty name or a lack of memory
       leaves the current user untouched. */
    sqlite3_free(conn->user);
    conn->user = user;
    /* The permitted companies belong to the user, so they are refreshed after conn->user has its
       new value. */
    if (talus_refresh_permitted_companies(conn) != SQLITE_OK)
        result_statement_error(context, conn);
}

/* Checks the password against the role's salted hash (talus_password_hash.h). */
static int role_password_matches(TalusConnection* conn, const char* role, const char* password)
{
    sqlite3_stmt* stmt = NULL;
    int matches = 0;
    if (sqlite3_prepare_v2(conn->db,
                           "SELECT algoritmo, iteracoes, sal, hash_senha FROM main.papel_banco"
                           " WHERE nome_papel = ?1",
                           -1, &stmt, NULL) != SQLITE_OK)
        return 0; /* no role table: no role can be enabled */
    sqlite3_bind_text(stmt, 1, role, -1, SQLITE_STATIC);
    if (sqlite3_step(stmt) == SQLITE_ROW) {
        const char* algorithm = (const char*)sqlite3_column_text(stmt, 0);
        sqlite3_int64 iterations = sqlite3_column_int64(stmt, 1);
        const char* salt_hex = (const char*)sqlite3_column_text(stmt, 2);
        const char* hash_hex = (const char*)sqlite3_column_text(stmt, 3);
        unsigned char salt[64], stored[TALUS_PASSWORD_HASH_BYTES], computed[32];
        /* -1 stands for a missing column and fails the size tests below, just as a wrong length
           does. */
        int salt_size = salt_hex ? talus_hex_decode(salt_hex, salt, sizeof salt) : -1;
        int hash_size = hash_hex ? talus_hex_decode(hash_hex, stored, sizeof stored) : -1;
        /* A stored row counts only if its algorithm name matches, its salt is not empty and its
           hash has the full length. The iteration limit bounds the time one call can take and also
           keeps the cast to unsigned in range. In any other case matches stays 0. */
        if (algorithm && strcmp(algorithm, TALUS_PASSWORD_HASH_ALGORITHM) == 0 && iterations > 0 &&
            iterations <= 10000000 && salt_size > 0 && hash_size == (int)sizeof stored) {
            talus_pbkdf2_sha256(password, strlen(password), salt, (size_t)salt_size,
                                (unsigned)iterations, computed);
            /* The comparison takes the same time wherever the first difference lies, so its
               duration does not tell how much of the hash agreed. */
            matches = talus_constant_time_equal(computed, stored, sizeof stored);
        }
    }
    /* The column texts belong to the statement, so it is finalized only after the last use of
       algorithm, salt and hash. */
    sqlite3_finalize(stmt);
    return matches;
}

/* talus_set_role(role, password): the demo's SET ROLE ... IDENTIFIED BY. */
static void talus_set_role(sqlite3_context* context, int argc, sqlite3_value** argv)
{
    (void)argc;
    TalusConnection* conn = connection_of(context);
    const char* name = (const char*)sqlite3_value_text(argv[0]);
    const char* password = (const char*)sqlite3_value_text(argv[1]);
    char* role = upper_copy(name ? name : "");
    if (!role) {
        sqlite3_result_error_nomem(context);
        return;
    }
    /* A missing password, an empty role name, an unknown role and a wrong password all give the
       same error, so the caller cannot tell which one it was. The current role remains active. */
    if (!password || !*role || !role_password_matches(conn, role, password)) {
        char* message =
            sqlite3_mprintf("ORA-01979: missing or invalid password for role '%.64s'", role);
        sqlite3_result_error(context, message, -1);
        sqlite3_free(message);
        sqlite3_free(role);
        return;
    }
    sqlite3_free(conn->role);
    /* conn takes over the upper-cased copy, so it is not freed here as it is on the error path. */
    conn->role = role;
}

static int valid_date_time(const char* text)
{
    static const char pattern[] = "dddd-dd-dd dd:dd:dd";
    /* Equal length comes first, so that the loop can index text by positions of the pattern
       without running past its end. */
    if (strlen(text) != sizeof pattern - 1)
        return 0;
    for (size_t i = 0; pattern[i]; ++i) {
        /* A 'd' in the pattern stands for any digit; the other characters must match themselves. */
        if (pattern[i] == 'd' ? !isdigit((unsigned char)text[i]) : text[i] != pattern[i])
            return 0;
    }
    return 1;
}

/* now_local(): the server's local date and time; TALUS_FAKE_SERVER_TIME sets it for tests. */
static void now_local(sqlite3_context* context, int argc, sqlite3_value** argv)
{
    (void)argc;
    (void)argv;
    const char* fake = getenv("TALUS_FAKE_SERVER_TIME");
    if (fake && *fake) {
        if (!valid_date_time(fake)) {
            sqlite3_result_error(context,
                                 "TALUS_FAKE_SERVER_TIME inválido: use AAAA-MM-DD HH:MM:SS", -1);
            return;
        }
        sqlite3_result_text(context, fake, -1, SQLITE_TRANSIENT);
        return;
    }
    time_t now = time(NULL);
    struct tm local;
    char text[32];
    /* strftime returns 0 when the text does not fit. Date and time take 19 characters here, well
       within the buffer. */
    if (!localtime_r(&now, &local) || !strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local)) {
        sqlite3_result_error(context, "now_local: relógio indisponível", -1);
        return;
    }
    sqlite3_result_text(context, text, -1, SQLITE_TRANSIENT);
}

typedef struct FunctionDef
{
    const char* name;
    int arguments;
    int flags;
    void (*function)(sqlite3_context*, int, sqlite3_value**);
} FunctionDef;

int talus_register_functions(sqlite3* db, TalusConnection* conn)
{
    /* These results depend on tables, the session or the clock, so they are not marked
       deterministic and SQLite must not reuse an earlier value for equal arguments. */
    const int reads = SQLITE_UTF8;
    /* These depend on their arguments alone. DETERMINISTIC lets SQLite evaluate constant calls
       once and allows use in indexes; INNOCUOUS allows use in views and triggers even when the
       schema is not trusted. */
    const int pure = SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS;
    /* These change the session, so DIRECTONLY restricts them to top-level SQL and a view or
       trigger cannot call them. */
    const int acts = SQLITE_UTF8 | SQLITE_DIRECTONLY;
    const FunctionDef table[] = {
        {"saldo_anterior", 2, reads, saldo_anterior},
        {"valor_indice", 2, reads, valor_indice},
        {"permissao_empresa", 1, reads, permissao_empresa},
        {"pkg_talus_set_empresa", 1, acts, set_empresa},
        {"pkg_talus_get_empresa", 0, reads, get_empresa},
        {"set_nls_parameters", 0, acts, set_nls_parameters},
        {"talus_user", 0, reads, talus_user},
        {"talus_set_user", 1, acts, talus_set_user},
        {"talus_set_role", 2, acts, talus_set_role},
        {"now_local", 0, reads, now_local},
        {"to_number", 1, pure, to_number},
        {"to_char_num", 2, pure, to_char_num},
    };
    /* The first failure stops the loop and returns its code; functions registered before it stay
       registered. conn is passed without a destructor and must outlive them. */
    for (size_t i = 0; i < sizeof table / sizeof *table; ++i) {
        int rc = sqlite3_create_function_v2(db, table[i].name, table[i].arguments, table[i].flags,
                                            conn, table[i].function, NULL, NULL, NULL);
        if (rc != SQLITE_OK)
            return rc;
    }
    /* money_value is given twice, as final step and as window value. The user data is NULL because
       the sum needs nothing from the connection. */
    return sqlite3_create_window_function(db, "sum_money", 1, pure, NULL, money_step, money_value,
                                          money_value, money_inverse, NULL);
}
