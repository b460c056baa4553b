#include "scrambler/rc4.h"

#include <array>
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
