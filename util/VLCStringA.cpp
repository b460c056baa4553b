/*
 * Manages an owned, NUL-terminated char buffer together with recordedLength, which can differ from
 * the text length. GetLength measures up to the NUL, while recordedLength decides how Compare
 * treats an empty string and whether AssignBytes may reuse the buffer. Assignment of a text, +=
 * and a Replace that finds a match go through AssignBytes, which records the new length; trimming,
 * case changes and null assignment edit in place and leave the record alone. Code that touches the
 * buffer must keep it non-null, terminated and at least recordedLength bytes long, because the
 * other methods rely on that.
 */
#include "util/VLCStringA.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

int LengthOf(const char* text) { return text ? static_cast<int>(std::strlen(text)) : 0; }

bool IsInSet(char c, const char* set) { return VLCStringA::findInStr(c, set) >= 0; }

}  // namespace

void VLCStringA::Init() {
  buffer = nullptr;
  recordedLength = 0;
}

// Recording 1 for an empty text matches the one byte allocated and makes Compare("") give 0,
// whereas a string built from "" records 0 and gives -1.
void VLCStringA::AllocBaseMem() {
  buffer = new char[1];
  buffer[0] = '\0';
  recordedLength = 1;
}

void VLCStringA::Release() {
  delete[] buffer;
  buffer = nullptr;
  recordedLength = 0;
}

VLCStringA::VLCStringA() {
  Init();
  AllocBaseMem();
}

// Copies the text but not the record: a copy of a default-constructed string measures 0 and
// records 0, where its source records 1.
VLCStringA::VLCStringA(const VLCStringA& other) : VLCStringA(other.buffer) {}

VLCStringA::VLCStringA(const char* text) {
  Init();
  if (!text) {
    AllocBaseMem();
    return;
  }
  recordedLength = LengthOf(text);
  buffer = new char[recordedLength + 1];
  std::memcpy(buffer, text, recordedLength + 1);
}

VLCStringA::~VLCStringA() { Release(); }

// A length below recordedLength fits with its NUL in the present buffer. With 5 recorded, a 4-byte
// text is written in place, while a 5-byte text gets a new 6-byte buffer.
void VLCStringA::AssignBytes(const char* text, int length) {
  if (length >= recordedLength) {
    char* fresh = new char[length + 1];
    std::memcpy(fresh, text, length);
    fresh[length] = '\0';
    // Freed after the copy, since text may point into the old buffer.
    delete[] buffer;
    buffer = fresh;
  } else {
    std::memmove(buffer, text, length);  // text may lie inside the buffer
    buffer[length] = '\0';
  }
  recordedLength = length;
}

// Self-assignment keeps the text and refreshes the record, so "abc   " trimmed to "abc" goes from
// 6 to 3.
VLCStringA& VLCStringA::operator=(const VLCStringA& other) {
  if (this != &other) AssignBytes(other.buffer, other.GetLength());
  else recordedLength = GetLength();
  return *this;
}

VLCStringA& VLCStringA::operator=(const char* text) {
  if (!text) {
    buffer[0] = '\0';
    return *this;
  }
  AssignBytes(text, LengthOf(text));
  return *this;
}

int VLCStringA::GetLength() const { return LengthOf(buffer); }

char VLCStringA::GetAt(int i) const { return (i >= 0 && i < GetLength()) ? buffer[i] : 0; }

VLCStringA& VLCStringA::operator+=(const char* text) {
  // Joining in a separate string lets text point into this buffer, as it does for a += a.
  std::string joined(buffer);
  if (text) joined += text;
  AssignBytes(joined.data(), static_cast<int>(joined.size()));
  return *this;
}

VLCStringA& VLCStringA::operator+=(const VLCStringA& other) { return *this += other.buffer; }

VLCStringA operator+(const VLCStringA& a, const VLCStringA& b) { return a + b.GetBuffer(); }

VLCStringA operator+(const VLCStringA& a, const char* b) {
  // Two empty parts yield the default state, so the sum compares equal to "" even if both operands
  // record 0.
  if (a.GetLength() == 0 && LengthOf(b) == 0) return VLCStringA();
  std::string joined(a.GetBuffer());
  if (b) joined += b;
  return VLCStringA(joined.c_str());
}

VLCStringA operator+(const char* a, const VLCStringA& b) {
  if (LengthOf(a) == 0 && b.GetLength() == 0) return VLCStringA();
  std::string joined(a ? a : "");
  joined += b.GetBuffer();
  return VLCStringA(joined.c_str());
}

// A string whose recorded length is 0 (built from "") is "less" than any
// text.  A null text otherwise compares like "".
int VLCStringA::Compare(const char* text) const {
  if (recordedLength == 0) return text ? -1 : 0;
  return std::strcmp(buffer, text ? text : "");
}

int VLCStringA::CompareNoCase(const char* text) const {
  if (recordedLength == 0) return text ? -1 : 0;
  return stricmp(buffer, text ? text : "");
}

// A null sorts before any text and two nulls are equal. Otherwise the result is the difference of
// the first unequal folded bytes, not just -1 or 1.
int VLCStringA::stricmp(const char* a, const char* b) {
  if (!a || !b) return (a ? 1 : 0) - (b ? 1 : 0);
  auto fold = [](char c) -> int {
    int v = static_cast<signed char>(c);
    return (v >= 'A' && v <= 'Z') ? v + ('a' - 'A') : v;
  };
  for (int i = 0;; ++i) {
    int ca = fold(a[i]);
    int cb = fold(b[i]);
    if (ca != cb) return ca - cb;
    if (ca == 0) return 0;
  }
}

char* VLCStringA::strupr(char* text) {
  for (char* p = text; p && *p; ++p)
    if (*p >= 'a' && *p <= 'z') *p = static_cast<char>(*p - 'a' + 'A');
  return text;
}

char* VLCStringA::strlwr(char* text) {
  for (char* p = text; p && *p; ++p)
    if (*p >= 'A' && *p <= 'Z') *p = static_cast<char>(*p - 'A' + 'a');
  return text;
}

void VLCStringA::MakeUpper() { strupr(buffer); }
void VLCStringA::MakeLower() { strlwr(buffer); }

int VLCStringA::findInStr(char c, const char* set) {
  if (!set) return -1;
  for (int i = 0; set[i]; ++i)
    if (set[i] == c) return i;
  return -1;
}

void VLCStringA::TrimLeft(const char* set) {
  int length = GetLength();
  int skip = 0;
  while (skip < length && IsInSet(buffer[skip], set)) ++skip;
  // The count includes the NUL. Source and target overlap, hence memmove.
  std::memmove(buffer, buffer + skip, length - skip + 1);
}

void VLCStringA::TrimRight(const char* set) {
  int length = GetLength();
  while (length > 0 && IsInSet(buffer[length - 1], set)) --length;
  buffer[length] = '\0';
}

// An empty text matches at start itself, but start must lie before the end, so searching an empty
// string gives -1.
int VLCStringA::Find(const char* text, int start) const {
  int length = GetLength();
  if (!text || start < 0 || start >= length) return -1;
  int wanted = LengthOf(text);
  for (int p = start; p + wanted <= length; ++p)
    if (std::memcmp(buffer + p, text, wanted) == 0) return p;
  return -1;
}

VLCStringA VLCStringA::Left(int n) const {
  if (n <= 0) return VLCStringA("");
  int length = GetLength();
  return VLCStringA(std::string(buffer, n < length ? n : length).c_str());
}

VLCStringA VLCStringA::Right(int n) const {
  if (n <= 0) return VLCStringA("");
  int length = GetLength();
  int take = n < length ? n : length;
  return VLCStringA(buffer + length - take);
}

// The buffer is sized from the format; a longer result is cut at the
// buffer's end rather than written past it.
VLCStringA VLCStringA::Format(const char* format, ...) {
  if (!format) format = "";
  int size = LengthOf(format) + 1026;
  char* fresh = new char[size];
  va_list args;
  va_start(args, format);
  int written = std::vsnprintf(fresh, size, format, args);
  va_end(args);
  if (written < 0) fresh[0] = '\0';
  // The old buffer is released after formatting, because format or an argument may point into it.
  delete[] buffer;
  buffer = fresh;
  // Measured from the buffer, as vsnprintf returns the uncut length when the result was cut.
  recordedLength = GetLength();
  return VLCStringA(buffer);
}

int VLCStringA::Replace(const char* oldText, const char* newText) {
  int oldLength = LengthOf(oldText);
  if (oldLength == 0) return 0;
  if (!newText) newText = "";
  const std::string source(buffer);
  std::string result;
  int count = 0;
  std::size_t from = 0;
  // Matches do not overlap: "aa" in "aaaa" is found at 0 and 2, and from then ends at 4.
  for (std::size_t at; (at = source.find(oldText, from)) != std::string::npos; from = at + oldLength) {
    result.append(source, from, at - from);
    result += newText;
    ++count;
  }
  if (count == 0) return 0;
  result.append(source, from, std::string::npos);
  AssignBytes(result.data(), static_cast<int>(result.size()));
  return count;
}
