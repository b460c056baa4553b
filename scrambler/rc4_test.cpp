/*
 * Checks the RC4 keystream, the separate RC4Code cipher and the refusal of bad arguments, through
 * the C++ functions and their C wrappers. Many tests run the cipher over zero bytes: XOR with zero
 * leaves the bare keystream, which can then be compared with published values, with another key's
 * stream or with the same stream made in pieces. The state struct carries the table and both
 * indices from one call to the next, so Init must come first and later calls must follow the order
 * of the data.
 */
#include "scrambler/rc4.h"

#include <gtest/gtest.h>

#include <sys/mman.h>
#include <unistd.h>

#include <climits>
#include <cstring>
#include <numeric>
#include <string>
#include <vector>

namespace scrambler::rc4 {
namespace {

using Bytes = std::vector<uint8_t>;

// Reads two digits per byte, so "0102" gives {1, 2}; an odd last digit would be dropped.
Bytes FromHex(const std::string& hex) {
  Bytes out;
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
    out.push_back(static_cast<uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
  }
  return out;
}

// Needs n of at least 1 and a key whose first byte is not 0, since Works and Init refuse anything
// else.
Bytes Keystream(const Bytes& key, std::size_t n) {
  _RC4_KEY state;
  EXPECT_TRUE(Init(key.data(), static_cast<int32_t>(key.size()), &state));
  Bytes out(n, 0);
  EXPECT_TRUE(Works(out.data(), static_cast<int32_t>(n), &state));
  return out;
}

// The key and the stream are hex text; the stream holds the 16 keystream bytes that start at the
// offset.
struct Vector {
  std::string key;
  std::size_t offset;
  std::string stream;
};

// Published keystream vectors for RC4 (RFC 6229).
TEST(Rc4, MatchesPublishedKeystreams) {
  const Vector vectors[] = {
      {"0102030405", 0, "b2396305f03dc027ccc3524a0a1118a8"},
      {"0102030405", 16, "6982944f18fc82d589c403a47a0d0919"},
      {"0102030405", 240, "28cb1132c96ce286421dcaadb8b69eae"},
      {"0102030405", 256, "1cfcf62b03eddb641d77dfcf7f8d8c93"},
      {"0102030405060708090a0b0c0d0e0f10", 0, "9ac7cc9a609d1ef7b2932899cde41b97"},
      {"0102030405060708090a0b0c0d0e0f10", 16, "5248c4959014126a6e8a84f11d1a9e1c"},
      {"0102030405060708090a0b0c0d0e0f10", 240, "065902e4b620f6cc36c8589f66432f2b"},
      {"0102030405060708090a0b0c0d0e0f10", 256, "d39d566bc6bce3010768151549f3873f"},
  };
  for (const auto& v : vectors) {
    // The stream is made from position 0 and its first bytes dropped. Offsets 0 and 16 ask for 16
    // and 32 bytes and stay on the byte form; 240 and 256 ask for 256 and 272 and take the wide
    // one.
    const Bytes stream = Keystream(FromHex(v.key), v.offset + 16);
    EXPECT_EQ(Bytes(stream.begin() + v.offset, stream.end()), FromHex(v.stream))
        << v.key << " @" << v.offset;
  }
}

TEST(Rc4, KeystreamContinuesAcrossCalls) {
  const Bytes key = {'k', 'e', 'y'};
  const Bytes whole = Keystream(key, 300);
  // A split at 1 or 7 runs the byte form and then the wide form, while 256 and 299 run them the
  // other way round, so the state is handed over in both directions.
  for (int32_t split : {1, 7, 256, 299}) {
    _RC4_KEY state;
    ASSERT_TRUE(Init(key.data(), 3, &state));
    Bytes parts(300, 0);
    ASSERT_TRUE(Works(parts.data(), split, &state));
    ASSERT_TRUE(Works(parts.data() + split, 300 - split, &state));
    EXPECT_EQ(parts, whole) << "split at " << split;
  }
}

TEST(Rc4, TwoLayersUndoInEitherOrder) {
  const Bytes plain = Keystream({'p'}, 100);  // any bytes will do
  const Bytes a = {'A', '1'}, b = {'B', '2', '3'};
  auto apply = [](Bytes data, const Bytes& key) {
    _RC4_KEY state;
    EXPECT_TRUE(Init(key.data(), static_cast<int32_t>(key.size()), &state));
    EXPECT_TRUE(Works(data.data(), static_cast<int32_t>(data.size()), &state));
    return data;
  };
  // Each apply starts a fresh state, so the same key gives the same keystream and the second XOR
  // cancels the first. Two keystreams can be applied in either order because XOR commutes.
  EXPECT_EQ(apply(apply(plain, a), a), plain);
  EXPECT_EQ(apply(apply(plain, a), b), apply(apply(plain, b), a));
  EXPECT_NE(apply(plain, a), plain);
}

TEST(Rc4, OnlyTheFirst256KeyBytesCount) {
  Bytes key(300);
  // The values wrap at 256, so key[255] is 0. The schedule reads one key byte in each of its 256
  // steps and never reaches key[256]. With only 255 bytes the last step goes back to key[0], which
  // is 1, and the table comes out different.
  std::iota(key.begin(), key.end(), uint8_t{1});
  Bytes first(key.begin(), key.begin() + 256);
  EXPECT_EQ(Keystream(key, 64), Keystream(first, 64));
  Bytes shorter(key.begin(), key.begin() + 255);
  EXPECT_NE(Keystream(shorter, 64), Keystream(first, 64));
}

TEST(Rc4, InitRefusesBadKeysWithoutTouchingTheState) {
  struct Case {
    Bytes key;
    int32_t len;
  };
  const Case cases[] = {{{0x00, 'a', 'b'}, 3}, {{0x00}, 1}, {{'a'}, 0}, {{'a'}, -1}};
  for (const auto& c : cases) {
    _RC4_KEY state;
    // A known fill makes a write by a refused call visible, in the table as well as in the two
    // indices.
    std::memset(&state, 0x5A, sizeof state);
    EXPECT_FALSE(Init(c.key.data(), c.len, &state));
    EXPECT_EQ(RC4Init(c.key.data(), c.len, &state), -1000);
    for (unsigned char b : state.state) ASSERT_EQ(b, 0x5A);
    EXPECT_EQ(state.x, 0x5A);
    EXPECT_EQ(state.y, 0x5A);
  }
  const uint8_t k = 'k';
  EXPECT_EQ(RC4Init(nullptr, 1, nullptr), -1000);
  EXPECT_EQ(RC4Init(&k, 1, nullptr), -1000);
}

TEST(Rc4, WorksRefusesEmptyBuffersWithoutTouchingTheState) {
  const Bytes key = {'k'};
  _RC4_KEY state;
  ASSERT_EQ(RC4Init(key.data(), 1, &state), 0);
  uint8_t buf[4] = {1, 2, 3, 4};
  // Moves x from 0 to 3, so a refused call that reset the indices would show up in the comparison
  // below.
  ASSERT_EQ(RC4Works(buf, 3, &state), 0);
  const _RC4_KEY before = state;
  EXPECT_EQ(RC4Works(buf, 0, &state), -1000);
  EXPECT_EQ(RC4Works(buf, -5, &state), -1000);
  EXPECT_EQ(RC4Works(nullptr, 4, &state), -1000);
  EXPECT_EQ(std::memcmp(&before, &state, sizeof state), 0);
  EXPECT_EQ(RC4Works(buf, 4, nullptr), -1000);
}

// Buffers whose length lies within a few steps of INT32_MAX end against a
// page that may not be touched; only the last pages of the 2 GiB mapping are
// ever written (MAP_NORESERVE, so the rest costs nothing).  Each case runs
// the buffer's last bytes through the index arithmetic of a buffer of that
// length and compares them with the keystream a small buffer gets.
TEST(Rc4, BuffersEndingNearTheLargestLengthStayInside) {
  const std::size_t page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
  // One more than INT32_MAX, so even the longest buffer starts a byte inside the mapping.
  const std::size_t span = std::size_t{1} << 31;
  void* map = mmap(nullptr, span + page, PROT_READ | PROT_WRITE,
                   MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
  if (map == MAP_FAILED) GTEST_SKIP() << "no room for a 2 GiB mapping";
  unsigned char* const guard = static_cast<unsigned char*>(map) + span;
  ASSERT_EQ(mprotect(guard, page, PROT_NONE), 0);

  const Bytes key = {'k', 'e', 'y'};
  for (int32_t short_of_max : {0, 1, 5, 13, 18, 19, 31, 32, 33}) {
    const int32_t len = INT32_MAX - short_of_max;
    unsigned char* const data = guard - len;  // the last byte just before the guard page
    // Each value is at least 64, so WorksFrom takes the wide form, whose step arithmetic is what
    // runs close to INT32_MAX.
    for (int32_t rest : {64, 95, 300, 333}) {
      // The skip below is one byte longer, as Works refuses length 0, so x starts at 1 or 18. The
      // wide form then needs 30 or 13 single bytes to reach x % 32 == 31. With 64 bytes left, that
      // leaves one whole step and a tail of 2 or 19.
      for (int32_t skipped : {0, 17}) {  // the keystream's position within a step
        _RC4_KEY state;
        ASSERT_TRUE(Init(key.data(), 3, &state));
        Bytes skip(static_cast<std::size_t>(skipped) + 1, 0);
        ASSERT_TRUE(Works(skip.data(), static_cast<int32_t>(skip.size()), &state));
        _RC4_KEY small_state = state;

        // Clears the range and the byte before it, so the output is bare keystream and a write
        // just ahead of the range can be seen.
        std::memset(data + (len - rest) - 1, 0, static_cast<std::size_t>(rest) + 1);
        // Starting at len - rest keeps the large indices without running the cipher over the 2 GiB
        // before them.
        WorksFrom(data, len - rest, len, &state);
        Bytes expected(static_cast<std::size_t>(rest), 0);
        ASSERT_TRUE(Works(expected.data(), rest, &small_state));
        ASSERT_EQ(Bytes(data + (len - rest), guard), expected)
            << "length INT32_MAX - " << short_of_max << ", last " << rest << " bytes";
        EXPECT_EQ(data[len - rest - 1], 0) << "a byte before the range changed";
        EXPECT_EQ(std::memcmp(&state, &small_state, sizeof state), 0);
      }
    }
  }
  munmap(map, span + page);
}

TEST(Rc4Code, AppliedTwiceRestoresTheInput) {
  // The zero in the middle shows that the key's extent comes from keyLen and not from a
  // terminator.
  const Bytes key = {'c', 0x00, 'd'};
  const Bytes input = Keystream({'i'}, 500);
  Bytes once(500), twice(500);
  EXPECT_EQ(RC4Code(key.data(), 3, input.data(), once.data(), 500), 500);
  EXPECT_EQ(RC4Code(key.data(), 3, once.data(), twice.data(), 500), 500);
  EXPECT_EQ(twice, input);
  EXPECT_NE(once, input);
  Bytes inPlace = input;
  // Code copies each input byte to the output before the XOR and does not read it again, so both
  // pointers may name one buffer.
  EXPECT_EQ(RC4Code(key.data(), 3, inPlace.data(), inPlace.data(), 500), 500);
  EXPECT_EQ(inPlace, once);
}

TEST(Rc4Code, StartsFromItsOwnTableNotTheIdentity) {
  const Bytes key = {'0', '1'};
  const Bytes zeros(64, 0);
  Bytes out(64);
  ASSERT_EQ(RC4Code(key.data(), 2, zeros.data(), out.data(), 64), 64);
  // The key schedule and the generator are the same for both, so the streams differ through the
  // starting table alone.
  EXPECT_NE(out, Keystream(key, 64));
}

// A key length below 1 (or a missing buffer) processes nothing and reports
// 0 bytes; the output is left alone.
TEST(Rc4Code, ProcessesNothingWithoutKeyOrLength) {
  const Bytes key = {'k'};
  const Bytes input = {1, 2, 3};
  struct Case {
    int32_t keyLen;
    int32_t len;
  };
  for (const Case& c : {Case{0, 3}, Case{-1, 3}, Case{1, 0}, Case{1, -2}}) {
    Bytes out = {9, 9, 9};
    EXPECT_EQ(RC4Code(key.data(), c.keyLen, input.data(), out.data(), c.len), 0);
    // The extra parentheses keep the macro from splitting the braced list at its commas.
    EXPECT_EQ(out, (Bytes{9, 9, 9}));
  }
  Bytes out(3);
  EXPECT_EQ(RC4Code(nullptr, 1, input.data(), out.data(), 3), 0);
  EXPECT_EQ(RC4Code(key.data(), 1, nullptr, out.data(), 3), 0);
  EXPECT_EQ(RC4Code(key.data(), 1, input.data(), nullptr, 3), 0);
}

}  // namespace
}  // namespace scrambler::rc4
