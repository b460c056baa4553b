/*
 * Implements C-style string routines for NUL-terminated char16_t text, written out here instead of
 * using the platform's wchar_t functions. Null sources mostly count as empty text and null targets
 * are returned untouched. The copying routines write straight into the caller's memory and cannot
 * check its size, so the caller must provide room. Replace instead builds its result in a local
 * work area and copies it back on success. wcstok is the one routine with memory between calls: it
 * keeps the unread text in tokenSource and hands out tokenResult, both shared by all callers.
 */
#include "util/VLWString.h"

#include <array>
#include <cstring>

namespace {

const char16_t kEmpty[] = u"";

const char16_t* OrEmpty(const char16_t* s) { return s ? s : kEmpty; }

char16_t Widen(char byte) {
  // Sign extension: bytes 0x80-0xFF become U+FF80-U+FFFF.
  return static_cast<char16_t>(static_cast<int16_t>(static_cast<signed char>(byte)));
}

char16_t FoldAsciiUpper(char16_t u) { return (u >= u'A' && u <= u'Z') ? static_cast<char16_t>(u + 0x20) : u; }

// Membership table of a set.  Units above 255 can neither be entered nor be
// found: they are never members.
class UnitSet {
 public:
  explicit UnitSet(const char16_t* set) {
    // The loop stops at the NUL, so the terminator is not a member and scans end there.
    for (const char16_t* p = OrEmpty(set); *p; ++p)
      if (*p < member_.size()) member_[*p] = true;
  }
  bool Contains(char16_t u) const { return u < member_.size() && member_[u]; }

 private:
  std::array<bool, 256> member_{};
};

// Searches the set itself, so units above 255 can match here, unlike in UnitSet.
bool Contains(const char16_t* set, char16_t u) { return VLWString::findInStr(u, set) >= 0; }

// Zero-initialized, so wcstok(nullptr, ...) before any text was given returns null.
char16_t tokenSource[VLWString::kTokenBufferUnits];
char16_t tokenResult[VLWString::kTokenBufferUnits];

}  // namespace

unsigned int VLWString::wcslen(const char16_t* s) {
  unsigned int n = 0;
  if (s)
    while (s[n]) ++n;
  return n;
}

// The limit is tested before the unit is read, so s[max] is not touched and s needs no NUL within
// max units.
unsigned int VLWString::wcsnlen(const char16_t* s, unsigned int max) {
  unsigned int n = 0;
  if (s)
    while (n < max && s[n]) ++n;
  return n;
}

char16_t* VLWString::wcscpy(char16_t* dst, const char16_t* src) {
  if (!dst) return dst;
  src = OrEmpty(src);
  unsigned int i = 0;
  // Copies before testing, which carries the NUL across as well.
  do dst[i] = src[i];
  while (src[i++]);
  return dst;
}

// Writes exactly n units: a shorter src is padded with zeros, but one of n or more units leaves
// dst without a terminator.
char16_t* VLWString::wcsncpy(char16_t* dst, const char16_t* src, unsigned int n) {
  if (!dst) return dst;
  src = OrEmpty(src);
  unsigned int i = 0;
  for (; i < n && src[i]; ++i) dst[i] = src[i];
  for (; i < n; ++i) dst[i] = 0;
  return dst;
}

char16_t* VLWString::wcscat(char16_t* dst, const char16_t* src) {
  if (dst) wcscpy(dst + wcslen(dst), src);
  return dst;
}

char16_t* VLWString::wcscpy_fromAnsi(char16_t* dst, const char* src) {
  if (!dst) return dst;
  unsigned int i = 0;
  for (; src && src[i]; ++i) dst[i] = Widen(src[i]);
  dst[i] = 0;
  return dst;
}

char16_t* VLWString::wcscat_fromAnsi(char16_t* dst, const char* src) {
  if (dst) wcscpy_fromAnsi(dst + wcslen(dst), src);
  return dst;
}

// Gives -1, 0 or 1, whereas wcsncmp and wcsnicmp return the difference of the units.
int VLWString::wcscmp(const char16_t* a, const char16_t* b) {
  a = OrEmpty(a);
  b = OrEmpty(b);
  for (;; ++a, ++b) {
    if (*a != *b) return *a < *b ? -1 : 1;
    if (!*a) return 0;
  }
}

int VLWString::wcsncmp(const char16_t* a, const char16_t* b, unsigned int n) {
  // Needed because the final subtraction reads one unit from both texts. The loop below stops at
  // index n - 1 at the latest, so that read stays within n.
  if (n == 0) return 0;
  a = OrEmpty(a);
  b = OrEmpty(b);
  unsigned int i = 0;
  while (i + 1 < n && a[i] == b[i] && a[i]) ++i;
  return static_cast<int>(a[i]) - static_cast<int>(b[i]);
}

// The largest unsigned limit leaves the NUL or a difference to end the comparison.
int VLWString::wcsicmp(const char16_t* a, const char16_t* b) { return wcsnicmp(a, b, ~0u); }

int VLWString::wcsnicmp(const char16_t* a, const char16_t* b, unsigned int n) {
  a = OrEmpty(a);
  b = OrEmpty(b);
  for (unsigned int i = 0; i < n; ++i) {
    int fa = FoldAsciiUpper(a[i]);
    int fb = FoldAsciiUpper(b[i]);
    if (fa != fb) return fa - fb;
    if (!fa) break;
  }
  return 0;
}

char16_t* VLWString::wcschr(const char16_t* s, int c) {
  if (!s) return nullptr;
  const char16_t unit = static_cast<char16_t>(c);
  for (;; ++s) {
    // Tested before the end check, so searching for 0 returns the terminator's position.
    if (*s == unit) return const_cast<char16_t*>(s);
    if (!*s) return nullptr;
  }
}

char16_t* VLWString::wcsrchr(const char16_t* s, int c) {
  if (!s) return nullptr;
  const char16_t unit = static_cast<char16_t>(c);
  const char16_t* last = nullptr;
  for (;; ++s) {
    if (*s == unit) last = s;
    if (!*s) return const_cast<char16_t*>(last);
  }
}

char16_t* VLWString::wcsstr(const char16_t* s, const char16_t* t) {
  if (!s) return nullptr;
  t = OrEmpty(t);
  const unsigned int wanted = wcslen(t);
  // The second condition lets an empty t match even when s is empty; wcsncmp with length 0 then
  // reports equality at once.
  for (; *s || wanted == 0; ++s) {
    if (wcsncmp(s, t, wanted) == 0) return const_cast<char16_t*>(s);
    if (!*s) break;
  }
  return nullptr;
}

unsigned int VLWString::wcsspn(const char16_t* s, const char16_t* set) {
  const UnitSet members(set);
  unsigned int n = 0;
  if (s)
    while (s[n] && members.Contains(s[n])) ++n;
  return n;
}

// Units above 255 are passed over even if they appear in set, while in wcsspn they end the run.
unsigned int VLWString::wcscspn(const char16_t* s, const char16_t* set) {
  const UnitSet members(set);
  unsigned int n = 0;
  if (s)
    while (s[n] && !members.Contains(s[n])) ++n;
  return n;
}

char16_t* VLWString::wcspbrk(const char16_t* s, const char16_t* set) {
  if (!s) return nullptr;
  const unsigned int n = wcscspn(s, set);
  return s[n] ? const_cast<char16_t*>(s + n) : nullptr;
}

char16_t* VLWString::wcsset(char16_t* s, int c) {
  for (char16_t* p = s; p && *p; ++p) *p = static_cast<char16_t>(c);
  return s;
}

int VLWString::findInStr(char16_t unit, const char16_t* set) {
  if (!set) return -1;
  for (int i = 0; set[i]; ++i)
    if (set[i] == unit) return i;
  return -1;
}

int VLWString::Find(const char16_t* s, const char16_t* t, int start) {
  if (!s || !t || start < 0) return -1;
  const unsigned int length = wcslen(s);
  const unsigned int wanted = wcslen(t);
  const unsigned int from = static_cast<unsigned int>(start);
  // start must be inside s, even for an empty t. The first test also keeps length - from from
  // wrapping below zero.
  if (from >= length || length - from < wanted) return -1;
  for (unsigned int p = from; p + wanted <= length; ++p)
    if (wanted == 0 || std::memcmp(s + p, t, wanted * sizeof(char16_t)) == 0) return static_cast<int>(p);
  return -1;
}

// A result that would not fit the work area (4095 units and the NUL) is not
// cut: s is left unchanged and 0 is returned, as when nothing was replaced.
int VLWString::Replace(char16_t* s, const char16_t* oldText, const char16_t* newText) {
  if (!s || !oldText || !newText) return 0;
  const unsigned int length = wcslen(s);
  const unsigned int oldLength = wcslen(oldText);
  const unsigned int newLength = wcslen(newText);
  if (length < oldLength) return 0;

  char16_t work[kReplaceWorkUnits];
  const unsigned int limit = kReplaceWorkUnits - 1;
  unsigned int used = 0;
  bool replaced = false;
  for (unsigned int i = 0; i < length;) {
    const bool match = length - i >= oldLength &&
                       std::memcmp(s + i, oldText, oldLength * sizeof(char16_t)) == 0;
    if (match) {
      if (limit - used < newLength) return 0;
      std::memcpy(work + used, newText, newLength * sizeof(char16_t));
      used += newLength;
      // An empty oldText matches at every unit, and stepping by 1 keeps the loop moving; the unit
      // is replaced, so "abc" with "x" becomes "xxx".
      i += oldLength ? oldLength : 1;
      replaced = true;
    } else {
      if (used == limit) return 0;
      work[used++] = s[i++];
    }
  }
  if (!replaced) return 0;
  work[used] = 0;
  // Written back last, so s stays intact on the early returns, and oldText and newText may point
  // into it.
  std::memcpy(s, work, (used + 1) * sizeof(char16_t));
  return 1;
}

// The squeezed text is never longer than s, so it is built in place.
void VLWString::TrimPlus(char16_t* s) {
  if (!s || !*s) return;
  static const char16_t kSeparators[] = u" \t\"/\\";
  unsigned int out = 0;
  for (unsigned int in = 0; s[in];) {
    if (Contains(kSeparators, s[in])) {
      while (s[in] && Contains(kSeparators, s[in])) ++in;
      s[out++] = u' ';
    } else {
      s[out++] = s[in++];
    }
  }
  s[out] = 0;
  // The tail goes first: for text made of separators alone, this removes the single space and the
  // next test finds nothing to move.
  if (out > 0 && s[out - 1] == u' ') s[--out] = 0;
  // out counts the leading space, which equals the remaining units plus the NUL.
  if (s[0] == u' ') std::memmove(s, s + 1, out * sizeof(char16_t));
}

// Pass the text once, then null for further tokens. For "a,,b" with "," the calls give "a", "b"
// and null. The result is overwritten by the next token, and a new text discards what was left of
// the old one.
char16_t* VLWString::wcstok(const char16_t* s, const char16_t* delimiters) {
  if (s) {
    wcsncpy(tokenSource, s, kTokenSourceLimit);
    // wcsncpy does not terminate a text that reaches the limit, so kTokenSourceLimit must stay
    // below the buffer size.
    tokenSource[wcsnlen(s, kTokenSourceLimit)] = 0;
  }
  unsigned int start = 0;
  while (tokenSource[start] && Contains(delimiters, tokenSource[start])) ++start;
  unsigned int end = start;
  while (tokenSource[end] && !Contains(delimiters, tokenSource[end])) ++end;
  if (end == start) return nullptr;

  std::memcpy(tokenResult, tokenSource + start, (end - start) * sizeof(char16_t));
  tokenResult[end - start] = 0;
  const unsigned int rest = wcslen(tokenSource + end);
  // The rest moves to the front with its NUL, still starting with the delimiter, which the next
  // call skips.
  std::memmove(tokenSource, tokenSource + end, (rest + 1) * sizeof(char16_t));
  return tokenResult;
}
