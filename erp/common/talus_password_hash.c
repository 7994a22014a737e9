/*
 * Computes SHA-256 and, built on it, HMAC and PBKDF2, and adds hex conversion and a buffer
 * comparison. Input of any length is gathered into 64-byte blocks, each mixed into eight state
 * words, and the padded last block yields the digest. HMAC keeps two states that have already
 * absorbed the key, so each PBKDF2 round copies them instead of hashing the key again. No heap
 * memory or shared mutable state is used.
 */
#include "talus_password_hash.h"

#include <stdint.h>
#include <string.h>

/* A hash in progress. length counts all bytes fed so far, while used counts those waiting in block
   and stays below 64 between updates. */
typedef struct Sha256
{
    uint32_t state[8];
    uint64_t length;
    unsigned char block[64];
    size_t used;
} Sha256;

static const uint32_t round_constants[64] = {
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
    0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
    0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
    0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
    0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
    0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
    0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
    0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2};

static uint32_t rotr(uint32_t x, int n)
{
    /* n must lie between 1 and 31, because a shift by 32 is undefined for a 32-bit value. */
    return (x >> n) | (x << (32 - n));
}

static void sha256_compress(Sha256* s, const unsigned char* p)
{
    uint32_t w[64];
    /* The message words are big-endian, so they are assembled byte by byte and do not depend on
       the host's byte order. The casts come first so that a high byte is not shifted into the sign
       bit of an int. */
    for (int i = 0; i < 16; ++i)
        w[i] = (uint32_t)p[4 * i] << 24 | (uint32_t)p[4 * i + 1] << 16 |
               (uint32_t)p[4 * i + 2] << 8 | (uint32_t)p[4 * i + 3];
    for (int i = 16; i < 64; ++i) {
        uint32_t s0 = rotr(w[i - 15], 7) ^ rotr(w[i - 15], 18) ^ (w[i - 15] >> 3);
        uint32_t s1 = rotr(w[i - 2], 17) ^ rotr(w[i - 2], 19) ^ (w[i - 2] >> 10);
        w[i] = w[i - 16] + s0 + w[i - 7] + s1;
    }
    uint32_t a = s->state[0], b = s->state[1], c = s->state[2], d = s->state[3];
    uint32_t e = s->state[4], f = s->state[5], g = s->state[6], h = s->state[7];
    for (int i = 0; i < 64; ++i) {
        uint32_t t1 = h + (rotr(e, 6) ^ rotr(e, 11) ^ rotr(e, 25)) + ((e & f) ^ (~e & g)) +
                      round_constants[i] + w[i];
        uint32_t t2 = (rotr(a, 2) ^ rotr(a, 13) ^ rotr(a, 22)) + ((a & b) ^ (a & c) ^ (b & c));
        h = g;
        g = f;
        f = e;
        e = d + t1;
        d = c;
        c = b;
        b = a;
        a = t1 + t2;
    }
    /* The result is added to the old state, not stored over it, which chains each block to those
       before it. */
    s->state[0] += a;
    s->state[1] += b;
    s->state[2] += c;
    s->state[3] += d;
    s->state[4] += e;
    s->state[5] += f;
    s->state[6] += g;
    s->state[7] += h;
}

static void sha256_init(Sha256* s)
{
    static const uint32_t initial[8] = {0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a,
                                        0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};
    memcpy(s->state, initial, sizeof initial);
    s->length = 0;
    s->used = 0;
}

static void sha256_update(Sha256* s, const void* data, size_t size)
{
    const unsigned char* p = (const unsigned char*)data;
    s->length += size;
    while (size > 0) {
        /* Takes what fits into the block or what is left, whichever is smaller. With 60 bytes
           waiting and 10 arriving, 4 complete the block, which is compressed, and 6 start the
           next. */
        size_t take = 64 - s->used < size ? 64 - s->used : size;
        memcpy(s->block + s->used, p, take);
        s->used += take;
        p += take;
        size -= take;
        if (s->used == 64) {
            sha256_compress(s, s->block);
            s->used = 0;
        }
    }
}

static void sha256_final(Sha256* s, unsigned char digest[32])
{
    /* The length must be saved before padding, because the padding goes through sha256_update and
       raises s->length. */
    uint64_t bits = s->length * 8;
    unsigned char pad = 0x80;
    sha256_update(s, &pad, 1);
    pad = 0;
    /* Zeros run up to byte 56, leaving 8 for the length. A 3-byte message gets 0x80 and 52 zeros;
       one with 60 bytes in its last block spills into a further block. */
    while (s->used != 56)
        sha256_update(s, &pad, 1);
    unsigned char length[8];
    for (int i = 0; i < 8; ++i)
        length[i] = (unsigned char)(bits >> (56 - 8 * i));
    sha256_update(s, length, 8);
    for (int i = 0; i < 8; ++i) {
        digest[4 * i] = (unsigned char)(s->state[i] >> 24);
        digest[4 * i + 1] = (unsigned char)(s->state[i] >> 16);
        digest[4 * i + 2] = (unsigned char)(s->state[i] >> 8);
        digest[4 * i + 3] = (unsigned char)s->state[i];
    }
}

void talus_sha256(const void* data, size_t size, unsigned char digest[32])
{
    Sha256 s;
    sha256_init(&s);
    sha256_update(&s, data, size);
    sha256_final(&s, digest);
}

/* HMAC-SHA-256 with the inner and outer states precomputed once per key. */
typedef struct Hmac
{
    Sha256 inner;
    Sha256 outer;
} Hmac;

/* A key over 64 bytes is replaced by its 32-byte digest; a shorter one is filled up with zeros. */
static void hmac_init(Hmac* h, const void* key, size_t key_size)
{
    unsigned char block[64] = {0};
    if (key_size > 64)
        talus_sha256(key, key_size, block);
    else
        memcpy(block, key, key_size);
    unsigned char pad[64];
    for (int i = 0; i < 64; ++i)
        pad[i] = block[i] ^ 0x36;
    sha256_init(&h->inner);
    sha256_update(&h->inner, pad, 64);
    for (int i = 0; i < 64; ++i)
        pad[i] = block[i] ^ 0x5c;
    sha256_init(&h->outer);
    sha256_update(&h->outer, pad, 64);
}

static void hmac(const Hmac* key, const void* data, size_t size, const void* data2, size_t size2,
                 unsigned char out[32])
{
    /* Works on copies, so the prepared key can serve again. out is written last and may therefore
       be the same buffer as data, which talus_pbkdf2_sha256 relies on. */
    Sha256 s = key->inner;
    sha256_update(&s, data, size);
    sha256_update(&s, data2, size2);
    unsigned char inner[32];
    sha256_final(&s, inner);
    s = key->outer;
    sha256_update(&s, inner, 32);
    sha256_final(&s, out);
}

void talus_pbkdf2_sha256(const void* password, size_t password_size, const void* salt,
                         size_t salt_size, unsigned iterations, unsigned char out[32])
{
    Hmac key;
    hmac_init(&key, password, password_size);
    /* The output is exactly one digest long, so only block number 1 is needed, given as four
       big-endian bytes. */
    static const unsigned char block_index[4] = {0, 0, 0, 1};
    unsigned char u[32];
    hmac(&key, salt, salt_size, block_index, 4, u);
    memcpy(out, u, 32);
    /* The first round is already done above, so iterations of 0 and 1 give the same result. Each
       further round hashes the previous u and folds it into out. */
    for (unsigned i = 1; i < iterations; ++i) {
        hmac(&key, u, 32, NULL, 0, u);
        for (int j = 0; j < 32; ++j)
            out[j] ^= u[j];
    }
}

void talus_hex_encode(const unsigned char* bytes, size_t size, char* text)
{
    static const char digits[] = "0123456789abcdef";
    for (size_t i = 0; i < size; ++i) {
        text[2 * i] = digits[bytes[i] >> 4];
        text[2 * i + 1] = digits[bytes[i] & 15];
    }
    text[2 * size] = '\0';
}

static int hex_value(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

int talus_hex_decode(const char* text, unsigned char* bytes, size_t capacity)
{
    size_t length = strlen(text);
    if (length % 2 != 0 || length / 2 > capacity)
        return -1;
    /* Both digits are checked before a byte is stored, but bytes decoded ahead of a bad digit stay
       in the buffer. "0aFF" gives 10 and 255 and returns 2. */
    for (size_t i = 0; i < length / 2; ++i) {
        int high = hex_value(text[2 * i]);
        int low = hex_value(text[2 * i + 1]);
        if (high < 0 || low < 0)
            return -1;
        bytes[i] = (unsigned char)(high << 4 | low);
    }
    return (int)(length / 2);
}

int talus_constant_time_equal(const unsigned char* a, const unsigned char* b, size_t size)
{
    /* Collects the differing bits of all bytes and has no early exit. A size of 0 counts as equal. */
    unsigned char difference = 0;
    for (size_t i = 0; i < size; ++i)
        difference |= a[i] ^ b[i];
    return difference == 0;
}
