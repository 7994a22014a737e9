#ifndef TALUS_NUMBER_TEXT_H
#define TALUS_NUMBER_TEXT_H

/* The same locale-independent conversions for C code (the SQLite extension): the whole of
 * [text, text + length) as a number, 1 when it is one, 0 otherwise. A leading '+' is taken. */

#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

int talus_text_to_double(const char* text, size_t length, double* value);
int talus_text_to_int64(const char* text, size_t length, long long* value);

#ifdef __cplusplus
}
#endif

#endif
