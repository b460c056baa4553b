// The inner loops of the scrambler: one keyed XOR-chain pass over a block of
// bytes, in place, returning the sum of the byte values that entered the pass
// (encoding) or that the pass recovered (decoding).  Several forms exist, one
// per instruction set; PassKernels() picks the widest that the processor
// running the program supports, once.
#pragma once

#include <cstddef>
#include <cstdint>

namespace scrambler::detail {

// Encoding pass: b[j] ^= b[j - 1] after it changed, b[-1] taken as `running`.
// On return `running` is the last byte written (the carry into the next block).
using EncodePass = uint64_t (*)(uint8_t* block, std::size_t n, uint8_t& running);

// Decoding pass: b[j] ^= b[j - 1] before it changed, b[-1] taken as `running`.
// On return `running` is the last byte as it was before the pass.
using DecodePass = uint64_t (*)(uint8_t* block, std::size_t n, uint8_t& running);

struct Kernels {
  EncodePass encode;
  DecodePass decode;
  const char* name;  // the instruction set the forms use
};

// The forms for this processor.
const Kernels& PassKernels();

// Every form this build carries that the processor supports, widest last (for
// tests that compare them with each other).
int SupportedKernels(const Kernels** out, int capacity);

// Every pass of a key over n bytes, in place: passes in key order (encoding)
// or in reverse key order (decoding).  `running` holds the masked key bytes
// and is used up as the passes' running values.  Returns the sum of every
// byte value that entered a pass (encoding) or that a pass recovered
// (decoding), modulo 2^32.
uint32_t EncodePasses(uint8_t* data, std::size_t n, uint8_t* running, int32_t passes,
                      const Kernels& kernels = PassKernels());
uint32_t DecodePasses(uint8_t* data, std::size_t n, uint8_t* running, int32_t passes,
                      const Kernels& kernels = PassKernels());

}  // namespace scrambler::detail
