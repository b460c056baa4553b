// Character classes of single UTF-16 code units, run lengths and the span
// test.  Surrogate pairs are never combined: units outside the Basic
// Multilingual Plane belong to no class.
#include "address/core.h"

namespace {

constexpr bool InRange(char16_t c, char16_t lo, char16_t hi) {
  return c >= lo && c <= hi;
}

// The Chinese numerals of house numbers: zero (two forms) and one to ten.
constexpr char16_t kChineseNumerals[] = {
    0x3007, 0x25CB, 0x4E00, 0x4E8C, 0x4E09, 0x56DB, 0x4E94, 0x516D, 0x4E03, 0x516B, 0x4E5D, 0x5341,
};

template <bool (*InClass)(const char16_t*)>
int RunLength(const char16_t* p) {
  if (p == nullptr) return 0;
  int n = 0;
  while (p[n] != 0 && InClass(p + n)) ++n;
  return n;
}

bool IsLatinLetter(const char16_t* unit) {
  return IsEnglish(unit) || IsEurope(unit);
}

}  // namespace

extern "C" {

bool IsNum_addr(const char16_t* unit) {
  return unit != nullptr && (InRange(*unit, u'0', u'9') || InRange(*unit, 0xFF10, 0xFF19));
}

bool IsEnglish(const char16_t* unit) {
  if (unit == nullptr) return false;
  const char16_t c = *unit;
  return InRange(c, 0x41, 0x5A) || InRange(c, 0x61, 0x7A) || InRange(c, 0xFF21, 0xFF3A) ||
         InRange(c, 0xFF41, 0xFF5A);
}

// Includes the multiplication and division signs U+00D7 and U+00F7.
bool IsEurope(const char16_t* unit) {
  return unit != nullptr && InRange(*unit, 0x00C0, 0x017E);
}

bool IsRussian(const char16_t* unit) {
  return unit != nullptr && InRange(*unit, 0x0400, 0x04FF);
}

bool IsGreek(const char16_t* unit) {
  return unit != nullptr && InRange(*unit, 0x0380, 0x03FF);
}

bool IsChiNum(const char16_t* unit) {
  if (unit == nullptr) return false;
  for (char16_t n : kChineseNumerals) {
    if (*unit == n) return true;
  }
  return false;
}

bool IsExSegSym(const char16_t* unit, const char16_t* set) {
  if (unit == nullptr || set == nullptr) return false;
  for (; *set != 0; ++set) {
    if (*unit == *set) return true;
  }
  return false;
}

int GetCtnEngLen(const char16_t* p) {
  return RunLength<IsLatinLetter>(p);
}
int GetCtnRusLen(const char16_t* p) {
  return RunLength<IsRussian>(p);
}
int GetCtnGrcLen(const char16_t* p) {
  return RunLength<IsGreek>(p);
}

// Walks the inclusive span without looking for a terminator: `to` bounds it.
bool IsLastEngWord(const char16_t* from, const char16_t* to) {
  if (from == nullptr || to == nullptr) return true;
  for (const char16_t* p = from; p <= to; ++p) {
    if (IsEnglish(p) || IsNum_addr(p)) return false;
  }
  return true;
}

}  // extern "C"
