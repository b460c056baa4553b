// RC4 in two shapes: a keyed state (RC4Init, then RC4Works as often as needed,
// the keystream continuing between calls), and RC4Code, a one-call variant
// that starts from a fixed table of its own instead of the identity
// permutation.  Encryption and decryption are the same operation.
#pragma once

#include <cstdint>

#include "scrambler/export.h"

// The cipher state: 258 bytes, so a caller may hold it as a plain buffer.
struct _RC4_KEY {
  unsigned char state[256];
  unsigned char x;
  unsigned char y;
};
static_assert(sizeof(_RC4_KEY) == 258, "the RC4 state is exactly 258 bytes");

namespace scrambler::rc4 {

// What the exported functions return on refusal.
inline constexpr int kLibraryFailure = -1000;

// Key schedule.  Refuses (false, state untouched) a missing state or key, a
// length below 1 and a key whose first byte is 0.  Only the first 256 key
// bytes have an effect.
bool Init(const unsigned char* key, int32_t keyLen, _RC4_KEY* state);

// XORs len bytes of data in place with the keystream.  Refuses (false, state
// untouched) a missing buffer or state and a length below 1.
bool Works(unsigned char* data, int32_t len, _RC4_KEY* state);

// Works on the bytes data[from, len) only (0 <= from < len, state not null):
// Works is this with from = 0.  A test runs the last bytes of a buffer of
// any length through the same index arithmetic without touching the rest.
void WorksFrom(unsigned char* data, int32_t from, int32_t len, _RC4_KEY* state);

// Writes len bytes of input XOR keystream to output (which may be input),
// starting from a fixed permutation.  Returns the number of bytes processed: len, or 0
// for a length below 1, a key length below 1 or a missing buffer.
int32_t Code(const unsigned char* key, int32_t keyLen, const unsigned char* input,
             unsigned char* output, int32_t len);

}  // namespace scrambler::rc4

extern "C" {

// 0 on success, -1000 on refusal (see scrambler::rc4 for the rules).
SCRAMBLER_API int RC4Init(const unsigned char* key, int32_t keyLen, _RC4_KEY* rc4Key);
SCRAMBLER_API int RC4Works(unsigned char* data, int32_t len, _RC4_KEY* rc4Key);
SCRAMBLER_API int RC4Code(const unsigned char* key, int32_t keyLen, const unsigned char* input,
                          unsigned char* output, int32_t len);

}  // extern "C"
