// The character classes of single UTF-16 code units as inline tests, for the
// engine's own loops (the exported predicates of address/core.h are thin
// wrappers around them, and a call per unit would cost more than the test).
#pragma once

#include <cstdint>

namespace addr {

constexpr bool InUnitRange(char16_t c, char16_t lo, char16_t hi) {
  return static_cast<std::uint16_t>(c - lo) <= static_cast<std::uint16_t>(hi - lo);
}

// '0'-'9' and the fullwidth '０'-'９'.
constexpr bool IsArabicDigit(char16_t c) {
  return InUnitRange(c, u'0', u'9') || InUnitRange(c, 0xFF10, 0xFF19);
}

// The Chinese numerals of house numbers: zero (two forms) and one to ten.
constexpr bool IsChineseNumeral(char16_t c) {
  switch (c) {
    case 0x3007:  // 〇
    case 0x25CB:  // ○
    case 0x4E00:  // 一
    case 0x4E8C:  // 二
    case 0x4E09:  // 三
    case 0x56DB:  // 四
    case 0x4E94:  // 五
    case 0x516D:  // 六
    case 0x4E03:  // 七
    case 0x516B:  // 八
    case 0x4E5D:  // 九
    case 0x5341:  // 十
      return true;
    default:
      return false;
  }
}

// ASCII and fullwidth Latin letters.
constexpr bool IsLatinAsciiOrFullwidth(char16_t c) {
  if (c < 0x80) return InUnitRange(static_cast<char16_t>(c | 0x20), u'a', u'z');
  return InUnitRange(c, 0xFF21, 0xFF3A) || InUnitRange(c, 0xFF41, 0xFF5A);
}

// ---- The normalisers, one unit at a time -------------------------------------

// Lower-casing: Latin, Latin-1 (the multiplication sign included) and
// Cyrillic capitals; Greek, Latin Extended-A and fullwidth letters stay.
constexpr char16_t LowerUnit(char16_t c) {
  if (InUnitRange(c, 0x0041, 0x005A) || InUnitRange(c, 0x00C0, 0x00DE) ||
      InUnitRange(c, 0x0410, 0x042F)) {
    return static_cast<char16_t>(c + 0x20);
  }
  if (InUnitRange(c, 0x0400, 0x040F)) return static_cast<char16_t>(c + 0x50);
  return c;
}

// Accent folding.  Latin-1 letters keep their case; Latin Extended-A letters
// always fold to a lower-case base letter.  Units in no row (Æ Ð × Ø æ ð ÷ ø
// ſ ...) stay.
struct AccentFold {
  char16_t lo, hi, base;
};
inline constexpr AccentFold kAccentFolds[] = {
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
// touches (0: unchanged).
inline constexpr char16_t kFoldFirst = 0x00C0;
inline constexpr char16_t kFoldLast = 0x017E;
struct AccentFoldTable {
  char16_t base[kFoldLast - kFoldFirst + 1] = {};
  constexpr AccentFoldTable() {
    for (const AccentFold& f : kAccentFolds) {
      for (int c = f.lo; c <= f.hi; ++c) base[c - kFoldFirst] = f.base;
    }
  }
};
inline constexpr AccentFoldTable kAccentFoldTable;

constexpr char16_t FoldAccentUnit(char16_t c) {
  if (!InUnitRange(c, kFoldFirst, kFoldLast)) return c;
  const char16_t base = kAccentFoldTable.base[c - kFoldFirst];
  return base != 0 ? base : c;
}

}  // namespace addr
