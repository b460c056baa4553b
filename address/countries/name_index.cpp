// The hashed index of the country names.  The table is sorted so that names
// that are equal under ToLower_add folding lie next to each other; such a run
// is one key of the index.  Within a run, the names written with the same
// exact units form a variant, which carries the set of their languages as
// one 64-bit mask.  A lookup folds and hashes the name once, compares it with
// one run, and copies the language flags of the variant it equals exactly
// (the flag sets are few, so each is kept once, ready to copy).
//
// The index is built from the constant table on first use (a few million
// instructions, once per process, into fixed static storage: nothing is
// allocated, so building it cannot fail) and is read-only after that, so
// lookups from several threads need no lock.
#include "countries/name_index.h"

#include <array>
#include <cstdint>
#include <cstring>

#include "address/core.h"
#include "core/hash_probe.h"
#include "countries/country_name_tab.h"

namespace addr::countries {
namespace {

// ToLower_add changes no unit from here up.
constexpr char16_t kFoldedBelow = 0x420;

struct Variant {
  std::int32_t position;       // of one entry written this way
  std::uint64_t languages;     // their languages, one bit each
  std::uint16_t flag_pattern;  // the same as 64 flags, in patterns_
};

using LanguageFlags = std::array<bool, kLanguageCount>;

// Room for every name of the table (6,686 today; a test checks the table
// fits), and for the distinct sets of languages that are kept as ready flags.
constexpr std::size_t kMaxNames = kMaxIndexedCountryNames;
constexpr std::size_t kMaxFlagPatterns = 512;
constexpr std::size_t kSlots = 16384;  // a power of two, over twice kMaxNames
// A variant whose languages are not among the ready patterns.
constexpr std::uint16_t kNoPattern = 0xFFFF;

// A vector in fixed storage; what does not fit is counted, not stored.
template <typename T, std::size_t N>
class FixedVector {
 public:
  bool push_back(const T& value) {
    if (size_ == N) return false;
    items_[size_++] = value;
    return true;
  }
  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  T& back() { return items_[size_ - 1]; }
  T& operator[](std::size_t i) { return items_[i]; }
  const T& operator[](std::size_t i) const { return items_[i]; }
  T* begin() { return items_.data(); }
  T* end() { return items_.data() + size_; }

 private:
  std::array<T, N> items_{};
  std::size_t size_ = 0;
};

struct Run {
  std::uint32_t hash;
  std::int32_t position;  // of the run's first entry
  std::uint16_t length;
  std::int16_t country;
  std::uint16_t first_variant;
  std::uint16_t variant_count;
};

class NameIndex {
 public:
  NameIndex() {
    for (char16_t c = 0; c < kFoldedBelow; ++c) fold_[c] = ToLower_add(c);
    for (int length = 1; length <= kMaxCountryNameLength; ++length) {
      const int size = length + kEntryOverhead;
      for (int p = CtryLenPos[length]; p < CtryLenPos[length + 1]; p += size) Add(p, length);
    }
    for (Variant& v : variants_) v.flag_pattern = FlagPattern(v.languages);
    while (slot_count_ < 2 * runs_.size() && slot_count_ < kSlots) slot_count_ *= 2;
    for (std::size_t r = 0; r < runs_.size(); ++r) {
      const std::uint32_t s =
          ProbeSlot(runs_[r].hash, slot_count_, [&](std::uint32_t t) { return slots_[t] == 0; },
                    [](std::uint32_t) { return false; });
      slots_[s] = static_cast<std::uint16_t>(r + 1);
    }
  }

  bool Find(const char16_t* name, int& country_index, bool* languages) const {
    // Length, folding and hash in one walk, never past one unit more than
    // the longest name.
    std::uint32_t hash = kUnitHashStart;
    int length = 0;
    for (; length <= kMaxCountryNameLength && name[length] != 0; ++length) {
      hash = HashUnit(hash, Fold(name[length]));
    }
    if (length == 0 || length > kMaxCountryNameLength) return false;
    hash = Finish(hash, length);

    bool exact = true;  // of the matching run's first entry
    const std::uint32_t s = ProbeSlot(
        hash, slot_count_, [&](std::uint32_t t) { return slots_[t] == 0; },
        [&](std::uint32_t t) {
          const Run& run = runs_[slots_[t] - 1];
          exact = true;
          return run.hash == hash && run.length == length &&
                 FoldEqual(name, CountryNameTab + run.position, length, exact);
        });
    if (slots_[s] == 0) return false;

    const Run& run = runs_[slots_[s] - 1];
    country_index = run.country;
    if (languages != nullptr) MarkLanguages(run, name, exact, languages);
    return true;
  }

 private:
  char16_t Fold(char16_t c) const { return c < kFoldedBelow ? fold_[c] : c; }

  static std::uint32_t Finish(std::uint32_t hash, int length) {
    hash ^= static_cast<std::uint32_t>(length);
    hash *= 0x9E3779B1u;
    return hash ^ (hash >> 15);
  }

  std::uint32_t Hash(const char16_t* name, int length) const {
    return Finish(HashUnits(name, length, [this](char16_t c) { return Fold(c); }), length);
  }

  // Equal under folding; `exact` tells whether every unit was equal as written.
  bool FoldEqual(const char16_t* a, const char16_t* b, int length, bool& exact) const {
    if (ExactEqual(a, b, length)) return true;  // the common case, four units a step
    for (int i = 0; i < length; ++i) {
      if (a[i] == b[i]) continue;
      if (Fold(a[i]) != Fold(b[i])) return false;
      exact = false;
    }
    return true;
  }

  static bool ExactEqual(const char16_t* a, const char16_t* b, int length) {
    int i = 0;
    for (; i + 4 <= length; i += 4) {
      std::uint64_t x, y;
      std::memcpy(&x, a + i, sizeof x);
      std::memcpy(&y, b + i, sizeof y);
      if (x != y) return false;
    }
    for (; i < length; ++i) {
      if (a[i] != b[i]) return false;
    }
    return true;
  }

  static LanguageFlags FlagsOf(std::uint64_t languages) {
    LanguageFlags flags{};
    for (int l = 0; l < kLanguageCount; ++l) flags[l] = (languages >> l & 1) != 0;
    return flags;
  }

  std::uint16_t FlagPattern(std::uint64_t languages) {
    for (std::size_t p = 0; p < pattern_masks_.size(); ++p) {
      if (pattern_masks_[p] == languages) return static_cast<std::uint16_t>(p);
    }
    if (!pattern_masks_.push_back(languages)) return kNoPattern;
    patterns_.push_back(FlagsOf(languages));
    return static_cast<std::uint16_t>(patterns_.size() - 1);
  }

  // Writes all 64 flags: those of the variant that `name` equals, else none.
  void MarkLanguages(const Run& run, const char16_t* name, bool exact_to_first,
                     bool* languages) const {
    for (int v = 0; v < run.variant_count; ++v) {
      const Variant& variant = variants_[run.first_variant + v];
      // The run's first entry is its first variant's.
      const bool equal = v == 0 ? exact_to_first
                                : ExactEqual(name, CountryNameTab + variant.position, run.length);
      if (!equal) continue;
      if (variant.flag_pattern == kNoPattern) {
        const LanguageFlags flags = FlagsOf(variant.languages);
        std::memcpy(languages, flags.data(), sizeof(LanguageFlags));
      } else {
        std::memcpy(languages, patterns_[variant.flag_pattern].data(), sizeof(LanguageFlags));
      }
      return;
    }
    std::memset(languages, 0, sizeof(LanguageFlags));
  }

  void Add(int position, int length) {
    const char16_t* entry = CountryNameTab + position;
    const char16_t language = entry[length + 2];
    const std::uint64_t bit =
        language < kLanguageCount ? std::uint64_t{1} << language : std::uint64_t{0};

    // The entry opens a new run unless it folds equal to the last run's name.
    bool exact = true;
    if (runs_.empty() || runs_.back().length != length ||
        !FoldEqual(entry, CountryNameTab + runs_.back().position, length, exact)) {
      const bool added =
          runs_.push_back({Hash(entry, length), position, static_cast<std::uint16_t>(length),
                           static_cast<std::int16_t>(entry[length + 1]),
                           static_cast<std::uint16_t>(variants_.size()), 0});
      if (!added) return;  // beyond kMaxIndexedCountryNames: a test keeps the table below it
    }
    Run& run = runs_.back();
    for (int v = 0; v < run.variant_count; ++v) {
      Variant& variant = variants_[run.first_variant + v];
      if (ExactEqual(entry, CountryNameTab + variant.position, length)) {
        variant.languages |= bit;
        return;
      }
    }
    if (variants_.push_back({position, bit, 0})) ++run.variant_count;
  }

  char16_t fold_[kFoldedBelow];
  FixedVector<Run, kMaxNames> runs_;
  FixedVector<Variant, kMaxNames> variants_;
  FixedVector<LanguageFlags, kMaxFlagPatterns> patterns_;
  FixedVector<std::uint64_t, kMaxFlagPatterns> pattern_masks_;
  std::array<std::uint16_t, kSlots> slots_{};  // run number + 1; 0 is an empty slot
  std::uint32_t slot_count_ = 1024;
};

const NameIndex& Index() {
  static const NameIndex index;
  return index;
}

}  // namespace

bool LookUpCountryName(const char16_t* name, int& country_index, bool* languages) {
  return Index().Find(name, country_index, languages);
}

}  // namespace addr::countries
