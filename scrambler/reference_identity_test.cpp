// The scrambler and RC4 against straightforward byte-at-a-time forms of the
// same algorithms, on fixed inputs and keys: every length from 1 to a few
// vector widths, block edges, large buffers, odd alignments and in-place use.
// The fast code paths must give byte-identical payloads, data and RC4 states.
//
// The digests were taken from the byte-at-a-time implementation that this
// library shipped before the vectorised one, so they pin the outputs to those
// of earlier releases as well as to the reference forms below.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "scrambler/easy_encoder.h"
#include "scrambler/pass_kernels.h"
#include "scrambler/rc4.h"
#include "scrambler/scrambler.h"
#include "scrambler/settings.h"

namespace {

using Bytes = std::vector<uint8_t>;
namespace settings = scrambler::settings;

// ---- Reference forms ------------------------------------------------------------

Bytes ReferenceEncode(const Bytes& data, const Bytes& key) {
  const std::size_t n = data.size();
  Bytes out(n + 2);
  for (std::size_t j = 0; j < n; ++j) out[j] = data[j] ^ settings::kDataMask;
  uint32_t sum = 0;
  for (uint8_t k : key) {
    uint8_t running = k ^ settings::kKeyMask;
    for (std::size_t j = 0; j < n; ++j) {
      sum += out[j];
      out[j] ^= running;
      running = out[j];
    }
  }
  out[n] = static_cast<uint8_t>(sum >> 8);
  out[n + 1] = static_cast<uint8_t>(sum);
  return out;
}

// The data and two zero bytes, or an empty vector when the checksum differs.
Bytes ReferenceDecode(const Bytes& payload, const Bytes& key) {
  Bytes out = payload;
  const std::size_t n = payload.size() - 2;
  const uint32_t stored = static_cast<uint32_t>(out[n]) << 8 | out[n + 1];
  uint32_t sum = 0;
  for (std::size_t k = key.size(); k-- > 0;) {
    uint8_t running = key[k] ^ settings::kKeyMask;
    for (std::size_t j = 0; j < n; ++j) {
      const uint8_t c = out[j];
      out[j] = c ^ running;
      sum += out[j];
      running = c;
    }
  }
  if ((sum & 0xFFFF) != stored) return {};
  for (std::size_t j = 0; j < n; ++j) out[j] ^= settings::kDataMask;
  out[n] = 0;
  out[n + 1] = 0;
  return out;
}

struct ReferenceRc4 {
  uint8_t s[256];
  uint8_t i = 0, j = 0;

  explicit ReferenceRc4(const Bytes& key, const uint8_t* start = nullptr) {
    for (int k = 0; k < 256; ++k) s[k] = start ? start[k] : static_cast<uint8_t>(k);
    const std::size_t len = std::min<std::size_t>(key.size(), 256);
    uint8_t jj = 0;
    for (int k = 0; k < 256; ++k) {
      jj = static_cast<uint8_t>(jj + key[k % len] + s[k]);
      std::swap(s[k], s[jj]);
    }
  }
  void Apply(uint8_t* data, std::size_t n) {
    for (std::size_t k = 0; k < n; ++k) {
      i = static_cast<uint8_t>(i + 1);
      j = static_cast<uint8_t>(j + s[i]);
      std::swap(s[i], s[j]);
      data[k] ^= s[static_cast<uint8_t>(s[i] + s[j])];
    }
  }
};

// ---- Fixed inputs ---------------------------------------------------------------

Bytes Pseudo(std::size_t n, uint32_t seed) {
  Bytes out(n);
  uint32_t x = seed * 2654435761u + 1;
  for (auto& b : out) {
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    b = static_cast<uint8_t>(x);
  }
  return out;
}

Bytes Ascii(const char* s) { return Bytes(s, s + std::strlen(s)); }

std::vector<std::size_t> Lengths() {
  std::vector<std::size_t> lengths;
  for (std::size_t n = 1; n <= 130; ++n) lengths.push_back(n);
  for (std::size_t n : {255, 256, 257, 511, 512, 513, 1000, 4095, 4096, 4097, 8191, 8192, 8193,
                        16383, 16384, 16385, 65549, 200003}) {
    lengths.push_back(n);
  }
  return lengths;
}

std::vector<Bytes> Keys() {
  Bytes utf16_key;  // a UTF-16 key in little-endian order: every other byte is 0
  for (char c : std::string("Response-Key")) {
    utf16_key.push_back(static_cast<uint8_t>(c));
    utf16_key.push_back(0);
  }
  return {Bytes(settings::kUrlKey, settings::kUrlKey + settings::kUrlKeyLength),
          Bytes{0x41},
          Bytes{settings::kKeyMask},  // masks to a zero key byte
          Bytes{0x01, 0x02},
          Ascii("mirthQab"),
          utf16_key,
          Pseudo(33, 7),
          Pseudo(300, 8)};
}

// FNV-1a over every byte the calls produced, with their lengths between them.
struct Digest {
  uint64_t h = 14695981039346656037ull;
  void Add(const uint8_t* p, std::size_t n) {
    for (std::size_t k = 0; k < n; ++k) h = (h ^ p[k]) * 1099511628211ull;
  }
  void Add(const Bytes& b) { Add(b.data(), b.size()); }
  void Add(int64_t v) {
    uint8_t raw[8];
    std::memcpy(raw, &v, 8);
    Add(raw, 8);
  }
};

std::string Hex(uint64_t v) {
  char text[24];
  std::snprintf(text, sizeof text, "0x%016llx", static_cast<unsigned long long>(v));
  return text;
}

// ---- Scrambler --------------------------------------------------------------------

TEST(ScramblerIdentity, EncodeAndDecodeMatchTheByteAtATimeForms) {
  Digest digest;
  const auto keys = Keys();
  for (std::size_t key_no = 0; key_no < keys.size(); ++key_no) {
    const Bytes& key = keys[key_no];
    for (std::size_t n : Lengths()) {
      // Long buffers with the long keys only once, to keep the test quick.
      if (n > 20000 && key.size() > 40) continue;
      const Bytes data = Pseudo(n, static_cast<uint32_t>(n * 31 + key_no));
      const Bytes expected = ReferenceEncode(data, key);
      const std::size_t offset = (n + key_no) % 7;  // the buffers at every alignment

      // Separate buffers, output at an odd offset.
      Bytes out_storage(n + 2 + 16, 0xEE);
      uint8_t* out = out_storage.data() + offset;
      ASSERT_EQ(EasyEncodeEx_Bin(data.data(), static_cast<int32_t>(n), key.data(),
                                 static_cast<int32_t>(key.size()), out),
                static_cast<int32_t>(n + 2));
      ASSERT_TRUE(std::equal(expected.begin(), expected.end(), out))
          << "encode, key " << key_no << ", length " << n;
      ASSERT_TRUE(std::all_of(out + n + 2, out_storage.data() + out_storage.size(),
                              [](uint8_t b) { return b == 0xEE; }))
          << "encode wrote past the payload, length " << n;
      digest.Add(expected);

      // In place: the data and the output are one buffer.
      Bytes in_place(n + 2 + 16);
      std::copy(data.begin(), data.end(), in_place.begin() + offset);
      ASSERT_EQ(EasyEncodeEx_Bin(in_place.data() + offset, static_cast<int32_t>(n), key.data(),
                                 static_cast<int32_t>(key.size()), in_place.data() + offset),
                static_cast<int32_t>(n + 2));
      ASSERT_TRUE(std::equal(expected.begin(), expected.end(), in_place.begin() + offset))
          << "encode in place, length " << n;

      // Decode: the data and two zero bytes.
      const Bytes back = ReferenceDecode(expected, key);
      ASSERT_FALSE(back.empty());
      Bytes dec_storage(n + 2 + 16, 0xEE);
      uint8_t* dec = dec_storage.data() + (offset + 3) % 7;
      ASSERT_EQ(EasyDecodeEx_Bin(expected.data(), static_cast<int32_t>(n + 2), key.data(),
                                 static_cast<int32_t>(key.size()), dec),
                static_cast<int32_t>(n));
      ASSERT_TRUE(std::equal(back.begin(), back.end(), dec)) << "decode, length " << n;
      ASSERT_TRUE(std::equal(data.begin(), data.end(), dec));

      // Decode in place.
      Bytes payload = expected;
      ASSERT_EQ(EasyDecodeEx_Bin(payload.data(), static_cast<int32_t>(n + 2), key.data(),
                                 static_cast<int32_t>(key.size()), payload.data()),
                static_cast<int32_t>(n));
      ASSERT_EQ(payload, back);

      // A changed byte: the decoder agrees with the reference on the verdict.
      Bytes damaged = expected;
      damaged[(n * 7) % n] ^= 0x10;
      const bool reference_accepts = !ReferenceDecode(damaged, key).empty();
      Bytes damaged_out(n + 2);
      const int32_t verdict =
          EasyDecodeEx_Bin(damaged.data(), static_cast<int32_t>(n + 2), key.data(),
                           static_cast<int32_t>(key.size()), damaged_out.data());
      ASSERT_EQ(verdict, reference_accepts ? static_cast<int32_t>(n) : -2) << "length " << n;
      digest.Add(int64_t{verdict});
    }
  }
  EXPECT_EQ(Hex(digest.h), "0x4a9b11b0a2486b40") << "payload digest";
}

// Every instruction-set form this processor runs, not only the one chosen for
// it, against the byte-at-a-time form: one pass at every length up to a few
// vector widths and at every alignment, with its running value and its sum.
TEST(ScramblerIdentity, EveryPassFormMatchesTheByteForm) {
  const scrambler::detail::Kernels* forms[8];
  const int count = scrambler::detail::SupportedKernels(forms, 8);
  ASSERT_GE(count, 1);
  ASSERT_STREQ(forms[0]->name, "scalar");
  for (int f = 1; f < count; ++f) {
    for (std::size_t n = 0; n <= 200; ++n) {
      for (std::size_t offset = 0; offset < 4; ++offset) {
        const Bytes data = Pseudo(n + offset, static_cast<uint32_t>(n * 5 + offset));
        for (bool encode : {true, false}) {
          Bytes want = data, got = data;
          uint8_t want_running = static_cast<uint8_t>(n * 37 + offset);
          uint8_t got_running = want_running;
          const auto byte_form = encode ? forms[0]->encode : forms[0]->decode;
          const auto wide_form = encode ? forms[f]->encode : forms[f]->decode;
          const uint64_t want_sum = byte_form(want.data() + offset, n, want_running);
          const uint64_t got_sum = wide_form(got.data() + offset, n, got_running);
          ASSERT_EQ(want, got) << forms[f]->name << (encode ? " encode" : " decode") << ", " << n;
          ASSERT_EQ(want_sum, got_sum) << forms[f]->name << ", length " << n;
          ASSERT_EQ(want_running, got_running) << forms[f]->name << ", length " << n;
        }
      }
    }
    // All passes of a key over a buffer of several blocks.
    const Bytes data = Pseudo(70001, 11);
    for (bool encode : {true, false}) {
      Bytes want = data, got = data;
      Bytes want_key = Pseudo(17, 12), got_key = want_key;
      const auto pass = encode ? &scrambler::detail::EncodePasses : &scrambler::detail::DecodePasses;
      const uint32_t want_sum = pass(want.data(), want.size(), want_key.data(), 17, *forms[0]);
      const uint32_t got_sum = pass(got.data(), got.size(), got_key.data(), 17, *forms[f]);
      ASSERT_EQ(want, got) << forms[f]->name;
      ASSERT_EQ(want_sum, got_sum) << forms[f]->name;
    }
  }
}

// ---- RC4 ------------------------------------------------------------------------

TEST(Rc4Identity, WorksMatchesTheReferenceInAnySplitAndKeepsTheState) {
  Digest digest;
  const std::vector<Bytes> keys = {
      Bytes(settings::kResponseKeyA, settings::kResponseKeyA + settings::kResponseKeyALength),
      Bytes(settings::kResponseKeyB, settings::kResponseKeyB + settings::kResponseKeyBLength),
      Bytes{0x01}, Pseudo(256, 3), Pseudo(300, 4)};
  // Pieces that cross every short width, and long runs.
  const std::vector<std::size_t> pieces = {1, 2, 3, 7, 8, 9, 15, 16, 17, 31, 64, 255, 256, 257,
                                           1000, 4096, 65543, 5, 300000};
  for (std::size_t key_no = 0; key_no < keys.size(); ++key_no) {
    Bytes key = keys[key_no];
    if (key[0] == 0) key[0] = 1;  // RC4Init refuses a leading zero byte
    ReferenceRc4 reference(key);
    _RC4_KEY state;
    ASSERT_EQ(RC4Init(key.data(), static_cast<int32_t>(key.size()), &state), 0);
    ASSERT_EQ(0, std::memcmp(state.state, reference.s, 256));

    std::size_t total = 0;
    for (std::size_t piece : pieces) {
      Bytes storage = Pseudo(piece + 16, static_cast<uint32_t>(piece + key_no));
      const std::size_t offset = (total + key_no) % 8;
      Bytes expected(storage.begin() + offset, storage.begin() + offset + piece);
      reference.Apply(expected.data(), piece);
      ASSERT_EQ(RC4Works(storage.data() + offset, static_cast<int32_t>(piece), &state), 0);
      ASSERT_TRUE(std::equal(expected.begin(), expected.end(), storage.begin() + offset))
          << "key " << key_no << ", piece " << piece << " after " << total;
      ASSERT_EQ(0, std::memcmp(state.state, reference.s, 256)) << "state after piece " << piece;
      ASSERT_EQ(state.x, reference.i);
      ASSERT_EQ(state.y, reference.j);
      digest.Add(expected);
      total += piece;
    }
  }
  EXPECT_EQ(Hex(digest.h), "0x503945a886cba359") << "keystream digest";
}

TEST(Rc4Identity, CodeMatchesTheReferenceOnItsOwnStartingTable) {
  // RC4Code's fixed starting table, k -> 167k + 89 (mod 256); it never changes.
  uint8_t table[256];
  for (int k = 0; k < 256; ++k) table[k] = static_cast<uint8_t>(167 * k + 89);
  Digest digest;
  for (std::size_t n : {1, 2, 7, 8, 9, 16, 17, 100, 255, 256, 257, 4096, 70001}) {
    for (const Bytes& key : {Bytes{0x41}, Ascii("SableRiverHub"), Pseudo(257, 9)}) {
      const Bytes input = Pseudo(n, static_cast<uint32_t>(n));
      Bytes expected = input;
      ReferenceRc4(key, table).Apply(expected.data(), n);
      Bytes out(n + 8, 0xEE);
      ASSERT_EQ(RC4Code(key.data(), static_cast<int32_t>(key.size()), input.data(), out.data() + 1,
                        static_cast<int32_t>(n)),
                static_cast<int32_t>(n));
      ASSERT_TRUE(std::equal(expected.begin(), expected.end(), out.begin() + 1)) << "length " << n;
      ASSERT_EQ(out[0], 0xEE);
      ASSERT_EQ(out[n + 1], 0xEE);
      digest.Add(expected);
    }
  }
  EXPECT_EQ(Hex(digest.h), "0xda3d7d5ceccfd803") << "RC4Code digest";
}

}  // namespace
