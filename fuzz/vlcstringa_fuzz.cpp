// VLCStringA under arbitrary operation sequences, checked step by step
// against a std::string that does the same by other means.  Operands are
// fuzz bytes, other strings of the pool, or the string's own buffer (the
// aliasing cases).
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "fuzz_input.h"
#include "util/VLCStringA.h"

namespace {

// A small pool makes i and j meet often, which is how a string comes to be assigned or appended to
// itself.
constexpr int kPool = 3;
// Tested on the sum of two strings before a step, not on the result. One step can still pass it,
// as when a replacement longer than its pattern hits many times; later steps that pick such a
// string are then skipped.
constexpr size_t kMaxLength = 2048;

// The expected state of one pool string. The two fields can drift apart: trimming, changing case
// and assigning null alter or empty the text but leave recorded alone. It starts at 1 so that a
// default-constructed string compares by its text, equal to "".
struct Model {
  std::string text;
  // The length last set by construction, assignment, appending, a replacement
  // or Format; Compare reads it (a recorded 0 is "less than any text").
  int recorded = 1;
};

int Sign(int v) { return (v > 0) - (v < 0); }

// Bytes are compared as signed values after folding ASCII letters only. "B" against "a" gives 98 -
// 97 = 1, while byte 0xE9 counts as -23 and so sorts even below the end of a string, which counts
// as 0.
int FoldedCompare(const std::string& a, const std::string& b) {
  auto fold = [](char c) -> int {
    const int v = static_cast<signed char>(c);
    return (v >= 'A' && v <= 'Z') ? v + ('a' - 'A') : v;
  };
  // The loop needs no bound: past the end of both strings the two values are 0 and equal, and past
  // the end of just one they differ.
  for (size_t i = 0;; ++i) {
    const int ca = i < a.size() ? fold(a[i]) : 0;
    const int cb = i < b.size() ? fold(b[i]) : 0;
    if (ca != cb) return ca - cb;
    if (ca == 0) return 0;
  }
}

// Written out by hand instead of calling toupper, so that the result does not depend on the locale
// and bytes above 127 stay as they are.
std::string Upper(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}

std::string Lower(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

// The null test comes first because building a std::string from null is undefined. The recorded
// length is not looked at here; it shows only through the comparisons of case 7.
void Check(const VLCStringA& s, const Model& m) {
  if (s.GetBuffer() == nullptr) __builtin_trap();
  if (std::string(s.GetBuffer()) != m.text) __builtin_trap();
  if (s.GetLength() != static_cast<int>(m.text.size())) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Input in(data, size);
  VLCStringA strings[kPool];
  Model models[kPool];
  for (int step = 0; step < 64 && !in.empty(); ++step) {
    const int op = in.Byte() % 20;
    const int i = in.Byte() % kPool;
    const int j = in.Byte() % kPool;
    VLCStringA& s = strings[i];
    Model& m = models[i];
    // An operand: fuzz bytes up to their first NUL.
    const std::string arg = in.Bytes(48).c_str();
    // Appending a string to itself doubles it; keep the strings small.
    if (m.text.size() + models[j].text.size() > kMaxLength) continue;
    switch (op) {
      case 0:
        s = arg.c_str();
        m.text = arg;
        m.recorded = static_cast<int>(arg.size());
        break;
      // The other text is copied before the assignment because j may equal i.
      case 1: {
        const std::string other = models[j].text;
        s = strings[j];
        m.text = other;
        m.recorded = static_cast<int>(other.size());
        break;
      }
      // The tail is taken from the model before the assignment, whose source lies inside the
      // buffer being replaced. An offset equal to the length is allowed and gives an empty string
      // with a recorded length of 0.
      case 2: {  // a suffix of its own buffer
        const int from = in.Int(0, static_cast<int>(m.text.size()));
        const std::string tail = m.text.substr(from);
        s = s.GetBuffer() + from;
        m.text = tail;
        m.recorded = static_cast<int>(tail.size());
        break;
      }
      // Null empties the text but keeps the recorded length. After "abc" it stays 3, so comparing
      // with "" then gives equal, whereas assigning "" would record 0 and give less.
      case 3:
        s = static_cast<const char*>(nullptr);
        m.text.clear();
        break;
      case 4:
        s += arg.c_str();
        m.text += arg;
        m.recorded = static_cast<int>(m.text.size());
        break;
      case 5: {
        const std::string other = models[j].text;
        s += strings[j];
        m.text += other;
        m.recorded = static_cast<int>(m.text.size());
        break;
      }
      // Covers string plus string and plain text plus string. The 0 in the temporary model has no
      // effect, as Check does not read it, and the check after the switch shows that s was left
      // unchanged.
      case 6: {
        const bool own_prefix = in.Byte() & 1;
        const VLCStringA joined = own_prefix ? s + strings[j] : arg.c_str() + strings[j];
        Check(joined, Model{(own_prefix ? m.text : arg) + models[j].text, 0});
        break;
      }
      case 7: {
        // strcmp orders bytes as unsigned and FoldedCompare as signed, so 0xE9 against "a" is
        // greater here and less in the comparison without case. A recorded 0 gives less even
        // against an empty argument.
        const int want = Sign(m.recorded == 0 ? -1 : std::strcmp(m.text.c_str(), arg.c_str()));
        if (Sign(s.Compare(arg.c_str())) != want) __builtin_trap();
        const int fold = Sign(m.recorded == 0 ? -1 : FoldedCompare(m.text, arg));
        if (Sign(s.CompareNoCase(arg.c_str())) != fold) __builtin_trap();
        break;
      }
      case 8:
        s.MakeUpper();
        m.text = Upper(m.text);
        break;
      case 9:
        s.MakeLower();
        m.text = Lower(m.text);
        break;
      // The argument is a set of characters, not a prefix: trimming "xyxab" by "yx" leaves "ab".
      // An empty set trims nothing.
      case 10: {
        s.TrimLeft(arg.c_str());
        const size_t first = m.text.find_first_not_of(arg);
        m.text = first == std::string::npos ? "" : m.text.substr(first);
        break;
      }
      case 11: {
        s.TrimRight(arg.c_str());
        const size_t last = m.text.find_last_not_of(arg);
        m.text = last == std::string::npos ? "" : m.text.substr(0, last + 1);
        break;
      }
      case 12: {
        const int start = in.Int(-2, static_cast<int>(m.text.size()) + 2);
        int want = -1;
        // The start must lie inside the text. This matters for an empty argument, where
        // std::string would find a match at the very end but Find must return -1.
        if (start >= 0 && start < static_cast<int>(m.text.size())) {
          const size_t at = m.text.find(arg, start);
          if (at != std::string::npos) want = static_cast<int>(at);
        }
        if (s.Find(arg.c_str(), start) != want) __builtin_trap();
        break;
      }
      case 13: {
        const int n = in.Int(-3, 70);
        const VLCStringA left = s.Left(n);
        const VLCStringA right = s.Right(n);
        // Zero and negative counts give an empty string and too large ones the whole text. For
        // "hello" and 2 the results are "he" and "lo".
        const size_t take = n <= 0 ? 0 : std::min<size_t>(n, m.text.size());
        if (std::string(left.GetBuffer()) != m.text.substr(0, take)) __builtin_trap();
        if (std::string(right.GetBuffer()) != m.text.substr(m.text.size() - take)) __builtin_trap();
        break;
      }
      // Format both stores its result in s and returns it, so the return value and the string are
      // each checked against the same expected text.
      case 14: {
        // Formats built only from directives whose arguments are passed.
        const int value = in.Int(-100000, 100000);
        const int width = in.Int(0, 1500);
        std::string expected;
        VLCStringA result;
        switch (in.Byte() % 3) {
          case 0:
            result = s.Format("[%s|%d]", arg.c_str(), value);
            expected = "[" + arg + "|" + std::to_string(value) + "]";
            break;
          case 1: {
            result = s.Format("%*d", width, value);
            // The extra 16 bytes hold the number when the width is smaller than its digits;
            // resizing to the count from snprintf then drops the unused part and the NUL.
            std::string full(width + 16, '\0');
            full.resize(std::snprintf(full.data(), full.size(), "%*d", width, value));
            // The output is capped at the length of the format plus 1025. Here that is 3 + 1025 =
            // 1028, so a width of 1500 is cut to 1028 characters.
            expected = full.substr(0, std::strlen("%*d") + 1025);
            break;
          }
          default:
            // The string is an argument of the format that overwrites it, so its old text must be
            // read before the result is stored.
            result = s.Format("%s%s", arg.c_str(), s.GetBuffer());
            expected = (arg + m.text).substr(0, std::strlen("%s%s") + 1025);
            break;
        }
        m.text = expected;
        m.recorded = static_cast<int>(expected.size());
        Check(result, m);
        break;
      }
      case 15: {
        const std::string replacement = in.Bytes(8).c_str();
        int count = 0;
        std::string result;
        if (!arg.empty()) {
          // The scan resumes after each match, so matches do not overlap and inserted text is not
          // searched again: "aaa" with "aa" replaced by "b" gives "ba" and a count of 1. An empty
          // pattern counts as no match.
          size_t from = 0;
          for (size_t at; (at = m.text.find(arg, from)) != std::string::npos;
               from = at + arg.size()) {
            result.append(m.text, from, at - from);
            result += replacement;
            ++count;
          }
          result.append(m.text, from, std::string::npos);
        }
        if (s.Replace(arg.c_str(), replacement.c_str()) != count) __builtin_trap();
        // Without a match neither the text nor the recorded length may change.
        if (count > 0) {
          m.text = result;
          m.recorded = static_cast<int>(result.size());
        }
        break;
      }
      case 16: {
        const int at = in.Int(-2, static_cast<int>(m.text.size()) + 2);
        // An index outside the text, the terminator's included, must give 0.
        const char want = at >= 0 && at < static_cast<int>(m.text.size()) ? m.text[at] : 0;
        if (s.GetAt(at) != want) __builtin_trap();
        break;
      }
      case 17: {
        VLCStringA copy(s);
        Check(copy, m);
        // This brings a drifted recorded length back in line: after a null assignment on "abc" it
        // goes from 3 to 0.
        strings[i] = s;  // self-assignment records the current length
        m.recorded = static_cast<int>(m.text.size());
        break;
      }
      // The static comparison takes plain pointers, so the recorded length plays no part.
      case 18: {
        if (Sign(VLCStringA::stricmp(m.text.c_str(), arg.c_str())) !=
            Sign(FoldedCompare(m.text, arg))) {
          __builtin_trap();
        }
        break;
      }
      default: {
        const VLCStringA fresh(arg.c_str());
        Check(fresh, Model{arg, static_cast<int>(arg.size())});
        break;
      }
    }
    // Only the string of this step is checked; damage to another one shows when a later step picks
    // it.
    Check(s, m);
  }
  return 0;
}
