// In-place word normalisers applied before a word meets a keyword table:
// lower-casing and accent folding.
#include <cstddef>

#include "address/core.h"

namespace {

struct Shift {
  char16_t lo, hi, delta;
};

// Latin, Latin-1 (the multiplication sign included) and Cyrillic capitals.
constexpr Shift kLowerShifts[] = {
    {0x0041, 0x005A, 0x20},
    {0x00C0, 0x00DE, 0x20},
    {0x0400, 0x040F, 0x50},
    {0x0410, 0x042F, 0x20},
};

struct Fold {
  char16_t lo, hi, base;
};

// Latin-1 letters keep their case; Latin Extended-A letters always fold to a
// lower-case base letter.  Units in no row (Æ Ð × Ø æ ð ÷ ø ſ ...) stay.
constexpr Fold kAccentFolds[] = {
    {0x00C0, 0x00C5, u'A'}, {0x00C7, 0x00C7, u'C'}, {0x00C8, 0x00CB, u'E'}, {0x00CC, 0x00CF, u'I'},
    {0x00D1, 0x00D1, u'N'}, {0x00D2, 0x00D6, u'O'}, {0x00D9, 0x00DC, u'U'}, {0x00DD, 0x00DD, u'Y'},
    {0x00DE, 0x00DE, u'P'}, {0x00DF, 0x00DF, u'b'}, {0x00E0, 0x00E5, u'a'}, {0x00E7, 0x00E7, u'c'},
    {0x00E8, 0x00EB, u'e'}, {0x00EC, 0x00EF, u'i'}, {0x00F1, 0x00F1, u'n'}, {0x00F2, 0x00F6, u'o'},
    {0x00F9, 0x00FC, u'u'}, {0x00FD, 0x00FD, u'y'}, {0x00FE, 0x00FE, u'p'}, {0x00FF, 0x00FF, u'y'},
    {0x0100, 0x0105, u'a'}, {0x0106, 0x010D, u'c'}, {0x010E, 0x0111, u'd'}, {0x0112, 0x011B, u'e'},
    {0x011C, 0x0123, u'g'}, {0x0124, 0x0127, u'h'}, {0x0128, 0x0131, u'i'}, {0x0132, 0x0135, u'j'},
    {0x0136, 0x0138, u'k'}, {0x0139, 0x0142, u'l'}, {0x0143, 0x014B, u'n'}, {0x014C, 0x0151, u'o'},
    {0x0152, 0x0153, u'q'}, {0x0154, 0x0159, u'r'}, {0x015A, 0x0162, u's'}, {0x0163, 0x0167, u't'},
    {0x0168, 0x0173, u'u'}, {0x0174, 0x0175, u'w'}, {0x0176, 0x0178, u'y'}, {0x0179, 0x017E, u'z'},
};

// The folds as a direct lookup over U+00C0-U+017E, the only units any row
// touches (0: unchanged).  Words are folded for every keyword lookup, so this
// runs for every letter of every western street.
constexpr char16_t kFoldFirst = 0x00C0;
constexpr char16_t kFoldLast = 0x017E;

struct FoldTable {
  char16_t base[kFoldLast - kFoldFirst + 1] = {};
  constexpr FoldTable() {
    for (const Fold& f : kAccentFolds) {
      for (int c = f.lo; c <= f.hi; ++c) base[c - kFoldFirst] = f.base;
    }
  }
};
constexpr FoldTable kFoldTable;

}  // namespace

extern "C" {

void LowerWord(char16_t* word) {
  if (word == nullptr) return;
  for (; *word != 0; ++word) {
    if (*word < 0x0041) continue;  // digits, blanks and punctuation
    for (const Shift& s : kLowerShifts) {
      if (*word >= s.lo && *word <= s.hi) {
        *word = static_cast<char16_t>(*word + s.delta);
        break;
      }
    }
  }
}

void EupToEngWord(char16_t* word) {
  if (word == nullptr) return;
  for (; *word != 0; ++word) {
    const char16_t c = *word;
    if (c < kFoldFirst || c > kFoldLast) continue;
    if (const char16_t base = kFoldTable.base[c - kFoldFirst]; base != 0) *word = base;
  }
}

}  // extern "C"
