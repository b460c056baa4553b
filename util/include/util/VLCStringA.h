// VLCStringA: the utility library's owning string of 8-bit characters
// (NUL-terminated, no encoding assumed).
#pragma once

#include <cstdint>

#include "util/VLExport.h"

class VL_API VLCStringA {
 public:
  VLCStringA();
  VLCStringA(const VLCStringA& other);
  VLCStringA(const char* text);  // NOLINT: implicit like a C string
  ~VLCStringA();

  VLCStringA& operator=(const VLCStringA& other);
  VLCStringA& operator=(const char* text);

  char* GetBuffer() const { return buffer; }
  operator const char*() const { return buffer; }  // NOLINT
  int GetLength() const;
  char GetAt(int i) const;

  VLCStringA& operator+=(const char* text);
  VLCStringA& operator+=(const VLCStringA& other);

  int Compare(const char* text) const;
  int CompareNoCase(const char* text) const;
  static int stricmp(const char* a, const char* b);
  static char* strupr(char* text);
  static char* strlwr(char* text);
  void MakeUpper();
  void MakeLower();

  static int findInStr(char c, const char* set);
  void TrimLeft(const char* set);
  void TrimRight(const char* set);
  int Find(const char* text, int start) const;
  VLCStringA Left(int n) const;
  VLCStringA Right(int n) const;

  VLCStringA Format(const char* format, ...)
#if defined(__GNUC__)
      __attribute__((format(printf, 2, 3)))
#endif
      ;
  int Replace(const char* oldText, const char* newText);

 private:
  void Init();
  void AllocBaseMem();
  void Release();
  // Replaces the text by the first `length` bytes at `text` (which may lie in
  // this string's own buffer) and records that length.
  void AssignBytes(const char* text, int length);

  char* buffer;
  // The length recorded when the text was last set by construction,
  // assignment or Format.  Trimming and case changes leave it alone, and
  // Compare/CompareNoCase read it.  The buffer always holds at least
  // max(recordedLength, 1) bytes, which is what lets assignment reuse it.
  int32_t recordedLength;
};

VL_API VLCStringA operator+(const VLCStringA& a, const VLCStringA& b);
VL_API VLCStringA operator+(const VLCStringA& a, const char* b);
VL_API VLCStringA operator+(const char* a, const VLCStringA& b);
