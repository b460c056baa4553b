// Server responses turned back into plain bytes: unscrambled with the key the
// client supplies, then the two RC4 layers of the built-in response keys
// removed (layer B first, then layer A).  The one implementation behind the
// Java binding and scrambletest; the tool watches the run through the hooks
// to print its trace.
#pragma once

#include <cstddef>
#include <cstdint>

#include "scrambler/scrambler.h"

namespace scrambler {

// Points of a response run that a tracing caller may report.
enum class ResponseStep {
  kUnscrambled,    // after the scrambler, with its result (may be a failure code)
  kKeyAReady,      // before the schedule of response key A
  kKeyBReady,      // before the schedule of response key B
  kLayerBRemoved,  // before layer B is removed
  kLayerARemoved,  // before layer A is removed
  kPlain,          // the work buffer holds the plain bytes
};

class ResponseHooks : public Hooks {
 public:
  // `result` is the scrambler's result at kUnscrambled and the plain length
  // at every later step.
  virtual void OnResponseStep(ResponseStep, const uint8_t* /*work*/, int32_t /*result*/) {}
};

// The RC4 stage refused to run (cannot happen with valid built-in keys).
inline constexpr int32_t kResponseRc4Failed = -1000;

// Unscrambles the response of `length` bytes with the key into `work`
// (`capacity` bytes, at least `length`) and removes both RC4 layers in place.
// Returns the plain length (> 0); otherwise the scrambler's failure code in
// the given form, 0 for an empty result, or kResponseRc4Failed.
int32_t DecodeServerResponse(const uint8_t* response, int32_t length, const uint8_t* key,
                             int32_t key_length, uint8_t* work, std::size_t capacity,
                             const FormCodes& codes, ResponseHooks* hooks = nullptr);

// The UTF-16 units of a key as the bytes the scrambler reads: each unit low
// byte first, whatever the host's byte order (2 * count bytes).
void Utf16KeyBytes(const uint16_t* units, std::size_t count, uint8_t* bytes);

}  // namespace scrambler
