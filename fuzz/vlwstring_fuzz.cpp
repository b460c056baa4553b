// VLWString's string functions on arbitrary UTF-16 text, each checked
// against std::u16string doing the same.  Every string lives in a heap block
// of exactly its length plus the terminator (or of the documented room), so
// any read or write past it is caught.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "fuzz_input.h"
#include "util/VLWString.h"

namespace {

using Text = std::u16string;

// A heap copy with room for `room` units (at least the text and its NUL).
std::unique_ptr<char16_t[]> Block(const Text& t, size_t room = 0) {
  // The block is zero-filled, which supplies the terminator and clears the extra room. A room
  // smaller than the text needs is raised to fit it.
  auto block = std::make_unique<char16_t[]>(std::max(room, t.size() + 1));
  std::memcpy(block.get(), t.data(), t.size() * sizeof(char16_t));
  return block;
}

// Folds ASCII letters only, towards lower case: 0x41 becomes 0x61, and accented letters stay as
// they are.
char16_t Fold(char16_t u) { return (u >= u'A' && u <= u'Z') ? static_cast<char16_t>(u + 0x20) : u; }

int Sign(int v) { return (v > 0) - (v < 0); }

// Turns each run of separators into one space and then drops the space at either end, so the text
// //a\t"b/  first becomes a, b and single spaces around them, and finally "a b".
Text TrimPlusModel(const Text& s) {
  auto separator = [](char16_t u) { return u == u' ' || u == u'\t' || u == u'"' || u == u'/' || u == u'\\'; };
  Text out;
  for (size_t i = 0; i < s.size();) {
    if (separator(s[i])) {
      while (i < s.size() && separator(s[i])) ++i;
      out += u' ';
    } else {
      out += s[i++];
    }
  }
  // One removal per end is enough because runs are already collapsed. Text made only of separators
  // is a single space, which this line removes, so the next one has to test for empty again.
  if (!out.empty() && out.back() == u' ') out.pop_back();
  if (!out.empty() && out.front() == u' ') out.erase(0, 1);
  return out;
}

}  // namespace

// Every comparison with a model uses the full length of a and b, so neither may hold a NUL unit;
// otherwise the functions would stop earlier than the models do.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Input in(data, size);
  const uint8_t op = in.Byte();
  const Text a = in.Utf16(200);
  const Text b = in.Utf16(40);
  const int n = in.Int(0, 260);
  const Text rest = in.RestUtf16();
  auto pa = Block(a);
  auto pb = Block(b);

  // The paired labels 10 and 11, and 13 and 14, give replacing and tokenizing twice the share of
  // the others.
  switch (op % 16) {
    case 0: {
      if (VLWString::wcslen(pa.get()) != a.size()) __builtin_trap();
      // The limit can be larger than the text, in which case the length of the text is the answer.
      if (VLWString::wcsnlen(pa.get(), n) != std::min<size_t>(a.size(), n)) __builtin_trap();
      break;
    }
    case 1: {  // copies and appends into blocks of exactly the room needed
      auto dst = Block(u"", a.size() + 1);
      VLWString::wcscpy(dst.get(), pa.get());
      if (Text(dst.get()) != a) __builtin_trap();
      auto joined = Block(a, a.size() + b.size() + 1);
      VLWString::wcscat(joined.get(), pb.get());
      if (Text(joined.get()) != a + b) __builtin_trap();
      auto counted = std::make_unique<char16_t[]>(n + 1);
      // A marker just past the counted area. With a text of 2 units and n = 5, wcsncpy must write
      // 2 units and 3 zeros and leave the sixth unit alone; when the text is longer than n, no
      // terminator is written.
      counted[n] = 0x7777;
      VLWString::wcsncpy(counted.get(), pa.get(), n);
      for (int i = 0; i < n; ++i) {
        const char16_t want = static_cast<size_t>(i) < a.size() ? a[i] : 0;
        if (counted[i] != want) __builtin_trap();
      }
      if (counted[n] != 0x7777) __builtin_trap();
      break;
    }
    case 2: {
      const std::string narrow = in.Bytes(64).c_str();
      auto dst = Block(b, b.size() + narrow.size() + 1);
      VLWString::wcscat_fromAnsi(dst.get(), narrow.c_str());
      Text want = b;
      // Bytes are sign-extended, not zero-extended, so 0xE9 becomes the unit 0xFFE9.
      for (char c : narrow) want += static_cast<char16_t>(static_cast<int16_t>(static_cast<signed char>(c)));
      if (Text(dst.get()) != want) __builtin_trap();
      break;
    }
    case 3: {
      const int c = Sign(a.compare(b));
      // The result is compared without Sign, so wcscmp must return exactly -1, 0 or 1, whereas for
      // wcsncmp below only the sign counts.
      if (VLWString::wcscmp(pa.get(), pb.get()) != c) __builtin_trap();
      // substr shortens n to the length of the text, and n = 0 compares two empty texts as equal.
      const int cn = Sign(a.substr(0, n).compare(b.substr(0, n)));
      if (Sign(VLWString::wcsncmp(pa.get(), pb.get(), n)) != cn) __builtin_trap();
      break;
    }
    case 4: {
      // The direction of folding decides the order of the characters between the two cases: "Z"
      // (0x5A) sorts below "_" (0x5F) as it stands, but above it once folded to 0x7A.
      Text fa = a, fb = b;
      std::transform(fa.begin(), fa.end(), fa.begin(), Fold);
      std::transform(fb.begin(), fb.end(), fb.begin(), Fold);
      if (Sign(VLWString::wcsicmp(pa.get(), pb.get())) != Sign(fa.compare(fb))) __builtin_trap();
      const int cn = Sign(fa.substr(0, n).compare(fb.substr(0, n)));
      if (Sign(VLWString::wcsnicmp(pa.get(), pb.get(), n)) != cn) __builtin_trap();
      break;
    }
    case 5: {
      const char16_t unit = b.empty() ? 0 : b[0];
      const char16_t* first = VLWString::wcschr(pa.get(), unit);
      const char16_t* last = VLWString::wcsrchr(pa.get(), unit);
      // Searching for unit 0 must find the terminator. The model has to add that case itself,
      // because std::u16string does not count the terminator as text. An empty b is what selects
      // it.
      const size_t f = unit == 0 ? a.size() : a.find(unit);
      const size_t l = unit == 0 ? a.size() : a.rfind(unit);
      if ((f == Text::npos) != (first == nullptr) || (first && first != pa.get() + f)) __builtin_trap();
      if ((l == Text::npos) != (last == nullptr) || (last && last != pa.get() + l)) __builtin_trap();
      break;
    }
    case 6: {
      const char16_t* found = VLWString::wcsstr(pa.get(), pb.get());
      // An empty b is found at position 0, so wcsstr must then return the start of the text.
      const size_t at = a.find(b);
      if ((at == Text::npos) != (found == nullptr) || (found && found != pa.get() + at)) __builtin_trap();
      // Shifted so that negative starts occur as well. These, and starts at or past the end, must
      // give -1, even for an empty b.
      const int start = n - 3;
      int want = -1;
      if (start >= 0 && static_cast<size_t>(start) < a.size() && a.size() - start >= b.size()) {
        const size_t p = a.find(b, start);
        if (p != Text::npos) want = static_cast<int>(p);
      }
      if (VLWString::Find(pa.get(), pb.get(), start) != want) __builtin_trap();
      break;
    }
    case 7: {
      // Sets hold units 0-255; larger units are never members.
      auto member = [&](char16_t u) { return u < 256 && b.find(u) != Text::npos; };
      // For "aab" and the set "a" the span is 2 and the complementary span 0. With an empty set
      // the span is 0 and the other one covers the whole text.
      size_t span = 0;
      while (span < a.size() && member(a[span])) ++span;
      size_t cspan = 0;
      while (cspan < a.size() && !member(a[cspan])) ++cspan;
      if (VLWString::wcsspn(pa.get(), pb.get()) != span) __builtin_trap();
      if (VLWString::wcscspn(pa.get(), pb.get()) != cspan) __builtin_trap();
      const char16_t* brk = VLWString::wcspbrk(pa.get(), pb.get());
      // wcspbrk must point at the unit where wcscspn stops, or be null when that is the end of the
      // text.
      if ((cspan == a.size()) != (brk == nullptr) || (brk && brk != pa.get() + cspan)) __builtin_trap();
      break;
    }
    case 8: {
      // Adding 1 keeps the unit from being 0, which would cut the string short, and lets it go
      // above 255.
      const char16_t unit = static_cast<char16_t>(n + 1);
      VLWString::wcsset(pa.get(), unit);
      if (Text(pa.get()) != Text(a.size(), unit)) __builtin_trap();
      break;
    }
    case 9: {
      const char16_t unit = b.empty() ? 0 : b[0];
      const size_t at = a.find(unit);
      // Unlike wcschr, this search does not report the terminator: unit 0 gives -1.
      const int want = unit == 0 || at == Text::npos ? -1 : static_cast<int>(at);
      if (VLWString::findInStr(unit, pa.get()) != want) __builtin_trap();
      break;
    }
    case 10:
    case 11: {
      // s has the room the result needs (or its own size when nothing fits).
      const Text with = rest.substr(0, 40);
      Text result;
      bool replaced = false;
      if (a.size() >= b.size()) {
        for (size_t i = 0; i < a.size();) {
          // An empty b matches before each unit and uses that unit up, so "abc" with "x" becomes
          // "xxx". An empty text has nothing to replace even then.
          if (a.compare(i, b.size(), b) == 0) {
            result += with;
            i += b.empty() ? 1 : b.size();
            replaced = true;
          } else {
            result += a[i++];
          }
        }
      }
      // One unit of the working space is needed for the terminator, so a result of exactly
      // kReplaceWorkUnits units is already too long.
      const bool fits = result.size() <= VLWString::kReplaceWorkUnits - 1;
      auto s = Block(a, result.size() + 1);
      auto pw = Block(with);
      const int r = VLWString::Replace(s.get(), pb.get(), pw.get());
      // A return of 1 means the result was written. With no match, or with a result that does not
      // fit, it must be 0 and the text must be untouched, not partly replaced.
      if (replaced && fits) {
        if (r != 1 || Text(s.get()) != result) __builtin_trap();
      } else if (r != 0 || Text(s.get()) != a) {
        __builtin_trap();
      }
      break;
    }
    case 12: {
      // Works in place without extra room, since collapsing runs cannot make the text longer.
      VLWString::TrimPlus(pa.get());
      if (Text(pa.get()) != TrimPlusModel(a)) __builtin_trap();
      break;
    }
    case 13:
    case 14: {
      // Tokens of a long string (beyond the source limit) over several calls.
      const Text source = (a + rest).substr(0, 5000);
      auto ps = Block(source);
      const Text cut = source.substr(0, VLWString::kTokenSourceLimit);
      // What is still to be tokenized. It starts from the cut source, so text beyond the limit
      // yields no tokens and a token that crosses the limit ends there.
      Text left = cut;
      auto delimiter = [&](char16_t u) { return b.find(u) != Text::npos; };
      for (int call = 0; call < 50; ++call) {
        // Only the first call passes the string; later ones pass null and continue from the
        // position kept inside wcstok, so the calls must follow one another with the same text.
        const char16_t* token = VLWString::wcstok(call == 0 ? ps.get() : nullptr, pb.get());
        size_t start = 0;
        while (start < left.size() && delimiter(left[start])) ++start;
        size_t end = start;
        while (end < left.size() && !delimiter(left[end])) ++end;
        // After the leading delimiters are skipped, an empty token can only mean that the text is
        // used up, and null is due.
        if (end == start) {
          if (token != nullptr) __builtin_trap();
          break;
        }
        if (token == nullptr || Text(token) != left.substr(start, end - start)) __builtin_trap();
        // The delimiter after the token stays in front and is skipped by the next round, so "a,,b"
        // with "," gives "a" and "b" with no empty token between.
        left.erase(0, end);
      }
      // The source must come back unchanged, unlike with the standard strtok, which writes
      // terminators into it.
      if (Text(ps.get()) != source) __builtin_trap();
      break;
    }
    default: {
      // Null arguments have defined results.
      if (VLWString::wcslen(nullptr) != 0 || VLWString::wcschr(nullptr, 'a') != nullptr) __builtin_trap();
      if (VLWString::Find(pa.get(), nullptr, 0) != -1) __builtin_trap();
      if (VLWString::Replace(pa.get(), nullptr, pb.get()) != 0) __builtin_trap();
      if (VLWString::findInStr(u'a', nullptr) != -1) __builtin_trap();
      // Null compares like an empty string: 0 when a is empty, otherwise 1.
      if (VLWString::wcscmp(pa.get(), nullptr) != Sign(a.compare(u""))) __builtin_trap();
      break;
    }
  }
  return 0;
}
