// The UTF-16 formatter of VLWString.
#include <climits>
#include <string>
#include <cmath>
#include <cstdint>
#include <vector>

#include "util/VLWString.h"

const char16_t VLWString::VL_digits[37] = u"0123456789abcdefghijklmnopqrstuvwxyz";
const char16_t VLWString::VL_upper_digits[37] = u"0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";

namespace {

const char16_t* const VL_digits = VLWString::VL_digits;
const char16_t* const VL_upper_digits = VLWString::VL_upper_digits;

constexpr int kMaxFloatPrecision = 350;
// A double has at most 309 integer digits; one more for a rounding carry.
constexpr int kMaxIntegerDigits = 310;
// Digit work area: every digit up to the rounding position of the longest
// f form (all integer digits and 350 decimals) or e form (351 digits).
constexpr int kDigitUnits = kMaxIntegerDigits + kMaxFloatPrecision + 2;
// Longest floating text: sign, digits, point, "e+ddd".
constexpr int kFloatTextUnits = kDigitUnits + 8;

struct Directive {
  bool left = false;
  bool plus = false;
  bool space = false;
  bool alt = false;
  bool zero = false;
  int width = 0;
  bool width_given = false;  // digits or '*' were written, even for a width of 0
  int precision = -1;        // -1: none given
  char16_t qualifier = 0;
  char16_t conversion = 0;
};

class Output {
 public:
  explicit Output(char16_t* out) : out_(out) {}
  void Put(char16_t u) {
    if (out_) out_[count_] = u;
    ++count_;
  }
  void Repeat(char16_t u, int n) {
    for (int i = 0; i < n; ++i) Put(u);
  }
  void Text(const char16_t* s, int n) {
    for (int i = 0; i < n; ++i) Put(s[i]);
  }
  int Count() const { return count_; }
  void Terminate() {
    if (out_) out_[count_] = 0;
  }

 private:
  char16_t* out_;
  int count_ = 0;
};

// Writes a finished piece of text with the width: spaces before it, or after
// it with "-".  `zeroAfter` units at the front (sign, prefix) stay before any
// zero padding.
void Pad(Output& out, const Directive& d, const char16_t* text, int length, int zeroAfter, bool zeroPad) {
  const int fill = d.width > length ? d.width - length : 0;
  if (!d.left && !zeroPad) out.Repeat(u' ', fill);
  out.Text(text, zeroAfter);
  if (!d.left && zeroPad) out.Repeat(u'0', fill);
  out.Text(text + zeroAfter, length - zeroAfter);
  if (d.left) out.Repeat(u' ', fill);
}

int SaturatingDigits(const char16_t*& p) {
  long long value = 0;
  for (; *p >= u'0' && *p <= u'9'; ++p) {
    value = value * 10 + (*p - u'0');
    if (value > INT_MAX) value = INT_MAX;
  }
  return static_cast<int>(value);
}

// ---- integers ---------------------------------------------------------------

void FormatInteger(Output& out, Directive d, uint64_t magnitude, bool negative, bool isSigned, unsigned base,
                   const char16_t* digitTable) {
  // Left alignment ("-") overrides zero padding.
  if (d.left) d.zero = false;
  // Sign.
  char16_t head[3];
  int headLength = 0;
  if (isSigned) {
    if (negative) head[headLength++] = u'-';
    else if (d.plus) head[headLength++] = u'+';
    else if (d.space) head[headLength++] = u' ';
  }
  // Alternate-form prefix, always a lower-case x, also for the value 0.
  if (d.alt && base == 16) {
    head[headLength++] = u'0';
    head[headLength++] = u'x';
  } else if (d.alt && base == 8) {
    head[headLength++] = u'0';
  }
  // Digits; the value 0 is the single digit "0" whatever the precision.
  char16_t digits[64];
  int digitCount = 0;
  do {
    digits[digitCount++] = digitTable[magnitude % base];
    magnitude /= base;
  } while (magnitude != 0);
  // Precision: leading zeros up to the precision.
  const int precision = d.precision > digitCount ? d.precision : digitCount;
  // Width: padding around sign, prefix, precision zeros and digits.
  const int length = headLength + precision;
  const int fill = d.width > length ? d.width - length : 0;
  if (!d.left && !d.zero) out.Repeat(u' ', fill);
  out.Text(head, headLength);
  if (d.zero) out.Repeat(u'0', fill);
  out.Repeat(u'0', precision - digitCount);
  while (digitCount > 0) out.Put(digits[--digitCount]);
  if (d.left) out.Repeat(u' ', fill);
}

// ---- floating point ---------------------------------------------------------

struct Digits {
  int digit[kDigitUnits];
  int count = 0;    // digits in the string
  int decimal = 0;  // decimal point position D
};

// Makes the digits of a non-negative finite value: N significant digits
// (eForm) or N digits after the point, rounded half up at the next digit.
void MakeDigits(double value, int n, bool eForm, Digits& out) {
  double integer = 0;
  double fraction = std::modf(value, &integer);
  int d = 0;
  int count = 0;

  // Integer digits, last to first.
  if (integer != 0) {
    int reversed[kMaxIntegerDigits];
    while (integer != 0 && d < kMaxIntegerDigits) {
      double quotient = 0;
      const double f = std::modf(integer / 10, &quotient);
      integer = quotient;
      const int digit = static_cast<int>((f + 0.03) * 10);
      reversed[d++] = digit > 9 ? 9 : digit;  // a digit, whatever the rounding of f
    }
    for (int i = 0; i < d; ++i) out.digit[count++] = reversed[d - 1 - i];
  } else if (fraction > 0) {
    while (fraction * 10 < 1) {
      fraction *= 10;
      --d;
    }
  }

  // The string is to end at position L.
  const int last = eForm ? n : n + d;
  out.decimal = d;
  if (last < 0) {
    out.count = 0;
    return;
  }
  // Extend up to and including L.
  while (count <= last) {
    double whole = 0;
    fraction = std::modf(fraction * 10, &whole);
    out.digit[count++] = static_cast<int>(whole);
  }
  // Round half up at L, carrying towards the first digit.
  int end = last;
  out.digit[last] += 5;
  for (int p = last; out.digit[p] > 9;) {
    out.digit[p] = 0;
    if (p > 0) {
      ++out.digit[--p];
    } else {
      out.digit[0] = 1;
      ++out.decimal;
      if (!eForm) ++end;  // the carried digit is kept: one more digit follows
    }
  }
  out.count = end;
}

class FloatText {
 public:
  void Put(char16_t u) {
    if (length_ < kFloatTextUnits) text_[length_++] = u;
  }
  void Digit(const Digits& digits, int i) { Put(i < digits.count ? static_cast<char16_t>(u'0' + digits.digit[i]) : u'0'); }
  const char16_t* Data() const { return text_; }
  int Length() const { return length_; }
  void Truncate(int length) { length_ = length; }
  char16_t At(int i) const { return text_[i]; }

 private:
  char16_t text_[kFloatTextUnits];
  int length_ = 0;
};

void WriteEForm(FloatText& text, double magnitude, int precision, bool alt, char16_t e) {
  Digits digits;
  MakeDigits(magnitude, precision + 1, true, digits);
  const int exponent = magnitude == 0 ? 0 : digits.decimal - 1;
  text.Digit(digits, 0);
  if (precision > 0 || alt) text.Put(u'.');
  for (int i = 1; i <= precision; ++i) text.Digit(digits, i);
  text.Put(e);
  text.Put(exponent < 0 ? u'-' : u'+');
  const int size = exponent < 0 ? -exponent : exponent;
  text.Put(static_cast<char16_t>(u'0' + size / 100 % 10));
  text.Put(static_cast<char16_t>(u'0' + size / 10 % 10));
  text.Put(static_cast<char16_t>(u'0' + size % 10));
}

void WriteFForm(FloatText& text, double magnitude, int precision, bool alt) {
  Digits digits;
  MakeDigits(magnitude, precision, false, digits);
  const int d = digits.decimal;
  if (d > 0) {
    for (int i = 0; i < d; ++i) text.Digit(digits, i);
  } else {
    text.Put(u'0');
  }
  if (precision > 0 || alt) text.Put(u'.');
  if (d >= 0) {
    for (int i = 0; i < precision; ++i) text.Digit(digits, d + i);
  } else {
    const int zeros = -d < precision ? -d : precision;
    for (int i = 0; i < zeros; ++i) text.Put(u'0');
    for (int i = 0; i < precision - zeros; ++i) text.Digit(digits, i);
  }
}

// Removes trailing zeros after the point, and the point when nothing
// follows it, keeping an exponent that comes after them.
void StripTrailingZeros(FloatText& text, int start) {
  int point = -1, exponentAt = text.Length();
  for (int i = start; i < text.Length(); ++i) {
    if (text.At(i) == u'.') point = i;
    if (text.At(i) == u'e' || text.At(i) == u'E') exponentAt = i;
  }
  if (point < 0) return;
  int end = exponentAt;
  while (end > point + 1 && text.At(end - 1) == u'0') --end;
  if (end == point + 1) end = point;
  FloatText kept;
  for (int i = 0; i < end; ++i) kept.Put(text.At(i));
  for (int i = exponentAt; i < text.Length(); ++i) kept.Put(text.At(i));
  text = kept;
}

void FormatFloat(Output& out, Directive d, double value, char16_t conversion) {
  if (d.left) d.zero = false;
  const bool upper = conversion == u'E' || conversion == u'G';
  FloatText text;
  // Infinities and NaN: "inf" / "nan" with the sign rules of a number,
  // padded with spaces only.
  if (!std::isfinite(value)) {
    const bool negative = std::signbit(value);
    if (negative) text.Put(u'-');
    else if (d.plus) text.Put(u'+');
    else if (d.space) text.Put(u' ');
    const char16_t* word = std::isnan(value) ? (upper ? u"NAN" : u"nan") : (upper ? u"INF" : u"inf");
    for (int i = 0; i < 3; ++i) text.Put(word[i]);
    Pad(out, d, text.Data(), text.Length(), 0, false);
    return;
  }
  // Precision: 6 when none is given, at least 1 for the g forms.
  int precision = d.precision < 0 ? 6 : d.precision;
  if ((conversion == u'g' || conversion == u'G') && precision == 0) precision = 1;
  if (precision > kMaxFloatPrecision) precision = kMaxFloatPrecision;
  // Sign; negative zero has none.
  const bool negative = value < 0;
  const double magnitude = negative ? -value : value;
  if (negative) text.Put(u'-');
  else if (d.plus) text.Put(u'+');
  else if (d.space) text.Put(u' ');
  const int signLength = text.Length();
  // The e, f and g forms.
  switch (conversion) {
    case u'e':
    case u'E':
      WriteEForm(text, magnitude, precision, d.alt, conversion);
      break;
    case u'f':
      WriteFForm(text, magnitude, precision, d.alt);
      break;
    default: {  // g, G
      Digits probe;
      MakeDigits(magnitude, precision, true, probe);
      const int exponent = magnitude == 0 ? 0 : probe.decimal - 1;
      if (exponent < -4 || exponent >= precision)
        WriteEForm(text, magnitude, precision - 1, d.alt, upper ? u'E' : u'e');
      else
        WriteFForm(text, magnitude, precision - 1 - exponent, d.alt);
      if (!d.alt) StripTrailingZeros(text, signLength);
    }
  }
  // Width.
  Pad(out, d, text.Data(), text.Length(), signLength, d.zero);
}

// ---- the other conversions -------------------------------------------------

void FormatString(Output& out, const Directive& d, const char16_t* s) {
  if (!s) s = u"<NULL>";
  int length = 0;
  while (s[length] && (d.precision < 0 || length < d.precision)) ++length;
  Pad(out, d, s, length, 0, false);
}

// Network addresses: four decimal values separated by "." or, with l, six
// values of at least two hexadecimal digits separated by ":".  Values above
// 255 are written whole.
void FormatAddress(Output& out, const Directive& d, const uint16_t* values, bool upper) {
  if (!values) {
    FormatString(out, Directive{.left = d.left, .width = d.width}, nullptr);
    return;
  }
  char16_t text[6 * 5];
  int length = 0;
  const bool hex = d.qualifier == u'l';
  const int count = hex ? 6 : 4;
  const char16_t* table = upper ? VL_upper_digits : VL_digits;
  for (int i = 0; i < count; ++i) {
    if (i > 0) text[length++] = hex ? u':' : u'.';
    char16_t digits[6];
    int n = 0;
    unsigned v = values[i];
    do {
      digits[n++] = table[v % (hex ? 16 : 10)];
      v /= hex ? 16 : 10;
    } while (v != 0);
    if (hex && n < 2) digits[n++] = u'0';
    while (n > 0) text[length++] = digits[--n];
  }
  Pad(out, Directive{.left = d.left, .width = d.width}, text, length, 0, false);
}

}  // namespace

int VLWString::vswprintf(char16_t* out, const char16_t* format, va_list args) {
  Output o(out);
  va_list ap;
  va_copy(ap, args);
  for (const char16_t* p = format ? format : u""; *p;) {
    if (*p != u'%') {
      o.Put(*p++);
      continue;
    }
    ++p;
    Directive d;
    // Flags.
    for (;; ++p) {
      if (*p == u'-') d.left = true;
      else if (*p == u'+') d.plus = true;
      else if (*p == u' ') d.space = true;
      else if (*p == u'#') d.alt = true;
      else if (*p == u'0') d.zero = true;
      else break;
    }
    // Width.
    if (*p == u'*') {
      ++p;
      const int w = va_arg(ap, int);
      if (w < 0) d.left = true;
      d.width = w < 0 ? (w == INT_MIN ? INT_MAX : -w) : w;
      d.width_given = true;
    } else {
      const char16_t* digits = p;
      d.width = SaturatingDigits(p);
      d.width_given = p != digits;
    }
    // Precision: "." alone or a negative "*" gives 0.
    if (*p == u'.') {
      ++p;
      if (*p == u'*') {
        ++p;
        const int v = va_arg(ap, int);
        d.precision = v < 0 ? 0 : v;
      } else {
        d.precision = SaturatingDigits(p);
      }
    }
    // Qualifier.
    if (*p == u'h' || *p == u'l' || *p == u'L') d.qualifier = *p++;
    // Conversion.
    d.conversion = *p;
    if (!d.conversion) {  // the format ends inside the directive
      o.Put(u'%');
      break;
    }
    ++p;
    const bool wide = d.qualifier == u'l';
    switch (d.conversion) {
      case u'd':
      case u'i': {
        const long long v = wide ? va_arg(ap, long long) : va_arg(ap, int);
        const uint64_t magnitude = v < 0 ? 0 - static_cast<uint64_t>(v) : static_cast<uint64_t>(v);
        FormatInteger(o, d, magnitude, v < 0, true, 10, VL_digits);
        break;
      }
      case u'u':
      case u'o':
      case u'x':
      case u'X': {
        const uint64_t v = wide ? va_arg(ap, unsigned long long) : va_arg(ap, unsigned int);
        const unsigned base = d.conversion == u'u' ? 10 : d.conversion == u'o' ? 8 : 16;
        FormatInteger(o, d, v, false, false, base, d.conversion == u'X' ? VL_upper_digits : VL_digits);
        break;
      }
      case u'p': {
        const uintptr_t v = reinterpret_cast<uintptr_t>(va_arg(ap, void*));
        if (!d.width_given) {
          d.width = 16;
          d.zero = true;
        }
        FormatInteger(o, d, v, false, false, 16, VL_digits);
        break;
      }
      case u'c': {
        const char16_t unit = static_cast<char16_t>(va_arg(ap, int));
        Pad(o, Directive{.left = d.left, .width = d.width}, &unit, 1, 0, false);
        break;
      }
      case u's':
        FormatString(o, d, va_arg(ap, const char16_t*));
        break;
      case u'n':
        if (wide) {
          if (long long* target = va_arg(ap, long long*)) *target = o.Count();
        } else {
          if (int* target = va_arg(ap, int*)) *target = o.Count();
        }
        break;
      case u'e':
      case u'E':
      case u'f':
      case u'g':
      case u'G':
        FormatFloat(o, d, va_arg(ap, double), d.conversion);
        break;
      case u'a':
      case u'A':
        FormatAddress(o, d, va_arg(ap, const uint16_t*), d.conversion == u'A');
        break;
      case u'%':
        o.Put(u'%');
        break;
      default:
        o.Put(u'%');
        o.Put(d.conversion);
    }
  }
  va_end(ap);
  o.Terminate();
  return o.Count();
}

int VLWString::swprintf(char16_t* out, const char16_t* format, ...) {
  va_list args;
  va_start(args, format);
  const int n = vswprintf(out, format, args);
  va_end(args);
  return n;
}

// The format is widened into a 512-unit work buffer; a longer format is
// widened whole into a larger one instead of being cut.
int VLWString::swprintf_fromAnsi(char16_t* out, const char* format, ...) {
  char16_t work[512];
  std::vector<char16_t> large;
  char16_t* wide = work;
  if (format && std::char_traits<char>::length(format) >= 512) {
    large.resize(std::char_traits<char>::length(format) + 1);
    wide = large.data();
  }
  wcscpy_fromAnsi(wide, format);
  va_list args;
  va_start(args, format);
  const int n = vswprintf(out, wide, args);
  va_end(args);
  return n;
}
