// VLWString: functions over UTF-16 strings (NUL-terminated arrays of 16-bit
// code units) and a printf-style formatter that writes UTF-16.  The class
// holds no data; its functions work on caller buffers.
#pragma once

#include <cstdarg>
#include <cstdint>

#include "util/VLExport.h"

class VL_API VLWString {
 public:
  VLWString() {}
  ~VLWString() {}

  static unsigned int wcslen(const char16_t* s);
  static unsigned int wcsnlen(const char16_t* s, unsigned int max);
  static char16_t* wcscpy(char16_t* dst, const char16_t* src);
  static char16_t* wcsncpy(char16_t* dst, const char16_t* src, unsigned int n);
  static char16_t* wcscat(char16_t* dst, const char16_t* src);
  static char16_t* wcscpy_fromAnsi(char16_t* dst, const char* src);
  static char16_t* wcscat_fromAnsi(char16_t* dst, const char* src);

  static int wcscmp(const char16_t* a, const char16_t* b);
  static int wcsncmp(const char16_t* a, const char16_t* b, unsigned int n);
  static int wcsicmp(const char16_t* a, const char16_t* b);
  static int wcsnicmp(const char16_t* a, const char16_t* b, unsigned int n);

  static char16_t* wcschr(const char16_t* s, int c);
  static char16_t* wcsrchr(const char16_t* s, int c);
  static char16_t* wcsstr(const char16_t* s, const char16_t* t);
  static unsigned int wcsspn(const char16_t* s, const char16_t* set);
  static unsigned int wcscspn(const char16_t* s, const char16_t* set);
  static char16_t* wcspbrk(const char16_t* s, const char16_t* set);
  static char16_t* wcsset(char16_t* s, int c);

  static int findInStr(char16_t unit, const char16_t* set);
  static int Find(const char16_t* s, const char16_t* t, int start);
  static int Replace(char16_t* s, const char16_t* oldText, const char16_t* newText);
  static void TrimPlus(char16_t* s);
  static char16_t* wcstok(const char16_t* s, const char16_t* delimiters);

  // The formatter.  The caller provides room for the whole result; the
  // result is always NUL-terminated and the count excludes the NUL.
  static int vswprintf(char16_t* out, const char16_t* format, va_list args);
  static int swprintf(char16_t* out, const char16_t* format, ...);
  static int swprintf_fromAnsi(char16_t* out, const char* format, ...);

  // Digit tables of the formatter.
  static const char16_t VL_digits[37];
  static const char16_t VL_upper_digits[37];

  // Size of the work area of Replace (the result must stay below it).
  static constexpr unsigned int kReplaceWorkUnits = 4096;
  // Size of each of the two token buffers of wcstok, and how much of a new
  // string it takes.
  static constexpr unsigned int kTokenBufferUnits = 4096;
  static constexpr unsigned int kTokenSourceLimit = 4000;
};
