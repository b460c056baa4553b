#include "scrambler/rc4.h"

#include <array>
#include <cstring>
#include <utility>

namespace scrambler::rc4 {

namespace {

// Code's starting table: an affine map k -> 167k + 89 (mod 256).  An odd
// multiplier makes it a permutation; any fixed permutation would do, but it
// must never change, or RC4Code output changes with it.
constexpr std::array<unsigned char, 256> MakeCodeTable() {
  std::array<unsigned char, 256> table{};
  for (int k = 0; k < 256; ++k) table[k] = static_cast<unsigned char>((167 * k + 89) & 0xFF);
  return table;
}
constexpr auto kCodeTableArray = MakeCodeTable();

constexpr bool IsPermutation(const std::array<unsigned char, 256>& table) {
  std::array<bool, 256> seen{};
  for (unsigned char v : table) {
    if (seen[v]) return false;
    seen[v] = true;
  }
  return true;
}
static_assert(IsPermutation(kCodeTableArray));

// The key schedule shared by Init and Code; keyLen >= 1.
void Schedule(unsigned char* state, const unsigned char* key, int32_t keyLen) {
  unsigned char j = 0;
  int32_t m = 0;
  for (int k = 0; k < 256; ++k) {
    j = static_cast<unsigned char>(j + key[m] + state[k]);
    std::swap(state[k], state[j]);
    if (++m == keyLen) m = 0;
  }
}

unsigned char NextKeystreamByte(unsigned char* state, unsigned char& i, unsigned char& j) {
  i = static_cast<unsigned char>(i + 1);
  j = static_cast<unsigned char>(j + state[i]);
  std::swap(state[i], state[j]);
  return state[static_cast<unsigned char>(state[i] + state[j])];
}

// Keystream over a copy of the state widened to 32-bit entries, eight bytes a
// step.  Wide entries hold values below 256, so a byte-wide add on an index
// register wraps the index for free and loads need no zero extension; the
// eight keystream bytes meet the data as one 64-bit XOR.  Widening and
// narrowing the state costs about as much as a few dozen bytes of keystream,
// so short buffers stay on the byte form.
constexpr int32_t kWideFrom = 64;

struct WideState {
  uint32_t s[256];
  uint64_t i;
  uint64_t j;

  explicit WideState(const _RC4_KEY& key) : i(key.x), j(key.y) {
    for (int k = 0; k < 256; ++k) s[k] = key.state[k];
  }
  void StoreTo(_RC4_KEY& key) const {
    for (int k = 0; k < 256; ++k) key.state[k] = static_cast<unsigned char>(s[k]);
    key.x = static_cast<unsigned char>(i);
    key.y = static_cast<unsigned char>(j);
  }
  unsigned char Next() {
    i = (i + 1) & 0xFF;
    const uint32_t si = s[i];
    j = (j + si) & 0xFF;
    const uint32_t sj = s[j];
    s[j] = si;
    s[i] = sj;
    return static_cast<unsigned char>(s[(si + sj) & 0xFF]);
  }
  // Eight keystream bytes, the first in the lowest byte.  Needs i % 8 == 7, so
  // that the eight entries S[i + 1 .. i + 8] lie side by side without wrapping.
  uint64_t NextEight() {
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
    uint32_t* at_i = s + ((i + 1) & 0xFF);
    uint64_t stream = 0, si, sj;
    // One byte: si = S[i]; j += si; sj = S[j]; swap them; the keystream byte
    // S[si + sj] enters the word from the top as the word rotates down.
#define RC4_STEP(offset)                                                        \
  "movl " #offset "(%[at_i]), %k[si]\n\t"                                       \
  "addb %b[si], %b[j]\n\t"                                                     \
  "movl (%[s],%[j],4), %k[sj]\n\t"                                             \
  "movl %k[si], (%[s],%[j],4)\n\t"                                             \
  "movl %k[sj], " #offset "(%[at_i])\n\t"                                      \
  "addb %b[si], %b[sj]\n\t"                                                    \
  "rorq $8, %[stream]\n\t"                                                     \
  "movb (%[s],%[sj],4), %b[stream]\n\t"
    asm(RC4_STEP(0) RC4_STEP(4) RC4_STEP(8) RC4_STEP(12) RC4_STEP(16) RC4_STEP(20) RC4_STEP(24)
            RC4_STEP(28)
#undef RC4_STEP
        "rorq $8, %[stream]\n\t"
        : [j] "+r"(j), [stream] "+r"(stream), [si] "=&r"(si), [sj] "=&r"(sj)
        : [s] "r"(s), [at_i] "r"(at_i)
        : "memory", "cc");
    i = (i + 8) & 0xFF;
    return stream;
#else
    uint64_t stream = 0;
    for (int t = 0; t < 8; ++t) stream |= static_cast<uint64_t>(Next()) << (8 * t);
    return stream;
#endif
  }
};

void WorksWide(unsigned char* data, int32_t len, _RC4_KEY* key) {
  WideState w(*key);
  int32_t at = 0;
  while (at < len && (w.i & 7) != 7) data[at++] ^= w.Next();
  for (; at + 8 <= len; at += 8) {
    uint64_t word;
    std::memcpy(&word, data + at, 8);
    word ^= w.NextEight();
    std::memcpy(data + at, &word, 8);
  }
  while (at < len) data[at++] ^= w.Next();
  w.StoreTo(*key);
}

}  // namespace

bool Init(const unsigned char* key, int32_t keyLen, _RC4_KEY* state) {
  if (state == nullptr || key == nullptr || keyLen <= 0 || key[0] == 0) return false;
  for (int k = 0; k < 256; ++k) state->state[k] = static_cast<unsigned char>(k);
  state->x = 0;
  state->y = 0;
  Schedule(state->state, key, keyLen < 256 ? keyLen : 256);
  return true;
}

bool Works(unsigned char* data, int32_t len, _RC4_KEY* state) {
  if (data == nullptr || state == nullptr || len <= 0) return false;
  if (len >= kWideFrom) {
    WorksWide(data, len, state);
    return true;
  }
  unsigned char i = state->x;
  unsigned char j = state->y;
  for (int32_t k = 0; k < len; ++k) data[k] ^= NextKeystreamByte(state->state, i, j);
  state->x = i;
  state->y = j;
  return true;
}

int32_t Code(const unsigned char* key, int32_t keyLen, const unsigned char* input,
             unsigned char* output, int32_t len) {
  if (len <= 0 || keyLen <= 0 || key == nullptr || input == nullptr || output == nullptr) return 0;
  std::array<unsigned char, 256> state = kCodeTableArray;
  Schedule(state.data(), key, keyLen);
  unsigned char i = 0;
  unsigned char j = 0;
  for (int32_t k = 0; k < len; ++k) {
    output[k] = input[k];
    output[k] ^= NextKeystreamByte(state.data(), i, j);
  }
  return len;
}

}  // namespace scrambler::rc4

extern "C" {

int RC4Init(const unsigned char* key, int32_t keyLen, _RC4_KEY* rc4Key) {
  return scrambler::rc4::Init(key, keyLen, rc4Key) ? 0 : scrambler::rc4::kLibraryFailure;
}

int RC4Works(unsigned char* data, int32_t len, _RC4_KEY* rc4Key) {
  return scrambler::rc4::Works(data, len, rc4Key) ? 0 : scrambler::rc4::kLibraryFailure;
}

int RC4Code(const unsigned char* key, int32_t keyLen, const unsigned char* input,
            unsigned char* output, int32_t len) {
  return scrambler::rc4::Code(key, keyLen, input, output, len);
}

}  // extern "C"
