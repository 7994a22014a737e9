/* Money arithmetic that floating point cannot do exactly: the share of a payment that falls
 * on one cost allocation of its title. */
#include "talus_erp_p.h"

#include <math.h>
#include <stddef.h>

/* An amount of at most two decimals as whole cents; 0 when it does not fit. */
static int to_cents(sqlite3_value* value, sqlite3_int64* cents)
{
    double amount = sqlite3_value_double(value);
    if (!isfinite(amount) || fabs(amount) >= 9.0e15)
        return 0;
    *cents = llround(amount * 100.0);
    return 1;
}

/* rateio_custo(paid, allocation, title value, title key, company): paid × allocation / title
 * value, exact, rounded half away from zero to cents. A title without value cannot be shared
 * out, and dropping its payment would lose money silently: that is an error naming it. */
static void rateio_custo(sqlite3_context* context, int argc, sqlite3_value** argv)
{
    (void)argc;
    for (int i = 0; i < 3; ++i) {
        if (sqlite3_value_type(argv[i]) == SQLITE_NULL)
            return;
    }
    sqlite3_int64 paid, allocation, total;
    if (!to_cents(argv[0], &paid) || !to_cents(argv[1], &allocation) ||
        !to_cents(argv[2], &total)) {
        sqlite3_result_error(context, "rateio_custo: valor fora do limite", -1);
        return;
    }
    if (total == 0) {
        char* message = sqlite3_mprintf(
            "ORA-20002: O título a pagar %s da empresa %s tem valor zero e rateio de custo:"
            " o valor pago não pode ser rateado.",
            sqlite3_value_text(argv[3]) ? (const char*)sqlite3_value_text(argv[3]) : "",
            sqlite3_value_text(argv[4]) ? (const char*)sqlite3_value_text(argv[4]) : "");
        sqlite3_result_error(context, message, -1);
        sqlite3_free(message);
        return;
    }
    /* In cents: paid × allocation / total; |product| < 2^107, well inside 128 bits. */
    __int128 product = (__int128)paid * allocation;
    int negative = (product < 0) != (total < 0);
    __int128 numerator = product < 0 ? -product : product;
    __int128 divisor = total < 0 ? -(__int128)total : (__int128)total;
    __int128 cents = (2 * numerator + divisor) / (2 * divisor);
    double share = (double)cents / 100.0;
    sqlite3_result_double(context, negative ? -share : share);
}

int talus_register_money_functions(sqlite3* db)
{
    return sqlite3_create_function_v2(db, "rateio_custo", 5,
                                      SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS, NULL,
                                      rateio_custo, NULL, NULL, NULL);
}
