// Hashing short UTF-16 keys and probing an open-addressed table of a power
// of two slots: the one recipe behind the engine's fixed lookup tables (the
// keyword index, built at compile time, and the country-name index).  Both
// are constexpr, so a table can be filled in a constant expression.
#pragma once

#include <cstdint>

namespace addr {

// FNV-1a over code units, 32 bits.
inline constexpr std::uint32_t kUnitHashStart = 2166136261u;

constexpr std::uint32_t HashUnit(std::uint32_t hash, char16_t unit) {
  return (hash ^ unit) * 16777619u;
}

struct SameUnit {
  constexpr char16_t operator()(char16_t unit) const { return unit; }
};

// The hash of `length` units, each first mapped by `map` (a case fold, say:
// keys that map alike then hash alike).
template <typename Map = SameUnit>
constexpr std::uint32_t HashUnits(const char16_t* units, int length, Map map = {}) {
  std::uint32_t hash = kUnitHashStart;
  for (int i = 0; i < length; ++i) hash = HashUnit(hash, map(units[i]));
  return hash;
}

// Linear probing from `hash` in a table of `slot_count` slots (a power of
// two): the first slot that is empty or whose key matches, by the two
// predicates on a slot number.  The table must keep at least one slot empty,
// or a key it does not hold is searched for ever.
template <typename IsEmpty, typename Matches>
constexpr std::uint32_t ProbeSlot(std::uint32_t hash, std::uint32_t slot_count, IsEmpty is_empty,
                                  Matches matches) {
  const std::uint32_t mask = slot_count - 1;
  std::uint32_t slot = hash & mask;
  while (!is_empty(slot) && !matches(slot)) slot = (slot + 1) & mask;
  return slot;
}

}  // namespace addr
