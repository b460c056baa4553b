// Scrambler passes, vectorised.  An encoding pass is a running XOR over the
// block (each output byte is the XOR of every input byte up to it and the key
// byte), so a vector's worth is done with a log-step prefix XOR inside the
// register and one XOR with the carry broadcast from the previous vector; the
// carry chain between vectors is a single XOR.  A decoding pass has no chain
// at all: each byte is XOR-ed with its predecessor as it was before the pass.
// Byte sums use the sum-of-absolute-differences instruction against zero.
#include "pass_kernels.h"

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define SCRAMBLER_X86 1
#include <immintrin.h>
#endif

namespace scrambler::detail {
namespace {

uint64_t EncodeScalar(uint8_t* b, std::size_t n, uint8_t& running) {
  uint64_t sum = 0;
  uint8_t r = running;
  for (std::size_t j = 0; j < n; ++j) {
    sum += b[j];
    r = b[j] ^= r;
  }
  running = r;
  return sum;
}

uint64_t DecodeScalar(uint8_t* b, std::size_t n, uint8_t& running) {
  uint64_t sum = 0;
  uint8_t r = running;
  for (std::size_t j = 0; j < n; ++j) {
    const uint8_t c = b[j];
    b[j] = c ^ r;
    sum += b[j];
    r = c;
  }
  running = r;
  return sum;
}

constexpr Kernels kScalar{&EncodeScalar, &DecodeScalar, "scalar"};

#if SCRAMBLER_X86

// ---- 16 bytes a step (SSSE3, part of the x86-64-v2 baseline) ----------------------

inline uint64_t Sum64(__m128i sums) {
  return static_cast<uint64_t>(_mm_cvtsi128_si64(sums)) +
         static_cast<uint64_t>(_mm_cvtsi128_si64(_mm_unpackhi_epi64(sums, sums)));
}

__attribute__((target("ssse3"))) uint64_t EncodeSsse3(uint8_t* b, std::size_t n,
                                                      uint8_t& running) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i last = _mm_set1_epi8(15);
  __m128i carry = _mm_set1_epi8(static_cast<char>(running));
  __m128i sums = zero;
  std::size_t j = 0;
  for (; j + 16 <= n; j += 16) {
    __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + j));
    sums = _mm_add_epi64(sums, _mm_sad_epu8(x, zero));
    x = _mm_xor_si128(x, _mm_slli_si128(x, 1));
    x = _mm_xor_si128(x, _mm_slli_si128(x, 2));
    x = _mm_xor_si128(x, _mm_slli_si128(x, 4));
    x = _mm_xor_si128(x, _mm_slli_si128(x, 8));
    // The prefix's last byte, broadcast, moves the carry on without waiting
    // for this vector's result.
    const __m128i next = _mm_shuffle_epi8(x, last);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(b + j), _mm_xor_si128(x, carry));
    carry = _mm_xor_si128(carry, next);
  }
  uint8_t r = static_cast<uint8_t>(_mm_cvtsi128_si32(carry));
  const uint64_t sum = Sum64(sums);
  const uint64_t tail = EncodeScalar(b + j, n - j, r);
  running = r;
  return sum + tail;
}

__attribute__((target("ssse3"))) uint64_t DecodeSsse3(uint8_t* b, std::size_t n,
                                                      uint8_t& running) {
  const __m128i zero = _mm_setzero_si128();
  __m128i previous = _mm_set1_epi8(static_cast<char>(running));
  __m128i sums = zero;
  std::size_t j = 0;
  for (; j + 16 <= n; j += 16) {
    const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + j));
    const __m128i p = _mm_xor_si128(c, _mm_alignr_epi8(c, previous, 15));
    previous = c;
    sums = _mm_add_epi64(sums, _mm_sad_epu8(p, zero));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(b + j), p);
  }
  uint8_t r = j == 0 ? running
                     : static_cast<uint8_t>(_mm_cvtsi128_si32(_mm_srli_si128(previous, 15)));
  const uint64_t sum = Sum64(sums);
  const uint64_t tail = DecodeScalar(b + j, n - j, r);
  running = r;
  return sum + tail;
}

constexpr Kernels kSsse3{&EncodeSsse3, &DecodeSsse3, "SSSE3"};

// ---- 32 bytes a step (AVX2), chosen at run time ------------------------------------

__attribute__((target("avx2"))) inline uint64_t Sum64(__m256i sums) {
  return Sum64(_mm_add_epi64(_mm256_castsi256_si128(sums), _mm256_extracti128_si256(sums, 1)));
}

__attribute__((target("avx2"))) uint64_t EncodeAvx2(uint8_t* b, std::size_t n, uint8_t& running) {
  const __m256i zero = _mm256_setzero_si256();
  const __m256i last = _mm256_set1_epi8(15);
  __m256i carry = _mm256_set1_epi8(static_cast<char>(running));
  __m256i sums = zero;
  std::size_t j = 0;
  for (; j + 32 <= n; j += 32) {
    __m256i x = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(b + j));
    sums = _mm256_add_epi64(sums, _mm256_sad_epu8(x, zero));
    // Prefix inside each 16-byte lane, then the low lane's total into the high lane.
    x = _mm256_xor_si256(x, _mm256_slli_si256(x, 1));
    x = _mm256_xor_si256(x, _mm256_slli_si256(x, 2));
    x = _mm256_xor_si256(x, _mm256_slli_si256(x, 4));
    x = _mm256_xor_si256(x, _mm256_slli_si256(x, 8));
    const __m256i lane_totals = _mm256_shuffle_epi8(x, last);
    x = _mm256_xor_si256(x, _mm256_permute2x128_si256(lane_totals, lane_totals, 0x08));
    const __m256i next = _mm256_permute4x64_epi64(_mm256_shuffle_epi8(x, last), 0xFF);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(b + j), _mm256_xor_si256(x, carry));
    carry = _mm256_xor_si256(carry, next);
  }
  uint8_t r = static_cast<uint8_t>(_mm256_extract_epi8(carry, 0));
  const uint64_t sum = Sum64(sums);
  const uint64_t tail = EncodeSsse3(b + j, n - j, r);
  running = r;
  return sum + tail;
}

__attribute__((target("avx2"))) uint64_t DecodeAvx2(uint8_t* b, std::size_t n, uint8_t& running) {
  const __m256i zero = _mm256_setzero_si256();
  __m256i previous = _mm256_set1_epi8(static_cast<char>(running));
  __m256i sums = zero;
  std::size_t j = 0;
  for (; j + 32 <= n; j += 32) {
    const __m256i c = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(b + j));
    // c shifted up by one byte across the lanes, the previous vector's last byte first.
    const __m256i shifted = _mm256_alignr_epi8(c, _mm256_permute2x128_si256(previous, c, 0x21), 15);
    const __m256i p = _mm256_xor_si256(c, shifted);
    previous = c;
    sums = _mm256_add_epi64(sums, _mm256_sad_epu8(p, zero));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(b + j), p);
  }
  uint8_t r = j == 0 ? running : static_cast<uint8_t>(_mm256_extract_epi8(previous, 31));
  const uint64_t sum = Sum64(sums);
  const uint64_t tail = DecodeSsse3(b + j, n - j, r);
  running = r;
  return sum + tail;
}

constexpr Kernels kAvx2{&EncodeAvx2, &DecodeAvx2, "AVX2"};

#endif  // SCRAMBLER_X86

Kernels Choose() {
#if SCRAMBLER_X86
  __builtin_cpu_init();
  if (__builtin_cpu_supports("avx2")) return kAvx2;
  if (__builtin_cpu_supports("ssse3")) return kSsse3;
#endif
  return kScalar;
}

}  // namespace

const Kernels& PassKernels() {
  static const Kernels chosen = Choose();
  return chosen;
}

// All passes run over one block while it sits in the first-level cache, then
// the next block; each pass carries its running value from block to block, so
// a pass needs its key byte only as the running value before the first block.
constexpr std::size_t kBlockBytes = 8192;

uint32_t EncodePasses(uint8_t* data, std::size_t n, uint8_t* running, int32_t passes,
                      const Kernels& kernels) {
  uint64_t sum = 0;
  for (std::size_t at = 0; at < n; at += kBlockBytes) {
    const std::size_t len = n - at < kBlockBytes ? n - at : kBlockBytes;
    for (int32_t k = 0; k < passes; ++k) sum += kernels.encode(data + at, len, running[k]);
  }
  return static_cast<uint32_t>(sum);
}

uint32_t DecodePasses(uint8_t* data, std::size_t n, uint8_t* running, int32_t passes,
                      const Kernels& kernels) {
  uint64_t sum = 0;
  for (std::size_t at = 0; at < n; at += kBlockBytes) {
    const std::size_t len = n - at < kBlockBytes ? n - at : kBlockBytes;
    for (int32_t k = passes - 1; k >= 0; --k) sum += kernels.decode(data + at, len, running[k]);
  }
  return static_cast<uint32_t>(sum);
}

int SupportedKernels(const Kernels** out, int capacity) {
  int count = 0;
  auto add = [&](const Kernels& k) {
    if (count < capacity) out[count++] = &k;
  };
  add(kScalar);
#if SCRAMBLER_X86
  __builtin_cpu_init();
  if (__builtin_cpu_supports("ssse3")) add(kSsse3);
  if (__builtin_cpu_supports("avx2")) add(kAvx2);
#endif
  return count;
}

}  // namespace scrambler::detail
