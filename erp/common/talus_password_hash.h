/* Salted password hash of the demo ERP's database roles.
 *
 * PBKDF2 with HMAC-SHA-256 (RFC 8018), written here so that the SQLite extension needs no
 * library beyond SQLite itself. It is the demo's stand-in for the server's role passwords:
 * good enough to keep the password out of the demo file, not a vetted crypto library. */
#ifndef TALUS_PASSWORD_HASH_H
#define TALUS_PASSWORD_HASH_H

#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

#define TALUS_PASSWORD_HASH_ALGORITHM "pbkdf2-sha256"
#define TALUS_PASSWORD_HASH_ITERATIONS 50000u
#define TALUS_PASSWORD_HASH_BYTES 32u
#define TALUS_PASSWORD_SALT_BYTES 16u

/* SHA-256 of data. */
void talus_sha256(const void* data, size_t size, unsigned char digest[32]);

/* PBKDF2-HMAC-SHA-256 with a 32-byte output. */
void talus_pbkdf2_sha256(const void* password, size_t password_size, const void* salt,
                         size_t salt_size, unsigned iterations, unsigned char out[32]);

/* Lower-case hex of size bytes into text (2 * size + 1 characters, NUL-terminated). */
void talus_hex_encode(const unsigned char* bytes, size_t size, char* text);

/* Parses hex into at most capacity bytes; returns the byte count, or -1 on bad input. */
int talus_hex_decode(const char* text, unsigned char* bytes, size_t capacity);

/* 1 when the two buffers are equal; the time taken does not depend on where they differ. */
int talus_constant_time_equal(const unsigned char* a, const unsigned char* b, size_t size);

#ifdef __cplusplus
}
#endif

#endif
