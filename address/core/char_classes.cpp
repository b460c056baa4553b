// Character classes of single UTF-16 code units, run lengths and the span
// test.  Surrogate pairs are never combined: units outside the Basic
// Multilingual Plane belong to no class.
#include "address/core.h"
#include "core/unit_classes.h"

namespace {

constexpr bool InRange(char16_t c, char16_t lo, char16_t hi) {
  return c >= lo && c <= hi;
}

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
  return unit != nullptr && addr::IsArabicDigit(*unit);
}

bool IsEnglish(const char16_t* unit) {
  return unit != nullptr && addr::IsLatinAsciiOrFullwidth(*unit);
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
  return unit != nullptr && addr::IsChineseNumeral(*unit);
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
