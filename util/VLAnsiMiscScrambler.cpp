// The allocating form of the payload scrambler: the one scrambler algorithm,
// with buffers allocated here and every failure reported as a null result.
#include <cstddef>
#include <new>

#include "scrambler/scrambler.h"
#include "util/VLAnsiMisc.h"

unsigned char* VLAnsiMisc::EasyEncodeEx_Bin(const unsigned char* data, int32_t length, const unsigned char* key,
                                            int32_t keyLength, int32_t& payloadLength) {
  if (!data || !key || length < 1 || keyLength < 1) return nullptr;
  const std::size_t size = 2 * static_cast<std::size_t>(length) + 10;
  auto* out = new (std::nothrow) unsigned char[size]();
  if (!out) return nullptr;
  const scrambler::Outcome outcome = scrambler::Encode(data, length, key, keyLength, out, size);
  if (outcome.status != scrambler::Status::kOk) {
    delete[] out;
    return nullptr;
  }
  payloadLength = outcome.length;
  return out;
}

// A payload shorter than its two checksum bytes, or an empty key, gives null.
unsigned char* VLAnsiMisc::EasyDecodeEx_Bin(const unsigned char* payload, int32_t payloadLength,
                                            const unsigned char* key, int32_t keyLength, int32_t& dataLength) {
  if (!payload || !key || payloadLength < 2 || keyLength < 1) return nullptr;
  const std::size_t size = static_cast<std::size_t>(payloadLength) + 4;
  auto* out = new (std::nothrow) unsigned char[size]();
  if (!out) return nullptr;
  const scrambler::Outcome outcome = scrambler::Decode(payload, payloadLength, key, keyLength, out, size);
  if (outcome.status != scrambler::Status::kOk) {
    delete[] out;
    return nullptr;
  }
  dataLength = outcome.length;
  return out;
}
