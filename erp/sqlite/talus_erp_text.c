/* Letter case as the server knows it: upper() and lower() that fold accented letters, and a
 * LIKE that tells capitals from small letters, with the backslash as its escape character
 * unless an ESCAPE clause names another. SQLite's own fold ASCII only, and its LIKE ignores
 * the case of ASCII letters. */
#include "talus_erp_p.h"

#include <string.h>

typedef unsigned int CodePoint;

/* ---- UTF-8 ------------------------------------------------------------------------------- */

/* Reads one code point at *p (not past end) and advances; malformed bytes read as themselves. */
static CodePoint read_utf8(const unsigned char** p, const unsigned char* end)
{
    const unsigned char* s = *p;
    CodePoint c = *s++;
    int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
    if (extra == 0 || s + extra > end) {
        *p = s;
        return c;
    }
    CodePoint value = c & (0x3F >> extra);
    for (int i = 0; i < extra; ++i) {
        if ((s[i] & 0xC0) != 0x80) {
            *p = s;
            return c;
        }
        value = (value << 6) | (s[i] & 0x3F);
    }
    *p = s + extra;
    return value;
}

static int write_utf8(CodePoint c, unsigned char* out)
{
    if (c < 0x80) {
        out[0] = (unsigned char)c;
        return 1;
    }
    if (c < 0x800) {
        out[0] = (unsigned char)(0xC0 | (c >> 6));
        out[1] = (unsigned char)(0x80 | (c & 0x3F));
        return 2;
    }
    if (c < 0x10000) {
        out[0] = (unsigned char)(0xE0 | (c >> 12));
        out[1] = (unsigned char)(0x80 | ((c >> 6) & 0x3F));
        out[2] = (unsigned char)(0x80 | (c & 0x3F));
        return 3;
    }
    out[0] = (unsigned char)(0xF0 | (c >> 18));
    out[1] = (unsigned char)(0x80 | ((c >> 12) & 0x3F));
    out[2] = (unsigned char)(0x80 | ((c >> 6) & 0x3F));
    out[3] = (unsigned char)(0x80 | (c & 0x3F));
    return 4;
}

/* ---- case mapping: Latin-1, Latin Extended-A, Greek and Cyrillic --------------------------- */

static CodePoint to_upper(CodePoint c)
{
    if (c >= 'a' && c <= 'z')
        return c - 0x20;
    if (c < 0xB5)
        return c;
    if (c == 0xB5)
        return 0x39C; /* micro sign: capital mu */
    if ((c >= 0xE0 && c <= 0xFE && c != 0xF7))
        return c - 0x20;
    if (c == 0xFF)
        return 0x178;
    if (c >= 0x100 && c <= 0x17F) {
        if (c == 0x131)
            return 'I';
        if (c == 0x17F)
            return 'S';
        if ((c >= 0x100 && c <= 0x137) || (c >= 0x14A && c <= 0x177))
            return (c & 1) ? c - 1 : c;
        if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E))
            return (c & 1) ? c : c - 1;
        return c;
    }
    if (c >= 0x3B1 && c <= 0x3CB)
        return c == 0x3C2 ? 0x3A3 : c - 0x20;
    if (c == 0x3AC)
        return 0x386;
    if (c >= 0x3AD && c <= 0x3AF)
        return c - 0x25;
    if (c == 0x3CC)
        return 0x38C;
    if (c == 0x3CD || c == 0x3CE)
        return c - 0x3F;
    if (c >= 0x430 && c <= 0x44F)
        return c - 0x20;
    if (c >= 0x450 && c <= 0x45F)
        return c - 0x50;
    return c;
}

static CodePoint to_lower(CodePoint c)
{
    if (c >= 'A' && c <= 'Z')
        return c + 0x20;
    if (c < 0xC0)
        return c;
    if (c <= 0xDE && c != 0xD7)
        return c + 0x20;
    if (c >= 0x100 && c <= 0x17F) {
        if (c == 0x130)
            return 'i';
        if (c == 0x178)
            return 0xFF;
        if ((c >= 0x100 && c <= 0x137) || (c >= 0x14A && c <= 0x177))
            return (c & 1) ? c : c + 1;
        if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E))
            return (c & 1) ? c + 1 : c;
        return c;
    }
    if (c >= 0x391 && c <= 0x3AB && c != 0x3A2)
        return c + 0x20;
    if (c == 0x386)
        return 0x3AC;
    if (c >= 0x388 && c <= 0x38A)
        return c + 0x25;
    if (c == 0x38C)
        return 0x3CC;
    if (c == 0x38E || c == 0x38F)
        return c + 0x3F;
    if (c >= 0x410 && c <= 0x42F)
        return c + 0x20;
    if (c >= 0x400 && c <= 0x40F)
        return c + 0x50;
    return c;
}

/* upper(x) and lower(x): the text with every letter mapped. No mapping here takes more UTF-8
 * bytes than its letter, so the result fits in the argument's length. */
static void fold_case(sqlite3_context* context, sqlite3_value* value, CodePoint (*map)(CodePoint))
{
    const unsigned char* text = sqlite3_value_text(value);
    if (!text)
        return;
    int length = sqlite3_value_bytes(value);
    unsigned char* out = sqlite3_malloc64((sqlite3_uint64)length + 1);
    if (!out) {
        sqlite3_result_error_nomem(context);
        return;
    }
    const unsigned char* p = text;
    const unsigned char* end = text + length;
    int size = 0;
    while (p < end) {
        const unsigned char* start = p;
        CodePoint c = read_utf8(&p, end);
        CodePoint mapped = map(c);
        /* A byte that is no UTF-8 stays as it is. */
        if (mapped == c || (c >= 0x80 && p - start == 1)) {
            memcpy(out + size, start, (size_t)(p - start));
            size += (int)(p - start);
        } else {
            size += write_utf8(mapped, out + size);
        }
    }
    sqlite3_result_text(context, (const char*)out, size, sqlite3_free);
}

static void upper(sqlite3_context* context, int argc, sqlite3_value** argv)
{
    (void)argc;
    fold_case(context, argv[0], to_upper);
}

static void lower(sqlite3_context* context, int argc, sqlite3_value** argv)
{
    (void)argc;
    fold_case(context, argv[0], to_lower);
}

/* ---- LIKE --------------------------------------------------------------------------------- */

/* Whether text matches pattern: '%' any run of characters, '_' one character, the escape
 * character takes the next one as it is; letter case counts. */
static int like_match(const unsigned char* pattern, const unsigned char* pattern_end,
                      const unsigned char* text, const unsigned char* text_end, CodePoint escape)
{
    const unsigned char* star_pattern = NULL; /* after the last '%' */
    const unsigned char* star_text = NULL;
    while (text < text_end) {
        if (pattern < pattern_end) {
            const unsigned char* p = pattern;
            CodePoint want = read_utf8(&p, pattern_end);
            if (want == '%' && want != escape) {
                while (p < pattern_end && *p == '%')
                    ++p;
                star_pattern = p;
                star_text = text;
                pattern = p;
                continue;
            }
            const unsigned char* t = text;
            CodePoint have = read_utf8(&t, text_end);
            int literal = 0;
            if (want == escape && p < pattern_end) {
                want = read_utf8(&p, pattern_end);
                literal = 1;
            }
            if ((want == '_' && !literal) || want == have) {
                pattern = p;
                text = t;
                continue;
            }
        }
        if (!star_pattern)
            return 0;
        /* Let the last '%' take one more character and try again from there. */
        read_utf8(&star_text, text_end);
        text = star_text;
        pattern = star_pattern;
    }
    while (pattern < pattern_end && *pattern == '%')
        ++pattern;
    return pattern == pattern_end;
}

/* like(pattern, text[, escape]): SQLite calls it for "text LIKE pattern [ESCAPE escape]". */
static void like(sqlite3_context* context, int argc, sqlite3_value** argv)
{
    CodePoint escape = '\\';
    if (argc == 3) {
        const unsigned char* e = sqlite3_value_text(argv[2]);
        if (!e)
            return;
        const unsigned char* end = e + sqlite3_value_bytes(argv[2]);
        const unsigned char* p = e;
        escape = p < end ? read_utf8(&p, end) : 0;
        if (p != end || e == end) {
            sqlite3_result_error(context, "ESCAPE expression must be a single character", -1);
            return;
        }
    }
    const unsigned char* pattern = sqlite3_value_text(argv[0]);
    int pattern_length = sqlite3_value_bytes(argv[0]);
    const unsigned char* text = sqlite3_value_text(argv[1]);
    int text_length = sqlite3_value_bytes(argv[1]);
    if (!pattern || !text)
        return;
    sqlite3_result_int(
        context, like_match(pattern, pattern + pattern_length, text, text + text_length, escape));
}

int talus_register_text_functions(sqlite3* db)
{
    const int pure = SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS;
    int rc = sqlite3_create_function_v2(db, "upper", 1, pure, NULL, upper, NULL, NULL, NULL);
    if (rc == SQLITE_OK)
        rc = sqlite3_create_function_v2(db, "lower", 1, pure, NULL, lower, NULL, NULL, NULL);
    if (rc == SQLITE_OK)
        rc = sqlite3_create_function_v2(db, "like", 2, pure, NULL, like, NULL, NULL, NULL);
    if (rc == SQLITE_OK)
        rc = sqlite3_create_function_v2(db, "like", 3, pure, NULL, like, NULL, NULL, NULL);
    return rc;
}
