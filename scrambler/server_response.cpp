// The server-response path shared by the Java binding and scrambletest.
#include "scrambler/server_response.h"

#include "scrambler/rc4.h"
#include "scrambler/settings.h"

namespace scrambler {
namespace {

// Tracing is optional: with null hooks the decoder runs the same steps silently.
void Report(ResponseHooks* hooks, ResponseStep step, const uint8_t* work, int32_t result) {
  if (hooks != nullptr) hooks->OnResponseStep(step, work, result);
}

}  // namespace

int32_t DecodeServerResponse(const uint8_t* response, int32_t length, const uint8_t* key,
                             int32_t key_length, uint8_t* work, std::size_t capacity,
                             const FormCodes& codes, ResponseHooks* hooks) {
  // On success n is the data length, two less than the payload; otherwise it is a code from the
  // caller's codes.
  const int32_t n =
      DecodeResult(codes, Decode(response, length, key, key_length, work, capacity, hooks));
  Report(hooks, ResponseStep::kUnscrambled, work, n);
  // Zero stops here too, since no data is left to decrypt. The hook has had one report by now,
  // whatever the outcome.
  if (n <= 0) return n;

  _RC4_KEY state_a;
  _RC4_KEY state_b;
  Report(hooks, ResponseStep::kKeyAReady, work, n);
  if (!rc4::Init(settings::kResponseKeyA, settings::kResponseKeyALength, &state_a)) {
    return kResponseRc4Failed;
  }
  Report(hooks, ResponseStep::kKeyBReady, work, n);
  if (!rc4::Init(settings::kResponseKeyB, settings::kResponseKeyBLength, &state_b)) {
    return kResponseRc4Failed;
  }
  // Reports go out before the call that follows them, so a hook still sees both RC4 layers in work
  // here.
  Report(hooks, ResponseStep::kLayerBRemoved, work, n);
  if (!rc4::Works(work, n, &state_b)) return kResponseRc4Failed;
  Report(hooks, ResponseStep::kLayerARemoved, work, n);
  if (!rc4::Works(work, n, &state_a)) return kResponseRc4Failed;
  Report(hooks, ResponseStep::kPlain, work, n);
  return n;
}

// bytes needs room for 2 * count. Shifting and masking give low byte first on any host: 0xD55C
// becomes 5C D5.
void Utf16KeyBytes(const uint16_t* units, std::size_t count, uint8_t* bytes) {
  for (std::size_t i = 0; i < count; ++i) {
    bytes[2 * i] = static_cast<uint8_t>(units[i] & 0xFF);
    bytes[2 * i + 1] = static_cast<uint8_t>(units[i] >> 8);
  }
}

}  // namespace scrambler
