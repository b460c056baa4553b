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

// Keystream over a copy of the state widened to 32-bit entries, 32 bytes a
// step.  Wide entries hold values below 256, so a byte-wide add on an index
// register wraps the index for free and loads need no zero extension; the
// next S[i] is loaded while the current byte is still being finished; the
// keystream bytes meet the data as 64-bit XORs.  Widening and narrowing the
// state costs about as much as a few dozen bytes of keystream, so short
// buffers stay on the byte form.
constexpr int32_t kWideFrom = 64;
constexpr int kStepBytes = 32;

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
  // 32 keystream bytes as four words, the first byte lowest in words[0].
  // Needs i % 32 == 31, so that S[i + 1 .. i + 32] lie side by side without
  // wrapping.
  void NextStep(uint64_t (&words)[4]) {
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
    uint32_t* at_i = s + ((i + 1) & 0xFF);
    uint64_t si_even = *at_i, si_odd, sj;
    uint64_t w0 = 0, w1 = 0, w2 = 0, w3 = 0;
    // One byte: j += si; sj = S[j]; S[j] = si; load the next S[i] (after that
    // store, so j == i + 1 reads the swapped value); S[i] = sj; the keystream
    // byte S[si + sj] enters the word from the top as the word rotates down.
#define RC4_BYTE(si)                     \
  "addb %b[" si "], %b[j]\n\t"           \
  "movl (%[s],%[j],4), %k[sj]\n\t"       \
  "movl %k[" si "], (%[s],%[j],4)\n\t"
#define RC4_FINISH(si, word, offset)     \
  "rorq $8, %[" word "]\n\t"             \
  "movl %k[sj], " offset "(%[at_i])\n\t" \
  "addb %b[" si "], %b[sj]\n\t"          \
  "movb (%[s],%[sj],4), %b[" word "]\n\t"
#define RC4_PAIR(word, even, odd, next)                            \
  RC4_BYTE("e") "movl " odd "(%[at_i]), %k[o]\n\t"                 \
  RC4_FINISH("e", word, even)                                      \
  RC4_BYTE("o") "movl " next "(%[at_i]), %k[e]\n\t"                \
  RC4_FINISH("o", word, odd)
    asm(RC4_PAIR("w0", "0", "4", "8") RC4_PAIR("w0", "8", "12", "16")
        RC4_PAIR("w0", "16", "20", "24") RC4_PAIR("w0", "24", "28", "32")
        RC4_PAIR("w1", "32", "36", "40") RC4_PAIR("w1", "40", "44", "48")
        RC4_PAIR("w1", "48", "52", "56") RC4_PAIR("w1", "56", "60", "64")
        RC4_PAIR("w2", "64", "68", "72") RC4_PAIR("w2", "72", "76", "80")
        RC4_PAIR("w2", "80", "84", "88") RC4_PAIR("w2", "88", "92", "96")
        RC4_PAIR("w3", "96", "100", "104") RC4_PAIR("w3", "104", "108", "112")
        RC4_PAIR("w3", "112", "116", "120")
        RC4_BYTE("e") "movl 124(%[at_i]), %k[o]\n\t" RC4_FINISH("e", "w3", "120")
        RC4_BYTE("o") RC4_FINISH("o", "w3", "124")  // S[i + 33] may lie past the table
        "rorq $8, %[w0]\n\t"
        "rorq $8, %[w1]\n\t"
        "rorq $8, %[w2]\n\t"
        "rorq $8, %[w3]\n\t"
        : [j] "+r"(j), [w0] "+r"(w0), [w1] "+r"(w1), [w2] "+r"(w2), [w3] "+r"(w3),
          [e] "+r"(si_even), [o] "=&r"(si_odd), [sj] "=&r"(sj)
        : [s] "r"(s), [at_i] "r"(at_i)
        : "memory", "cc");
#undef RC4_PAIR
#undef RC4_FINISH
#undef RC4_BYTE
    i = (i + kStepBytes) & 0xFF;
    words[0] = w0;
    words[1] = w1;
    words[2] = w2;
    words[3] = w3;
#else
    for (uint64_t& word : words) {
      word = 0;
      for (int t = 0; t < 8; ++t) word |= static_cast<uint64_t>(Next()) << (8 * t);
    }
#endif
  }
};

void WorksWide(unsigned char* data, int32_t at, int32_t len, _RC4_KEY* key) {
  WideState w(*key);
  while (at < len && (w.i & (kStepBytes - 1)) != kStepBytes - 1) data[at++] ^= w.Next();
  // The last offset a whole step may start at, worked out once: at + kStepBytes
  // would overflow for a length within a step of INT32_MAX, and testing the
  // remaining length in the loop kept the compiler from keeping the loop tight
  // (RC4 a quarter slower).  len - kStepBytes cannot overflow: len > 0.
  const int32_t last_step = len - kStepBytes;
  for (; at <= last_step; at += kStepBytes) {
    uint64_t words[4];
    w.NextStep(words);
    for (int k = 0; k < 4; ++k) {
      uint64_t word;
      std::memcpy(&word, data + at + 8 * k, 8);
      word ^= words[k];
      std::memcpy(data + at + 8 * k, &word, 8);
    }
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
  WorksFrom(data, 0, len, state);
  return true;
}

void WorksFrom(unsigned char* data, int32_t from, int32_t len, _RC4_KEY* state) {
  if (len - from >= kWideFrom) {
    WorksWide(data, from, len, state);
    return;
  }
  unsigned char i = state->x;
  unsigned char j = state->y;
  for (int32_t k = from; k < len; ++k) data[k] ^= NextKeystreamByte(state->state, i, j);
  state->x = i;
  state->y = j;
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
