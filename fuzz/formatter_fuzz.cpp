// The UTF-16 formatter on generated directives, each called with exactly the
// arguments it consumes (a mismatched argument list would be the fuzzer's own
// fault).  Every call runs twice: into a roomy buffer to learn the length,
// then into a heap block of exactly that length plus the terminator, so a
// write past the result is caught.  Integer, character and string directives
// are compared with the C library where the two are meant to agree.
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "fuzz_input.h"
#include "util/VLWString.h"

namespace {

constexpr int kMaxWidth = 400;
constexpr int kMaxPrecision = 400;
// Beyond width and precision: the longest floating text (sign, 310 integer
// digits, point, 350 decimals, exponent) and then some.
constexpr size_t kSlack = 1024;

struct DirectiveParts {
  std::string flags;
  bool star_width = false, star_precision = false;
  int width = -1;      // -1: none written
  int precision = -1;  // -1: none written
  char qualifier = 0;
  char conversion = 'd';
};

std::string Directive(const DirectiveParts& s, bool for_c_library) {
  std::string f = "%" + s.flags;
  if (s.star_width) f += "*";
  else if (s.width >= 0) f += std::to_string(s.width);
  if (s.star_precision) f += ".*";
  else if (s.precision >= 0) f += "." + std::to_string(s.precision);
  // This formatter's l reads a 64-bit value, as ll does in C.
  if (s.qualifier == 'l' && for_c_library) f += "ll";
  else if (s.qualifier) f += s.qualifier;
  f += s.conversion;
  return f;
}

std::u16string Widen(const std::string& s) {
  std::u16string out;
  for (unsigned char c : s) out.push_back(c);
  return out;
}

// Runs one format with its arguments and returns the text.
template <class... A>
std::u16string Run(const std::u16string& format, size_t bound, A... args) {
  std::vector<char16_t> roomy(bound + 1, 0xBEEF);
  const int n = VLWString::swprintf(roomy.data(), format.c_str(), args...);
  if (n < 0 || static_cast<size_t>(n) > bound) __builtin_trap();
  if (roomy[n] != 0) __builtin_trap();
  auto exact = std::make_unique<char16_t[]>(n + 1);
  if (VLWString::swprintf(exact.get(), format.c_str(), args...) != n) __builtin_trap();
  if (exact[n] != 0) __builtin_trap();
  if (std::memcmp(exact.get(), roomy.data(), n * sizeof(char16_t)) != 0) __builtin_trap();
  return std::u16string(exact.get(), n);
}

// The same through the narrow-format entry point.
template <class... A>
std::u16string RunNarrow(const std::string& format, size_t bound, A... args) {
  std::vector<char16_t> roomy(bound + 1, 0xBEEF);
  const int n = VLWString::swprintf_fromAnsi(roomy.data(), format.c_str(), args...);
  if (n < 0 || static_cast<size_t>(n) > bound) __builtin_trap();
  if (roomy[n] != 0) __builtin_trap();
  return std::u16string(roomy.data(), n);
}

template <class... A>
std::string CLibrary(const std::string& format, A... args) {
  const int n = std::snprintf(nullptr, 0, format.c_str(), args...);
  if (n < 0) __builtin_trap();
  std::string s(n + 1, '\0');
  std::snprintf(s.data(), s.size(), format.c_str(), args...);
  s.resize(n);
  return s;
}

// Calls the formatter with the star arguments the directive asks for, then
// the value.
template <class V>
std::u16string WithStars(const DirectiveParts& s, const std::u16string& format, size_t bound, int width,
                         int precision, V value) {
  if (s.star_width && s.star_precision) return Run(format, bound, width, precision, value);
  if (s.star_width) return Run(format, bound, width, value);
  if (s.star_precision) return Run(format, bound, precision, value);
  return Run(format, bound, value);
}

template <class V>
std::string CWithStars(const DirectiveParts& s, const std::string& format, int width, int precision,
                       V value) {
  if (s.star_width && s.star_precision) return CLibrary(format, width, precision, value);
  if (s.star_width) return CLibrary(format, width, value);
  if (s.star_precision) return CLibrary(format, precision, value);
  return CLibrary(format, value);
}

std::string Literal(fuzz::Input& in) {
  std::string s = in.Bytes(12);
  std::string kept;
  for (char c : s)
    if (c != '%' && c != 0) kept.push_back(c);
  return kept;
}

bool AllIn(const std::u16string& text, const char16_t* allowed) {
  for (char16_t c : text) {
    bool ok = false;
    for (const char16_t* a = allowed; *a; ++a) ok |= (*a == c);
    if (!ok) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Input in(data, size);
  for (int round = 0; round < 8 && !in.empty(); ++round) {
    DirectiveParts s;
    const uint8_t flags = in.Byte();
    const char* const kFlags = "-+ #0";
    for (int i = 0; i < 5; ++i)
      if (flags & (1 << i)) s.flags += kFlags[i];
    const uint8_t shape = in.Byte();
    s.star_width = shape & 1;
    s.star_precision = shape & 2;
    if (!s.star_width && (shape & 4)) s.width = in.Int(0, kMaxWidth);
    if (!s.star_precision && (shape & 8)) s.precision = in.Int(0, kMaxPrecision);
    const int star_width = in.Int(-kMaxWidth, kMaxWidth);
    const int star_precision = in.Int(-kMaxPrecision, kMaxPrecision);
    const char* const kConversions = "diuoxXcsfeEgGnapq%";
    s.conversion = kConversions[in.Byte() % std::strlen(kConversions)];
    const uint8_t q = in.Byte() % 4;
    s.qualifier = q == 1 ? 'l' : q == 2 ? 'h' : 0;
    const std::string before = Literal(in), after = Literal(in);

    const std::string directive = Directive(s, false);
    const std::u16string format = Widen(before + directive + after);
    const size_t bound = before.size() + after.size() + kMaxWidth + kMaxPrecision + kSlack;
    const std::u16string prefix = Widen(before), suffix = Widen(after);
    // The directive's own output, once the literal text around it is checked.
    auto Middle = [&](const std::u16string& text) {
      if (text.size() < prefix.size() + suffix.size() || text.compare(0, prefix.size(), prefix) != 0 ||
          text.compare(text.size() - suffix.size(), suffix.size(), suffix) != 0) {
        __builtin_trap();
      }
      return text.substr(prefix.size(), text.size() - prefix.size() - suffix.size());
    };
    const int precision_given = s.star_precision ? (star_precision < 0 ? -1 : star_precision)
                                                 : s.precision;
    const bool has_zero_flag = s.flags.find('0') != std::string::npos;
    const bool has_alt = s.flags.find('#') != std::string::npos;
    const std::string c_format = Directive(s, true);

    switch (s.conversion) {
      case 'd':
      case 'i': {
        const long long v = s.qualifier == 'l' ? static_cast<long long>(in.Int(INT32_MIN, INT32_MAX)) *
                                                     (1LL << in.Int(0, 32))
                                               : in.Int(INT32_MIN, INT32_MAX);
        const std::u16string got =
            s.qualifier == 'l'
                ? WithStars(s, format, bound, star_width, star_precision, v)
                : WithStars(s, format, bound, star_width, star_precision, static_cast<int>(v));
        // Documented departures from C: a zero value always shows its digit,
        // and the 0 flag survives a precision.
        const bool comparable = s.qualifier != 'h' && !(v == 0 && precision_given == 0) &&
                                !(has_zero_flag && precision_given >= 0);
        if (comparable) {
          const std::string want =
              s.qualifier == 'l' ? CWithStars(s, c_format, star_width, star_precision, v)
                                 : CWithStars(s, c_format, star_width, star_precision,
                                              static_cast<int>(v));
          if (Middle(got) != Widen(want)) __builtin_trap();
        }
        break;
      }
      case 'u':
      case 'o':
      case 'x':
      case 'X': {
        const unsigned long long v =
            s.qualifier == 'l' ? (static_cast<unsigned long long>(in.Int(INT32_MIN, INT32_MAX)) << 32) |
                                     static_cast<uint32_t>(in.Int(INT32_MIN, INT32_MAX))
                               : static_cast<uint32_t>(in.Int(INT32_MIN, INT32_MAX));
        const std::u16string got =
            s.qualifier == 'l'
                ? WithStars(s, format, bound, star_width, star_precision, v)
                : WithStars(s, format, bound, star_width, star_precision, static_cast<unsigned>(v));
        // Departures: the alternate prefix is written also for 0 and before
        // precision zeros, and is a lower-case "0x" for X too.
        const bool comparable = s.qualifier != 'h' && !(v == 0 && precision_given == 0) &&
                                !(has_zero_flag && precision_given >= 0) &&
                                !(has_alt && (v == 0 || s.conversion != 'x'));
        if (comparable) {
          const std::string want =
              s.qualifier == 'l' ? CWithStars(s, c_format, star_width, star_precision, v)
                                 : CWithStars(s, c_format, star_width, star_precision,
                                              static_cast<unsigned>(v));
          if (Middle(got) != Widen(want)) __builtin_trap();
        }
        break;
      }
      case 'c': {
        const int unit = in.Int(1, 0xFFFF);
        const std::u16string got = WithStars(s, format, bound, star_width, star_precision, unit);
        if (Middle(got).find(static_cast<char16_t>(unit)) == std::u16string::npos) __builtin_trap();
        if (unit < 0x80 && s.qualifier == 0 && !has_zero_flag) {
          const std::string want = CWithStars(s, c_format, star_width, star_precision, unit);
          if (Middle(got) != Widen(want)) __builtin_trap();
        }
        break;
      }
      case 's': {
        const uint8_t how = in.Byte();
        const std::u16string text = in.Utf16(64);
        bool ascii = true;
        for (char16_t c : text) ascii &= c < 0x80;
        // Exactly sized, so that reading past the terminator is caught.
        auto copy = std::make_unique<char16_t[]>(text.size() + 1);
        std::memcpy(copy.get(), text.data(), text.size() * sizeof(char16_t));
        const char16_t* arg = (how & 1) ? nullptr : copy.get();
        // With a precision the string need not end inside the precision.
        const std::u16string got = WithStars(s, format, bound, star_width, star_precision, arg);
        // Departure: a negative "*" precision is 0 here, absent in C.
        const bool negative_star = s.star_precision && star_precision < 0;
        if (arg != nullptr && ascii && s.qualifier == 0 && !has_zero_flag && !negative_star) {
          std::string narrow(text.begin(), text.end());
          const std::string want =
              CWithStars(s, c_format, star_width, star_precision, narrow.c_str());
          if (Middle(got) != Widen(want)) __builtin_trap();
        }
        break;
      }
      case 'f':
      case 'e':
      case 'E':
      case 'g':
      case 'G': {
        double v;
        std::memcpy(&v, std::string(in.Bytes(8) + std::string(8, '\0')).data(), sizeof v);
        const std::u16string got = WithStars(s, format, bound, star_width, star_precision, v);
        if (!AllIn(Middle(got), u" +-0123456789.eEinfaINFA")) __builtin_trap();
        break;
      }
      case 'n': {
        auto target = std::make_unique<long long>(-1);
        const std::u16string got =
            s.qualifier == 'l'
                ? WithStars(s, format, bound, star_width, star_precision, target.get())
                : WithStars(s, format, bound, star_width, star_precision,
                            reinterpret_cast<int*>(target.get()));
        const long long counted = s.qualifier == 'l' ? *target : *reinterpret_cast<int*>(target.get());
        if (counted != static_cast<long long>(prefix.size())) __builtin_trap();
        if (Middle(got) != u"") __builtin_trap();
        break;
      }
      case 'a': {
        // Four values, or six with l: exactly that many, on the heap.
        const size_t count = s.qualifier == 'l' ? 6 : 4;
        auto values = std::make_unique<uint16_t[]>(count);
        for (size_t i = 0; i < count; ++i) values[i] = static_cast<uint16_t>(in.Int(0, 0xFFFF));
        const uint16_t* arg = (in.Byte() & 7) == 0 ? nullptr : values.get();
        WithStars(s, format, bound, star_width, star_precision, arg);
        break;
      }
      case 'p': {
        const void* arg = reinterpret_cast<const void*>(static_cast<uintptr_t>(in.Int(0, INT32_MAX)));
        WithStars(s, format, bound, star_width, star_precision, arg);
        break;
      }
      default: {  // "%%" and an unknown conversion consume no argument
        if (s.star_width || s.star_precision) break;
        Run(format, bound);
        break;
      }
    }
    // The narrow-format entry point gives the same text as the wide one.
    if (s.conversion == 'd' && s.qualifier == 0 && !s.star_width && !s.star_precision) {
      const int v = in.Int(INT32_MIN, INT32_MAX);
      const std::string narrow = before + directive + after;
      std::vector<char16_t> widened(narrow.size() + 1);
      VLWString::wcscpy_fromAnsi(widened.data(), narrow.c_str());
      if (RunNarrow(narrow, bound, v) != Run(std::u16string(widened.data()), bound, v)) {
        __builtin_trap();
      }
    }
  }
  // A format that ends inside a directive consumes nothing.
  if (Run(u"abc%", 8) != u"abc%") __builtin_trap();
  return 0;
}
