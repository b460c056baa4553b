// The text layer's one codec between UTF-8 and UTF-16: the sequence rule,
// the decoding and encoding loops (blocks of ASCII and of three-byte
// characters at a time where SSE2/SSSE3 are there, unit by unit elsewhere)
// and the escape tables of TSV fields and JSON strings.  Header-only and free
// of dependencies, so that the engine library (the C entry's fixed buffers),
// the batch record layer (growing strings) and the test helpers all run this
// same code; utf_text.h and utf8_fields.h are the forms callers use.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#ifdef __SSE2__
#include <emmintrin.h>
#endif
#ifdef __SSSE3__
#include <tmmintrin.h>
#endif

namespace addr::text {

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
inline constexpr std::array<char, 128> kTsvEscapes = EscapeTable(false);
inline constexpr std::array<char, 128> kJsonEscapes = EscapeTable(true);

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
inline constexpr size_t kEncodeOverrun = 16;

// Writes `in` as UTF-8 from `p`, escaping ASCII by `escapes`; returns the end.
// Runs of plain ASCII, most of an address, are copied eight units at a time.
// Unbounded (the batch writer), it needs room for the longest result plus
// kEncodeOverrun bytes; bounded, room for the exact result, and the runs,
// which store more than they keep, are taken only while `limit` is far off.
// A lone surrogate is written \uXXXX with the JSON escapes, else as U+FFFD.
template <bool kBounded = false>
inline char* EncodeEscaped(std::u16string_view in, const std::array<char, 128>& escapes, char* p,
                           const char* limit = nullptr) {
  static constexpr char kHex[] = "0123456789abcdef";
  const char16_t* s = in.data();
  const char16_t* const end = s + in.size();
  const bool json = escapes['"'] != 0;
  while (s < end) {
#ifdef __SSE2__
    // Only where a run may start: text in other scripts goes unit by unit.
    if (*s < 0x80 && end - s >= 8 && (!kBounded || limit - p >= 16)) {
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
    if (*s >= 0x800 && (!kBounded || limit - p >= 16)) {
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


// The length of the valid UTF-8 sequence at byte `i` of `t`, 0 if none: no
// overlong forms, no encoded surrogates, nothing past U+10FFFF.
inline size_t ValidUtf8Sequence(std::string_view t, size_t i) {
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


// Whether `t` is well-formed UTF-8 by ValidUtf8Sequence, a byte at a time
// (the batch path validates with a vectorised validator of the same rule).
inline bool IsWellFormedUtf8(std::string_view t) {
  for (size_t i = 0; i < t.size();) {
    const size_t n = ValidUtf8Sequence(t, i);
    if (n == 0) return false;
    i += n;
  }
  return true;
}

// Lenient decoding: how many bytes from `i`, where no valid sequence starts,
// one U+FFFD stands for.  A byte that cannot start a sequence (a
// continuation byte, 0xF8-0xFF) is replaced on its own; a sequence that is
// cut short, overlong, an encoded surrogate or past U+10FFFF is replaced
// once, with the continuation bytes that follow its lead.
inline size_t InvalidSequenceLength(std::string_view t, size_t i) {
  const auto lead = static_cast<unsigned char>(t[i]);
  size_t n = 1;
  if (lead < 0xC0 || lead >= 0xF8) return n;
  while (i + n < t.size() && (static_cast<unsigned char>(t[i + n]) & 0xC0) == 0x80) ++n;
  return n;
}

// Decodes `in`, known to be valid UTF-8, from `p`; returns the end.  Never
// more units than bytes.  Unbounded, it needs room for in.size() + 16 units
// (the runs store sixteen units however many they keep); bounded, room for
// the exact result, the runs taken only while `limit` is far off.
template <bool kBounded = false>
inline char16_t* DecodeValidUtf8(std::string_view in, char16_t* p,
                                 const char16_t* limit = nullptr) {
  const auto* s = reinterpret_cast<const unsigned char*>(in.data());
  const auto* const end = s + in.size();
  while (s < end) {
    // ASCII sixteen (or eight) bytes at a time: most addresses are mostly ASCII.
#ifdef __SSE2__
    if (*s < 0x80 && (!kBounded || limit - p >= 16)) {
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
    if (*s < 0x80 && end - s >= 8 && (!kBounded || limit - p >= 8)) {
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
    if ((*s & 0xF0) == 0xE0 && (!kBounded || limit - p >= 8)) {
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
  return p;
}

// Decodes any bytes from `p`, each fault (see InvalidSequenceLength) as one
// U+FFFD; returns the end.  Needs room for in.size() + 16 units.
inline char16_t* DecodeUtf8Replacing(std::string_view in, char16_t* p) {
  for (size_t i = 0; i < in.size();) {
    size_t j = i;
    for (size_t n; j < in.size() && (n = ValidUtf8Sequence(in, j)) != 0;) j += n;
    p = DecodeValidUtf8(in.substr(i, j - i), p);
    if (j == in.size()) break;
    *p++ = 0xFFFD;
    i = j + InvalidSequenceLength(in, j);
  }
  return p;
}

// The UTF-16 units the valid UTF-8 `in` decodes to.
inline size_t Utf16Length(std::string_view in) {
  size_t units = 0;
  for (const char c : in) {
    const auto b = static_cast<unsigned char>(c);
    units += (b & 0xC0) != 0x80;  // one unit per sequence,
    units += b >= 0xF0;           // two for a four-byte one
  }
  return units;
}

// The bytes EncodeEscaped writes for `in` without escapes.
inline size_t Utf8Length(std::u16string_view in) {
  size_t bytes = 0;
  for (size_t i = 0; i < in.size(); ++i) {
    const char16_t c = in[i];
    if (c < 0x80) {
      bytes += 1;
    } else if (c < 0x800) {
      bytes += 2;
    } else if (c <= 0xDBFF && c >= 0xD800 && i + 1 < in.size() && in[i + 1] >= 0xDC00 &&
               in[i + 1] <= 0xDFFF) {
      bytes += 4;
      ++i;
    } else {
      bytes += 3;  // a lone surrogate becomes U+FFFD
    }
  }
  return bytes;
}

// One UTF-16 unit on its own as one to three bytes of UTF-8, a surrogate as
// the three bytes of its own value (for showing text whose pairs may be
// broken, never for output); returns the end.
inline char* EncodeUnit(char16_t c, char* p) {
  if (c < 0x80) {
    *p++ = static_cast<char>(c);
  } else if (c < 0x800) {
    *p++ = static_cast<char>(0xC0 | (c >> 6));
    *p++ = static_cast<char>(0x80 | (c & 0x3F));
  } else {
    *p++ = static_cast<char>(0xE0 | (c >> 12));
    *p++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    *p++ = static_cast<char>(0x80 | (c & 0x3F));
  }
  return p;
}

}  // namespace addr::text
