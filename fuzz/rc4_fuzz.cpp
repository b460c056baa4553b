// RC4 on arbitrary keys and data: the keyed state against a textbook RC4
// written here, the keystream continuing across calls of any sizes, and the
// one-call variant undoing itself.  Buffers are heap blocks of exact size.
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "fuzz_input.h"
#include "scrambler/rc4.h"

namespace {

using Bytes = std::vector<uint8_t>;

Bytes TextbookRc4(const Bytes& key, const Bytes& data) {
  uint8_t s[256];
  for (int i = 0; i < 256; ++i) s[i] = static_cast<uint8_t>(i);
  uint8_t j = 0;
  for (int i = 0; i < 256; ++i) {
    j = static_cast<uint8_t>(j + s[i] + key[i % key.size()]);
    std::swap(s[i], s[j]);
  }
  Bytes out = data;
  uint8_t x = 0, y = 0;
  for (uint8_t& b : out) {
    x = static_cast<uint8_t>(x + 1);
    y = static_cast<uint8_t>(y + s[x]);
    std::swap(s[x], s[y]);
    b ^= s[static_cast<uint8_t>(s[x] + s[y])];
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Input in(data, size);
  const std::string key_text = in.Bytes(255);
  const uint8_t cut = in.Byte();
  const bool long_key = in.Byte() & 1;
  const std::string rest = in.RestBytes();
  Bytes key(key_text.begin(), key_text.end());
  // Keys beyond 256 bytes: only their first 256 bytes count.
  if (long_key && !key.empty()) {
    while (key.size() <= 300) key.insert(key.end(), key_text.rbegin(), key_text.rend());
  }
  const Bytes plain(rest.begin(), rest.end());
  const auto key_len = static_cast<int32_t>(key.size());
  const auto len = static_cast<int32_t>(plain.size());

  auto* k = new uint8_t[key.size() + 1];  // +1: never empty, never read
  if (!key.empty()) std::memcpy(k, key.data(), key.size());

  // Keyed state, the data in two calls split at `cut`.
  auto* state = new _RC4_KEY;
  std::memset(state, 0x5A, sizeof *state);
  const int init = RC4Init(k, key_len, state);
  const bool refused = key.empty() || key[0] == 0;
  if (init != (refused ? -1000 : 0)) __builtin_trap();
  if (refused) {
    for (size_t i = 0; i < sizeof *state; ++i)
      if (reinterpret_cast<uint8_t*>(state)[i] != 0x5A) __builtin_trap();
  } else {
    auto* buffer = new uint8_t[plain.size() + 1];
    if (!plain.empty()) std::memcpy(buffer, plain.data(), plain.size());
    const int32_t first = len == 0 ? 0 : cut % (len + 1);
    const int r1 = RC4Works(buffer, first, state);
    const int r2 = RC4Works(buffer + first, len - first, state);
    if (r1 != (first > 0 ? 0 : -1000) || r2 != (len - first > 0 ? 0 : -1000)) __builtin_trap();
    const Bytes expected = TextbookRc4(key, plain);
    if (!plain.empty() && std::memcmp(buffer, expected.data(), plain.size()) != 0) __builtin_trap();
    // Decrypting with a fresh state gives the plain text back.
    _RC4_KEY fresh;
    if (RC4Init(k, key_len, &fresh) != 0) __builtin_trap();
    if (len > 0 && RC4Works(buffer, len, &fresh) != 0) __builtin_trap();
    if (!plain.empty() && std::memcmp(buffer, plain.data(), plain.size()) != 0) __builtin_trap();
    delete[] buffer;
  }
  delete state;

  // One-call variant: out of place, in place, and back.
  if (len > 0) {
    auto* input = new uint8_t[plain.size()];
    std::memcpy(input, plain.data(), plain.size());
    auto* output = new uint8_t[plain.size()];
    const int32_t n = RC4Code(k, key_len, input, output, len);
    if (n != (key_len > 0 ? len : 0)) __builtin_trap();
    if (n > 0) {
      if (RC4Code(k, key_len, input, input, len) != len) __builtin_trap();
      if (std::memcmp(input, output, plain.size()) != 0) __builtin_trap();
      if (RC4Code(k, key_len, output, output, len) != len) __builtin_trap();
      if (std::memcmp(output, plain.data(), plain.size()) != 0) __builtin_trap();
    }
    delete[] input;
    delete[] output;
  }
  delete[] k;
  return 0;
}
