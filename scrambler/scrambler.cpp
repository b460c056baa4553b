/*
 * Scrambles data under a key into a payload two bytes longer, and turns such payloads back. Encode
 * masks the data into the output, runs one chained XOR pass per key byte over it there and appends
 * the 16-bit sum of the bytes that entered the passes. Decode copies the payload, undoes the
 * passes and removes the mask once the sums agree. Both return an Outcome, which the form
 * functions turn into a single number: a length or that form's error code.
 */
#include "scrambler/scrambler.h"

#include <cstring>
#include <new>

#include "pass_kernels.h"
#include "scrambler/settings.h"

namespace scrambler {

// The nothrow form gives null when memory runs out, which the callers report as kNoMemory instead
// of letting an exception through.
std::unique_ptr<uint8_t[]> Hooks::AllocateKeyCopy(std::size_t size) {
  return std::unique_ptr<uint8_t[]>(new (std::nothrow) uint8_t[size]);
}

namespace {

Hooks& DefaultHooks() {
  static Hooks hooks;  // stateless; shared safely by every thread
  return hooks;
}

// Returns null if the allocation failed. The caller's key is const, while the passes need bytes
// they can overwrite.
std::unique_ptr<uint8_t[]> MaskedKeyCopy(const uint8_t* key, int32_t keyLen, Hooks& hooks) {
  auto copy = hooks.AllocateKeyCopy(static_cast<std::size_t>(keyLen));
  if (copy) {
    for (int32_t i = 0; i < keyLen; ++i) copy[i] = key[i] ^ settings::kKeyMask;
  }
  return copy;
}

}  // namespace

Outcome Encode(const uint8_t* data, int32_t dataLen, const uint8_t* key, int32_t keyLen,
               uint8_t* output, std::size_t outputCapacity, Hooks* hooks) {
  Hooks& h = hooks ? *hooks : DefaultHooks();
  // The sign tests come first, so a negative length is never cast to a huge size. Four data bytes
  // need a capacity of 6; 5 is refused.
  if (dataLen < 1 || keyLen < 1 || data == nullptr || key == nullptr || output == nullptr ||
      outputCapacity < static_cast<std::size_t>(dataLen) + 2) {
    return {Status::kBadArgument, 0};
  }
  // Done before the output is touched, so a failed encode leaves it unchanged.
  const auto maskedKey = MaskedKeyCopy(key, keyLen, h);
  if (!maskedKey) return {Status::kNoMemory, 0};

  const int32_t n = dataLen;
  for (int32_t j = 0; j < n; ++j) output[j] = data[j] ^ settings::kDataMask;

  // The masked key copy is used up as the passes' running values.
  const uint32_t sum =
      detail::EncodePasses(output, static_cast<std::size_t>(n), maskedKey.get(), keyLen);

  // Just the low 16 bits are kept: a sum of 0x0102 is stored as 01 02.
  output[n] = static_cast<uint8_t>(sum >> 8);
  output[n + 1] = static_cast<uint8_t>(sum);
  return {Status::kOk, n + 2};
}

Outcome Decode(const uint8_t* payload, int32_t payloadLen, const uint8_t* key, int32_t keyLen,
               uint8_t* output, std::size_t outputCapacity, Hooks* hooks) {
  Hooks& h = hooks ? *hooks : DefaultHooks();
  // The output must take the whole payload, checksum included, because decoding works on a full
  // copy there.
  if (payloadLen < 2 || keyLen < 1 || payload == nullptr || key == nullptr || output == nullptr ||
      outputCapacity < static_cast<std::size_t>(payloadLen)) {
    return {Status::kBadArgument, 0};
  }
  h.OnDecodeStep(DecodeStep::kArgumentsChecked);
  const auto maskedKey = MaskedKeyCopy(key, keyLen, h);
  if (!maskedKey) return {Status::kNoMemory, 0};
  h.OnDecodeStep(DecodeStep::kKeyCopied);

  // memmove, because payload and output may be the same buffer.
  std::memmove(output, payload, static_cast<std::size_t>(payloadLen));
  const int32_t n = payloadLen - 2;
  const uint32_t stored = static_cast<uint32_t>(output[n]) << 8 | output[n + 1];

  // Undo the passes last key byte first; each one recovers, and sums, exactly
  // the bytes that entered the matching encoding pass.
  const uint32_t sum =
      detail::DecodePasses(output, static_cast<std::size_t>(n), maskedKey.get(), keyLen);

  // The running sum can outgrow 16 bits, so it is cut to what the payload can store.
  if ((sum & 0xFFFF) != stored) {
    h.OnDecodeStep(DecodeStep::kChecksumDiffers);
    // By now the output holds unchained, still masked bytes, not its former content.
    return {Status::kChecksumDiffers, 0};
  }
  // The mask comes off after the comparison, since the sum covers masked bytes.
  for (int32_t j = 0; j < n; ++j) output[j] ^= settings::kDataMask;
  output[n] = 0;
  output[n + 1] = 0;
  return {Status::kOk, n};
}

int32_t EncodeResult(const FormCodes& codes, Outcome outcome) {
  switch (outcome.status) {
    case Status::kOk: return outcome.length;
    case Status::kBadArgument: return codes.badArgument;
    case Status::kNoMemory: return codes.encodeNoMemory;
    case Status::kChecksumDiffers: break;  // encoding never compares sums
  }
  return codes.badArgument;
}

// Codes can coincide with lengths: where decodeNoMemory is 0, it equals the result of a two-byte
// payload.
int32_t DecodeResult(const FormCodes& codes, Outcome outcome) {
  switch (outcome.status) {
    case Status::kOk: return outcome.length;
    case Status::kBadArgument: return codes.badArgument;
    case Status::kNoMemory: return codes.decodeNoMemory;
    case Status::kChecksumDiffers: return codes.checksumDiffers;
  }
  return codes.badArgument;
}

int32_t ToolEncode(const uint8_t* data, int32_t dataLen, const uint8_t* key, int32_t keyLen,
                   uint8_t* output, std::size_t outputCapacity, Hooks* hooks) {
  return EncodeResult(kToolForm,
                      Encode(data, dataLen, key, keyLen, output, outputCapacity, hooks));
}

int32_t ToolDecode(const uint8_t* payload, int32_t payloadLen, const uint8_t* key,
                   int32_t keyLen, uint8_t* output, std::size_t outputCapacity, Hooks* hooks) {
  return DecodeResult(kToolForm,
                      Decode(payload, payloadLen, key, keyLen, output, outputCapacity, hooks));
}

}  // namespace scrambler
