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

}  // namespace addr
