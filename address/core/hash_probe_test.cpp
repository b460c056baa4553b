#include "core/hash_probe.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>

namespace addr {
namespace {

// A table of eight slots filled in a constant expression; the keys are
// chosen by their hash so that they collide and the probe wraps at the end.
struct Table {
  std::array<char16_t, 8> keys{};  // 0: empty

  constexpr std::uint32_t Find(char16_t key, std::uint32_t hash) const {
    return ProbeSlot(hash, 8, [&](std::uint32_t s) { return keys[s] == 0; },
                     [&](std::uint32_t s) { return keys[s] == key; });
  }
  constexpr void Insert(char16_t key, std::uint32_t hash) { keys[Find(key, hash)] = key; }
};

constexpr Table Filled() {
  Table t;
  t.Insert(u'a', 7);   // slot 7
  t.Insert(u'b', 15);  // 15 & 7 = 7 is taken: wraps to 0
  t.Insert(u'c', 0);   // 0 is taken: 1
  t.Insert(u'b', 7);   // already there: stays in 0
  return t;
}
constexpr Table kTable = Filled();
static_assert(kTable.keys[7] == u'a' && kTable.keys[0] == u'b' && kTable.keys[1] == u'c');

TEST(ProbeSlot, FindsEachKeyPastItsCollisionsAndStopsAtAGap) {
  EXPECT_EQ(kTable.Find(u'a', 7), 7u);
  EXPECT_EQ(kTable.Find(u'b', 7), 0u);
  EXPECT_EQ(kTable.Find(u'c', 7), 1u);
  // Missing keys end at the first empty slot after the run they hash into.
  EXPECT_EQ(kTable.Find(u'z', 7), 2u);
  EXPECT_EQ(kTable.Find(u'z', 4), 4u);
}

TEST(HashUnits, IsFnv1aOverTheMappedUnits) {
  // FNV-1a of the bytes "a" is 0xE40C292C; one unit below 0x100 hashes alike.
  EXPECT_EQ(HashUnits(u"a", 1), 0xE40C292Cu);
  EXPECT_EQ(HashUnits(u"", 0), kUnitHashStart);
  const auto lower = [](char16_t c) { return c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c; };
  EXPECT_EQ(HashUnits(u"MaIn", 4, lower), HashUnits(u"main", 4));
  EXPECT_NE(HashUnits(u"MaIn", 4), HashUnits(u"main", 4));
  EXPECT_NE(HashUnits(u"ab", 2), HashUnits(u"ba", 2));
}

}  // namespace
}  // namespace addr
