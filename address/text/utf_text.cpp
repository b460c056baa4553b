#include "utf_text.h"

#include <simdjson.h>
#include <utf8cpp/utf8.h>

#include <array>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <iterator>

#ifdef __SSE2__
#include <emmintrin.h>
#endif
#ifdef __SSSE3__
#include <tmmintrin.h>
#endif

namespace addrnorm {
namespace {

// What an ASCII byte becomes inside a field: 0 for itself, else the letter
// after the backslash ('u' for \u00XX).
constexpr std::array<char, 128> EscapeTable(bool json) {
  std::array<char, 128> t{};
  t['\t'] = 't';
  t['\n'] = 'n';
  t['\r'] = 'r';
  t['\\'] = '\\';
  if (json) {
    t['"'] = '"';
    for (int c = 0; c < 0x20; ++c) {
      if (t[c] == 0) t[c] = 'u';
    }
  }
  return t;
}
constexpr std::array<char, 128> kTsvEscapes = EscapeTable(false);
constexpr std::array<char, 128> kJsonEscapes = EscapeTable(true);

#ifdef __SSE2__
// How many of the eight units at `s` start a run that is written as it is:
// ASCII that needs no escape.  `json` adds the quote and control characters.
inline int PlainUnits(const char16_t* s, bool json) {
  const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s));
  // Units above 0x7F, or below 0x20 for JSON (unsigned compares by offset).
  const __m128i bias = _mm_set1_epi16(static_cast<short>(0x8000));
  const __m128i biased = _mm_xor_si128(v, bias);
  __m128i special = _mm_cmpgt_epi16(biased, _mm_set1_epi16(static_cast<short>(0x807F)));
  if (json) {
    special = _mm_or_si128(special,
                           _mm_cmplt_epi16(biased, _mm_set1_epi16(static_cast<short>(0x8020))));
    special = _mm_or_si128(special, _mm_cmpeq_epi16(v, _mm_set1_epi16('"')));
  } else {
    special = _mm_or_si128(special, _mm_cmpeq_epi16(v, _mm_set1_epi16('\t')));
    special = _mm_or_si128(special, _mm_cmpeq_epi16(v, _mm_set1_epi16('\n')));
    special = _mm_or_si128(special, _mm_cmpeq_epi16(v, _mm_set1_epi16('\r')));
  }
  special = _mm_or_si128(special, _mm_cmpeq_epi16(v, _mm_set1_epi16('\\')));
  const unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(special));
  return mask == 0 ? 8 : __builtin_ctz(mask) / 2;
}
#endif

#ifdef __SSSE3__
// Up to four units from `s` (of the `left` there are) as UTF-8 from `p`,
// while each takes three bytes (U+0800..U+FFFF, no surrogate); returns how
// many were written, 3 bytes each.  Stores 16 bytes whatever the count.
inline int EncodeWideRun(const char16_t* s, std::ptrdiff_t left, char* p) {
  __m128i u;
  if (left >= 4) {
    u = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(s));
  } else {
    char16_t units[4] = {};  // zeros end the run
    std::memcpy(units, s, static_cast<size_t>(left) * sizeof(char16_t));
    u = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(units));
  }
  const __m128i bias = _mm_set1_epi16(static_cast<short>(0x8000));
  const __m128i narrow =
      _mm_cmpgt_epi16(_mm_set1_epi16(static_cast<short>(0x0800 ^ 0x8000)), _mm_xor_si128(u, bias));
  const __m128i surrogate =
      _mm_cmpeq_epi16(_mm_and_si128(u, _mm_set1_epi16(static_cast<short>(0xF800))),
                      _mm_set1_epi16(static_cast<short>(0xD800)));
  const unsigned other =
      static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(narrow, surrogate))) | 0x100;
  const int count = __builtin_ctz(other) / 2;
  // 1110xxxx 10xxxxxx 10xxxxxx, each byte in a 16-bit lane, then packed.
  const __m128i low6 = _mm_set1_epi16(0x3F);
  const __m128i first = _mm_or_si128(_mm_srli_epi16(u, 12), _mm_set1_epi16(0xE0));
  const __m128i second =
      _mm_or_si128(_mm_and_si128(_mm_srli_epi16(u, 6), low6), _mm_set1_epi16(0x80));
  const __m128i third = _mm_or_si128(_mm_and_si128(u, low6), _mm_set1_epi16(0x80));
  // Bytes 0-3 the first bytes of the four units, 4-7 the second, 8-11 the third.
  const __m128i firsts_seconds = _mm_packus_epi16(first, second);  // 0-3 and 8-11
  const __m128i grouped = _mm_unpacklo_epi64(
      _mm_shuffle_epi32(firsts_seconds, _MM_SHUFFLE(3, 1, 2, 0)), _mm_packus_epi16(third, third));
  const __m128i bytes = _mm_shuffle_epi8(
      grouped, _mm_setr_epi8(0, 4, 8, 1, 5, 9, 2, 6, 10, 3, 7, 11, -1, -1, -1, -1));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(p), bytes);
  return count;
}
#endif

// Bytes EncodeEscaped may store past the end of what it writes.
constexpr size_t kEncodeOverrun = 16;

// Writes `in` as UTF-8 from `p`, escaping ASCII by `escapes`; returns the end.
// Runs of plain ASCII, most of an address, are copied eight units at a time.
// Needs room for the longest result plus kEncodeOverrun bytes.
char* EncodeEscaped(std::u16string_view in, const std::array<char, 128>& escapes, char* p) {
  static constexpr char kHex[] = "0123456789abcdef";
  const char16_t* s = in.data();
  const char16_t* const end = s + in.size();
  const bool json = escapes['"'] != 0;
  while (s < end) {
#ifdef __SSE2__
    // Only where a run may start: text in other scripts goes unit by unit.
    if (*s < 0x80 && end - s >= 8) {
      const int n = PlainUnits(s, json);
      if (n == 8) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s));
        _mm_storel_epi64(reinterpret_cast<__m128i*>(p), _mm_packus_epi16(v, v));
        s += 8;
        p += 8;
        continue;
      }
      for (int i = 0; i < n; ++i) *p++ = static_cast<char>(*s++);
      if (n > 0) continue;
    }
#endif
#ifdef __SSSE3__
    // Runs of units of three UTF-8 bytes each (Hangul, kana, ideographs),
    // up to four at a time.
    if (*s >= 0x800) {
      const int n = EncodeWideRun(s, end - s, p);
      if (n > 0) {
        s += n;
        p += 3 * n;
        continue;
      }
    }
#endif
    char32_t c = *s++;
    if (c < 0x80) {
      const char e = escapes[c];
      if (e == 0) {
        *p++ = static_cast<char>(c);
      } else if (e != 'u') {
        p[0] = '\\';
        p[1] = e;
        p += 2;
      } else {
        std::memcpy(p, "\\u00", 4);
        p[4] = kHex[c >> 4];
        p[5] = kHex[c & 15];
        p += 6;
      }
      continue;
    }
    if (c < 0x800) {
      p[0] = static_cast<char>(0xC0 | (c >> 6));
      p[1] = static_cast<char>(0x80 | (c & 0x3F));
      p += 2;
      continue;
    }
    if (c >= 0xD800 && c <= 0xDFFF) {
      if (c <= 0xDBFF && s < end && *s >= 0xDC00 && *s <= 0xDFFF) {
        c = 0x10000 + ((c - 0xD800) << 10) + (*s++ - 0xDC00);
        p[0] = static_cast<char>(0xF0 | (c >> 18));
        p[1] = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        p[2] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        p[3] = static_cast<char>(0x80 | (c & 0x3F));
        p += 4;
        continue;
      }
      if (json) {
        // JSON can carry a lone half as it is, so a value read with one
        // is written back unchanged.
        p[0] = '\\';
        p[1] = 'u';
        for (int k = 0; k < 4; ++k) p[2 + k] = kHex[(c >> (12 - 4 * k)) & 15];
        p += 6;
        continue;
      }
      c = 0xFFFD;
    }
    p[0] = static_cast<char>(0xE0 | (c >> 12));
    p[1] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    p[2] = static_cast<char>(0x80 | (c & 0x3F));
    p += 3;
  }
  return p;
}

#ifdef __SSE2__
// The sixteen bytes at `s`, or the `left` there are followed by zeros.
inline __m128i LoadUpTo16(const unsigned char* s, size_t left) {
  if (left >= 16) return _mm_loadu_si128(reinterpret_cast<const __m128i*>(s));
  unsigned char bytes[16] = {};
  std::memcpy(bytes, s, left);
  return _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes));
}
#endif

}  // namespace

bool IsValidUtf8(std::string_view in) {
  return simdjson::validate_utf8(in.data(), in.size());
}

void ValidUtf8ToUtf16(std::string_view in, std::u16string& out) {
  // Never more units than bytes; the runs store up to sixteen units however
  // many they keep.
  out.resize(in.size() + 16);
  const auto* s = reinterpret_cast<const unsigned char*>(in.data());
  const auto* const end = s + in.size();
  char16_t* p = out.data();
  while (s < end) {
    // ASCII sixteen (or eight) bytes at a time: most addresses are mostly ASCII.
#ifdef __SSE2__
    if (*s < 0x80) {
      const size_t left = static_cast<size_t>(end - s);
      const __m128i v = LoadUpTo16(s, left);
      const unsigned high = static_cast<unsigned>(_mm_movemask_epi8(v));
      const __m128i zero = _mm_setzero_si128();
      // All sixteen widened, of which the ASCII ones up to the first other
      // byte (or the end) are kept.
      _mm_storeu_si128(reinterpret_cast<__m128i*>(p), _mm_unpacklo_epi8(v, zero));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(p + 8), _mm_unpackhi_epi8(v, zero));
      const size_t ascii = high == 0 ? 16 : static_cast<size_t>(__builtin_ctz(high));
      const size_t n = ascii < left ? ascii : left;
      s += n;
      p += n;
      continue;
    }
#else
    if (*s < 0x80 && end - s >= 8) {
      std::uint64_t block;
      std::memcpy(&block, s, 8);
      if ((block & 0x8080808080808080ULL) == 0) {
        for (int i = 0; i < 8; ++i) p[i] = s[i];
        s += 8;
        p += 8;
        continue;
      }
    }
#endif
#ifdef __SSSE3__
    // Runs of characters of three bytes each (Hangul, kana, ideographs), up
    // to five at a time.  The text is valid UTF-8, so a lead byte 1110xxxx
    // is followed by its two continuation bytes and only the leads need
    // checking.  Eight units are stored, however many are kept.
    if ((*s & 0xF0) == 0xE0) {
      const __m128i v = LoadUpTo16(s, static_cast<size_t>(end - s));  // zeros are never a lead
      const unsigned leads = static_cast<unsigned>(
          _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_and_si128(v, _mm_set1_epi8(static_cast<char>(0xF0))),
                                           _mm_set1_epi8(static_cast<char>(0xE0)))));
      // Bit j: a lead at byte 3j, for the five characters of bytes 0-14.
      const unsigned at_steps = (leads & 1) | ((leads >> 2) & 2) | ((leads >> 4) & 4) |
                                ((leads >> 6) & 8) | ((leads >> 8) & 16);
      const int count = __builtin_ctz(~at_steps);
      const __m128i lead = _mm_shuffle_epi8(
          v, _mm_setr_epi8(0, -1, 3, -1, 6, -1, 9, -1, 12, -1, -1, -1, -1, -1, -1, -1));
      const __m128i tail = _mm_shuffle_epi8(
          v, _mm_setr_epi8(2, 1, 5, 4, 8, 7, 11, 10, 14, 13, -1, -1, -1, -1, -1, -1));
      const __m128i units =
          _mm_or_si128(_mm_or_si128(_mm_slli_epi16(_mm_and_si128(lead, _mm_set1_epi16(0x0F)), 12),
                                    _mm_srli_epi16(_mm_and_si128(tail, _mm_set1_epi16(0x3F00)), 2)),
                       _mm_and_si128(tail, _mm_set1_epi16(0x3F)));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(p), units);
      s += 3 * count;
      p += count;
      continue;
    }
#endif
    const unsigned c = *s;
    if (c < 0x80) {
      *p++ = static_cast<char16_t>(c);
      s += 1;
    } else if (c < 0xE0) {
      *p++ = static_cast<char16_t>(((c & 0x1F) << 6) | (s[1] & 0x3F));
      s += 2;
    } else if (c < 0xF0) {
      *p++ = static_cast<char16_t>(((c & 0x0F) << 12) | ((s[1] & 0x3F) << 6) | (s[2] & 0x3F));
      s += 3;
    } else {
      const char32_t v =
          ((c & 0x07) << 18) | ((s[1] & 0x3F) << 12) | ((s[2] & 0x3F) << 6) | (s[3] & 0x3F);
      p[0] = static_cast<char16_t>(0xD800 + ((v - 0x10000) >> 10));
      p[1] = static_cast<char16_t>(0xDC00 + ((v - 0x10000) & 0x3FF));
      p += 2;
      s += 4;
    }
  }
  out.resize(static_cast<size_t>(p - out.data()));
}

bool Utf8ToUtf16(std::string_view in, std::u16string& out) {
  if (!IsValidUtf8(in)) return false;
  ValidUtf8ToUtf16(in, out);
  return true;
}

void AppendUtf8(std::u16string_view in, std::string& out) {
  RecordWriter(out).Utf8(in);
}

void AppendUtf8TsvEscaped(std::u16string_view in, std::string& out) {
  RecordWriter(out).TsvEscaped(in);
}

void AppendUtf8JsonEscaped(std::u16string_view in, std::string& out) {
  RecordWriter(out).JsonEscaped(in);
}

void RecordWriter::Text(std::string_view text) {
  if (text.empty()) return;  // an empty view may have no data to copy from
  Room(text.size());
  std::memcpy(out_.data() + at_, text.data(), text.size());
  at_ += text.size();
}

void RecordWriter::Int(long long v) {
  constexpr size_t kMaxDigits = 20;  // a sign and 19 digits
  Room(kMaxDigits);
  char* const start = out_.data() + at_;
  at_ += static_cast<size_t>(std::to_chars(start, start + kMaxDigits, v).ptr - start);
}

// One UTF-16 unit gives at most three bytes of UTF-8 (a pair gives four for
// two), a TSV escape two, a JSON \u00XX escape six.
void RecordWriter::Utf8(std::u16string_view text) {
  static constexpr std::array<char, 128> kNone{};
  Encoded(text, kNone, 3);
}

void RecordWriter::TsvEscaped(std::u16string_view text) {
  Encoded(text, kTsvEscapes, 3);
}

void RecordWriter::JsonEscaped(std::u16string_view text) {
  Encoded(text, kJsonEscapes, 6);
}

void RecordWriter::Encoded(std::u16string_view text, const std::array<char, 128>& escapes,
                           size_t max_bytes_per_unit) {
  Room(max_bytes_per_unit * text.size() + kEncodeOverrun);
  char* const start = out_.data() + at_;
  at_ += static_cast<size_t>(EncodeEscaped(text, escapes, start) - start);
}

void AppendTsvText(std::string_view text, std::string& out) {
  for (char c : text) {
    switch (c) {
      case '\t':
        out += "\\t";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\\':
        out += "\\\\";
        break;
      default:
        out.push_back(c);
    }
  }
}

void AppendJsonEscaped(std::string_view text, std::string& out) {
  out.push_back('"');
  for (unsigned char c : text) {
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        if (c < 0x20) {
          static constexpr char kHex[] = "0123456789abcdef";
          out += "\\u00";
          out.push_back(kHex[c >> 4]);
          out.push_back(kHex[c & 15]);
        } else {
          out.push_back(static_cast<char>(c));
        }
    }
  }
  out.push_back('"');
}

void AppendJsonText(std::string_view bytes, std::string& out) {
  std::string valid;
  utf8::replace_invalid(bytes.begin(), bytes.end(), std::back_inserter(valid));
  AppendJsonEscaped(valid, out);
}

size_t ValidUtf8Sequence(std::string_view t, size_t i) {
  const unsigned c = static_cast<unsigned char>(t[i]);
  if (c < 0x80) return 1;
  size_t n;
  if (c >= 0xC2 && c <= 0xDF) {
    n = 2;
  } else if (c >= 0xE0 && c <= 0xEF) {
    n = 3;
  } else if (c >= 0xF0 && c <= 0xF4) {
    n = 4;
  } else {
    return 0;
  }
  if (t.size() - i < n) return 0;
  for (size_t k = 1; k < n; ++k) {
    if ((static_cast<unsigned char>(t[i + k]) & 0xC0) != 0x80) return 0;
  }
  // Overlong forms, encoded surrogates, and code points past U+10FFFF.
  const unsigned second = static_cast<unsigned char>(t[i + 1]);
  if ((c == 0xE0 && second < 0xA0) || (c == 0xED && second >= 0xA0) ||
      (c == 0xF0 && second < 0x90) || (c == 0xF4 && second >= 0x90)) {
    return 0;
  }
  return n;
}

void AppendJsonBytes(std::string_view bytes, std::string& out) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string valid;
  out.push_back('"');
  for (size_t i = 0; i < bytes.size();) {
    const size_t n = ValidUtf8Sequence(bytes, i);
    if (n == 0) {
      const unsigned b = static_cast<unsigned char>(bytes[i++]);
      out += "\\udc";
      out.push_back(kHex[b >> 4]);
      out.push_back(kHex[b & 15]);
      continue;
    }
    size_t j = i + n;
    for (size_t m; j < bytes.size() && (m = ValidUtf8Sequence(bytes, j)) != 0;) j += m;
    AppendJsonEscaped(bytes.substr(i, j - i), valid);
    // Without the quotes AppendJsonEscaped puts around it.
    out.append(valid, 1, valid.size() - 2);
    valid.clear();
    i = j;
  }
  out.push_back('"');
}

void AppendPrintable(std::string_view bytes, std::string& out, bool keep_line_feeds) {
  static constexpr char kHex[] = "0123456789abcdef";
  for (size_t i = 0; i < bytes.size();) {
    const size_t n = ValidUtf8Sequence(bytes, i);
    const unsigned b = static_cast<unsigned char>(bytes[i]);
    if (n == 0 || (n == 1 && (b < 0x20 || b == 0x7F) && !(b == '\n' && keep_line_feeds))) {
      out += "\\x";
      out.push_back(kHex[b >> 4]);
      out.push_back(kHex[b & 15]);
      ++i;
      continue;
    }
    if (n == 2 && b == 0xC2 && static_cast<unsigned char>(bytes[i + 1]) < 0xA0) {
      // U+0080..U+009F: the controls a terminal may also obey.
      const unsigned c = static_cast<unsigned char>(bytes[i + 1]);
      out += "\\u00";
      out.push_back(kHex[c >> 4]);
      out.push_back(kHex[c & 15]);
      i += 2;
      continue;
    }
    out.append(bytes, i, n);
    i += n;
  }
}

void AppendInt(long long v, std::string& out) {
  char buf[24];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
  out.append(buf, end);
}

}  // namespace addrnorm
