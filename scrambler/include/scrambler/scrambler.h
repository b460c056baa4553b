// The payload scrambler: a keyed XOR chain over the data, one pass per key
// byte, followed by a 16-bit checksum (high byte first) of every byte value
// that entered a pass.  A payload is always the data length plus 2 bytes.
//
// This is the one implementation.  The forms that callers see differ only in
// how they report failure and who owns the output, and are thin wrappers:
//   - the exported C functions EasyEncodeEx_Bin / EasyDecodeEx_Bin
//     (easy_encoder.h, codes kLibraryForm),
//   - ToolEncode / ToolDecode below (codes kToolForm), used by the tools,
//   - the allocating form of the utility library, which calls Encode / Decode
//     and maps every failure to a null result.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>

namespace scrambler {

enum class Status {
  kOk,
  kBadArgument,      // a length below its minimum, a missing buffer, or an output too small
  kNoMemory,         // the masked working copy of the key could not be allocated
  kChecksumDiffers,  // decode only: wrong key or damaged payload
};

struct Outcome {
  Status status;
  // Encode: the payload length (data length + 2); decode: the data length.
  // Only meaningful when status is kOk.
  int32_t length;
};

// Points in a decode run that a tracing caller may want to report.
enum class DecodeStep {
  kArgumentsChecked,  // before the working copy of the key is made
  kKeyCopied,         // before the passes run
  kChecksumDiffers,   // after the passes, when the sums do not agree
};

// Lets a caller watch a run or supply the key copy (for tracing and tests).
class Hooks {
 public:
  virtual ~Hooks() = default;
  // Allocates the working copy of the key; a null result counts as no memory.
  virtual std::unique_ptr<uint8_t[]> AllocateKeyCopy(std::size_t size);
  virtual void OnDecodeStep(DecodeStep) {}
};

// Output capacity for callers that cannot tell it (the C interface): the
// caller then guarantees the documented minimum size.
inline constexpr std::size_t kUnknownCapacity = std::numeric_limits<std::size_t>::max();

// Scrambles dataLen >= 1 bytes under a key of keyLen >= 1 bytes into exactly
// dataLen + 2 bytes of output (output may be data itself).  On failure the
// output is untouched.
Outcome Encode(const uint8_t* data, int32_t dataLen, const uint8_t* key, int32_t keyLen,
               uint8_t* output, std::size_t outputCapacity = kUnknownCapacity,
               Hooks* hooks = nullptr);

// Unscrambles a payload of payloadLen >= 2 bytes.  Needs payloadLen bytes of
// output; on success they hold the data and two zero bytes, and the result
// length is payloadLen - 2.  The payload is never read outside its length.
Outcome Decode(const uint8_t* payload, int32_t payloadLen, const uint8_t* key, int32_t keyLen,
               uint8_t* output, std::size_t outputCapacity = kUnknownCapacity,
               Hooks* hooks = nullptr);

// The failure codes of one form; success always returns the length.
struct FormCodes {
  int32_t badArgument;
  int32_t encodeNoMemory;
  int32_t decodeNoMemory;
  int32_t checksumDiffers;
};

inline constexpr FormCodes kLibraryForm{-307, -303, 0, -2};
inline constexpr FormCodes kToolForm{-2, -3, 0, -2};

// The result of an Encode or Decode outcome as the given form reports it.
int32_t EncodeResult(const FormCodes& codes, Outcome outcome);
int32_t DecodeResult(const FormCodes& codes, Outcome outcome);

// The tool form: Encode / Decode reported with kToolForm codes.
int32_t ToolEncode(const uint8_t* data, int32_t dataLen, const uint8_t* key, int32_t keyLen,
                   uint8_t* output, std::size_t outputCapacity = kUnknownCapacity,
                   Hooks* hooks = nullptr);
int32_t ToolDecode(const uint8_t* payload, int32_t payloadLen, const uint8_t* key,
                   int32_t keyLen, uint8_t* output, std::size_t outputCapacity = kUnknownCapacity,
                   Hooks* hooks = nullptr);

}  // namespace scrambler
