// The scrambler on arbitrary payloads and keys in each of its forms (library,
// tool, the utility library's allocating form, the core with an exact output
// capacity), and encode-then-decode round
// trips, which must give the data back.  Every buffer is a heap block of the
// exact size the interface asks for.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "fuzz_input.h"
#include "scrambler/easy_encoder.h"
#include "scrambler/scrambler.h"
#include "util/VLAnsiMisc.h"

namespace {

using Bytes = std::vector<uint8_t>;

// The library form's and the tool form's answers for one outcome must agree.
void CheckForms(int32_t library, int32_t tool) {
  if (library >= 0 && library != tool) {
    // Success has the same length in both, except the library's 0 (no memory).
    if (library != 0) __builtin_trap();
  }
  if (library == -307 && tool != -2) __builtin_trap();
  if (library == -2 && tool != -2) __builtin_trap();
}

void CheckDecode(const Bytes& payload, const Bytes& key) {
  const auto len = static_cast<int32_t>(payload.size());
  const auto key_len = static_cast<int32_t>(key.size());
  // new[] of zero bytes still gives a block ASan guards.
  auto* in = new uint8_t[payload.size()];
  if (!payload.empty()) std::memcpy(in, payload.data(), payload.size());
  auto* k = new uint8_t[key.size()];
  if (!key.empty()) std::memcpy(k, key.data(), key.size());
  auto* out_library = new uint8_t[payload.size()];
  auto* out_tool = new uint8_t[payload.size()];

  const int32_t library = EasyDecodeEx_Bin(in, len, k, key_len, out_library);
  const int32_t tool = scrambler::ToolDecode(in, len, k, key_len, out_tool, payload.size());
  CheckForms(library, tool);
  if (len < 2 || key_len < 1) {
    if (library != -307) __builtin_trap();
  } else if (library != -2) {
    if (library != len - 2) __builtin_trap();
    if (out_library[len - 2] != 0 || out_library[len - 1] != 0) __builtin_trap();
    if (std::memcmp(out_library, out_tool, payload.size()) != 0) __builtin_trap();
  }
  // The allocating form succeeds exactly when the library form does.
  int32_t allocated_length = -7;
  unsigned char* allocated = VLAnsiMisc::EasyDecodeEx_Bin(in, len, k, key_len, allocated_length);
  if ((allocated != nullptr) != (library >= 0)) __builtin_trap();
  if (allocated != nullptr) {
    if (allocated_length != library) __builtin_trap();
    if (std::memcmp(allocated, out_library, library) != 0) __builtin_trap();
    delete[] allocated;
  }
  // What decodes re-encodes to the same payload (encoding needs a byte of
  // data, decoding accepts a bare checksum).
  if (library > 0) {
    auto* again = new uint8_t[payload.size()];
    if (EasyEncodeEx_Bin(out_library, len - 2, k, key_len, again) != len) __builtin_trap();
    if (std::memcmp(again, in, payload.size()) != 0) __builtin_trap();
    delete[] again;
  }
  // The payload is only read.
  if (!payload.empty() && std::memcmp(in, payload.data(), payload.size()) != 0) __builtin_trap();

  // An output one byte short is refused and left alone.
  if (len >= 2 && key_len >= 1) {
    Bytes small(payload.size() - 1, 0xEE);
    const scrambler::Outcome o =
        scrambler::Decode(in, len, k, key_len, small.data(), small.size());
    if (o.status != scrambler::Status::kBadArgument) __builtin_trap();
    for (uint8_t b : small)
      if (b != 0xEE) __builtin_trap();
  }
  delete[] in;
  delete[] k;
  delete[] out_library;
  delete[] out_tool;
}

void CheckRoundTrip(const Bytes& data, const Bytes& key, bool in_place) {
  if (data.empty() || key.empty()) return;
  const auto len = static_cast<int32_t>(data.size());
  const auto key_len = static_cast<int32_t>(key.size());
  auto* payload = new uint8_t[data.size() + 2];
  const uint8_t* source = data.data();
  if (in_place) {
    std::memcpy(payload, data.data(), data.size());
    source = payload;
  }
  if (EasyEncodeEx_Bin(source, len, key.data(), key_len, payload) != len + 2) __builtin_trap();

  Bytes tool_payload(data.size() + 2);
  if (scrambler::ToolEncode(data.data(), len, key.data(), key_len, tool_payload.data(),
                            tool_payload.size()) != len + 2) {
    __builtin_trap();
  }
  if (std::memcmp(tool_payload.data(), payload, data.size() + 2) != 0) __builtin_trap();

  int32_t allocated_length = -7;
  unsigned char* allocated =
      VLAnsiMisc::EasyEncodeEx_Bin(data.data(), len, key.data(), key_len, allocated_length);
  if (allocated == nullptr || allocated_length != len + 2) __builtin_trap();
  if (std::memcmp(allocated, payload, data.size() + 2) != 0) __builtin_trap();
  delete[] allocated;

  auto* back = new uint8_t[data.size() + 2];
  if (EasyDecodeEx_Bin(payload, len + 2, key.data(), key_len, back) != len) __builtin_trap();
  if (std::memcmp(back, data.data(), data.size()) != 0) __builtin_trap();
  if (back[len] != 0 || back[len + 1] != 0) __builtin_trap();

  // Decoding in place gives the same.
  if (scrambler::ToolDecode(payload, len + 2, key.data(), key_len, payload, data.size() + 2) !=
      len) {
    __builtin_trap();
  }
  if (std::memcmp(payload, data.data(), data.size()) != 0) __builtin_trap();
  delete[] payload;
  delete[] back;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Input in(data, size);
  const uint8_t mode = in.Byte();
  const std::string key_text = in.Bytes(40);
  const std::string rest = in.RestBytes();
  const Bytes key(key_text.begin(), key_text.end());
  const Bytes body(rest.begin(), rest.end());
  CheckDecode(body, key);
  CheckRoundTrip(body, key, mode & 1);
  // A one-byte change in a payload is caught by the checksum or changes the
  // data; either way decoding stays inside the buffers.
  if (body.size() >= 3 && !key.empty()) {
    Bytes payload(body.size() + 2);
    scrambler::Encode(body.data(), static_cast<int32_t>(body.size()), key.data(),
                      static_cast<int32_t>(key.size()), payload.data(), payload.size());
    payload[mode % payload.size()] ^= static_cast<uint8_t>(1u << (mode % 8));
    CheckDecode(payload, key);
  }
  return 0;
}
