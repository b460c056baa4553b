// The western token driver (GetStreet) and the trim of a leading "no" for
// Taiwan, China and Hong Kong (RemoveNo).
#include "western/token_driver.h"

#include <cstdint>

#include "address/core.h"
#include "address/western.h"
#include "western/english_extractor.h"
#include "western/european_extractor.h"
#include "western/keyword_tables.h"
#include "western/latin_asian_extractor.h"
#include "western/word_typing.h"

namespace addr::western {
namespace {

constexpr char16_t kMasculineOrdinal = u'\u00BA';  // º
constexpr char16_t kFeminineOrdinal = u'\u00AA';   // ª
// The number measure scans forward and allows no space inside a number.
constexpr std::uint8_t kForwardNoSpaces = 3;

bool IsLetter(const char16_t* unit) {
  return IsEnglish(unit) || IsEurope(unit) || IsRussian(unit) || IsGreek(unit);
}

// One token (or a unit that makes none) found at a scan position.
struct Scanned {
  int step = 1;
  WordType type = WT_NONE;
  std::uint8_t tail_match = 0;
};

// ---- Letter words --------------------------------------------------------------

Scanned ScanLetterWord(const char16_t* p, const char16_t* last, int country,
                       const CountryProfile& profile) {
  Scanned token;
  int n;
  if (IsRussian(p)) {
    n = GetCtnRusLen(p);
  } else if (IsGreek(p)) {
    n = GetCtnGrcLen(p);
  } else {
    n = GetCtnEngLen(p);
  }
  token.step = n;

  int tail_match = 0;
  token.type = TypeWord(p, n, country, tail_match);
  token.tail_match = static_cast<std::uint8_t>(tail_match);

  // Number sign "Nº" of the Spanish- and Portuguese-writing countries.
  if (profile.number_sign && n == 1 && (p[0] == u'N' || p[0] == u'n') &&
      p[1] == kMasculineOrdinal) {
    token.type = WT_NUMBER_KW;
    token.step = 2;
  }

  // A single letter glued to a number ("A12") is one number token.
  if (token.type == WT_NONE) {
    if (n == 1 && IsNum_addr(p + 1)) {
      token.type = WT_NUMBER;
      token.step = 1 + GetCtnNumLen(p + 1, last, kForwardNoSpaces, nullptr, nullptr);
    } else {
      token.type = WT_WORD;
    }
  }
  return token;
}

// ---- Numbers --------------------------------------------------------------------

char16_t FoldAsciiLetter(char16_t c) {
  return (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c + 0x20) : c;
}

// English ordinal ending written right after the number's last digit, in any
// case: cards are often printed in capitals (69TH, 1ST).
bool IsOrdinalEnding(char16_t last_digit, const char16_t* letters) {
  struct Ending {
    char16_t digit;  // 0: after any digit
    char16_t first;
    char16_t second;
  };
  static constexpr Ending kEndings[] = {
      {u'1', u's', u't'}, {u'2', u'n', u'd'}, {u'3', u'r', u'd'}, {0, u't', u'h'}};
  for (const Ending& ending : kEndings) {
    if ((ending.digit == 0 || ending.digit == last_digit) &&
        FoldAsciiLetter(letters[0]) == ending.first &&
        FoldAsciiLetter(letters[1]) == ending.second) {
      return true;
    }
  }
  return false;
}

Scanned ScanNumber(const char16_t* p, const char16_t* last, const CountryProfile& profile) {
  Scanned token;
  const int m = GetCtnNumLen(p, last, kForwardNoSpaces, nullptr, nullptr);
  const char16_t* q = p + m;

  // Letters glued to the number: an ordinal ending, or one letter ("12B").
  if (IsEnglish(q)) {
    const int k = GetCtnEngLen(q);
    if (k == 2 && IsOrdinalEnding(q[-1], q)) {
      token = {m + 2, WT_ORDINAL};
    } else if (k == 1) {
      token = {m + 1, WT_NUMBER};
    }
  } else if (profile.ordinal_floor && (*q == kFeminineOrdinal || *q == kMasculineOrdinal)) {
    token = {m + 1, WT_FLOOR_NUM};  // "3º": a floor
  }

  if (token.type == WT_NONE) token = {m, WT_NUMBER};
  return token;
}

// ---- Other units --------------------------------------------------------------------

bool IsSeparator(const char16_t* street, const char16_t* p, const char16_t* last) {
  const char16_t c = *p;
  if (c == u'&' || c == u'(' || c == u')' || c == u'*' || c == u',' || (c >= u':' && c <= u'>')) {
    return true;
  }
  // Dashes, slashes and full stops separate only when they stand alone.
  const bool between_spaces = p > street && p < last && p[-1] == u' ' && p[1] == u' ';
  const bool dash_like = c == u'-' || c == u'.' || c == u'/' || (c >= u'\u2010' && c <= u'\u2027');
  return between_spaces && dash_like;
}

// "No:" and "Kat:" in Turkish streets: the colon belongs to the keyword.
bool IsTurkishKeywordColon(const char16_t* p, const Segment& segment) {
  return segment.profile.turkish_joining && *p == u':' &&
         segment.Has(segment.word_count - 1, {WT_NUMBER_KW, WT_FLOOR_KW});
}

}  // namespace

SegmentExtractor ExtractorForCountry(int country, bool cyrillic) {
  switch (ProfileOf(country).extractor) {
    case Extractor::kLatinAsian: return &CutFrontENGStreet;
    case Extractor::kEuropean: return &GetEupStreet;
    case Extractor::kEnglish: return &GetRealEngStreet;
    case Extractor::kEuropeanForCyrillic: return cyrillic ? &GetEupStreet : &GetRealEngStreet;
    case Extractor::kNone: return nullptr;
  }
  return nullptr;
}

StreetCut RunStreetDriver(const char16_t* street, int country, SegmentExtractor extractor) {
  if (street == nullptr || street[0] == 0) return StreetCut{};
  Segment segment(street, wcslena(street), country);
  const CountryProfile& profile = segment.profile;
  const char16_t* last = segment.LastUnit();

  for (const char16_t* p = street; *p != 0;) {
    Scanned scanned;
    if (IsLetter(p)) {
      scanned = ScanLetterWord(p, last, country, profile);
    } else if (IsNum_addr(p)) {
      scanned = ScanNumber(p, last, profile);
    } else if (!IsTurkishKeywordColon(p, segment) && IsSeparator(street, p, last)) {
      scanned.type = WT_SEPARATOR;
    }

    if (scanned.type != WT_NONE) {
      segment.Append(
          {static_cast<std::int32_t>(p - street), scanned.step, scanned.type, scanned.tail_match});
    }

    // A separator, or the end of the string, closes the segment.
    if (scanned.type == WT_SEPARATOR || p + scanned.step > last) {
      if (segment.first_word < 0) segment.first_word = 0;
      if (extractor != nullptr) extractor(segment);
      segment.first_word = segment.word_count;
      if (segment.stop_scan) break;
    }
    p += scanned.step;
  }

  StreetCut cut = segment.result;
  if (profile.drops_leading_number_keyword) RemoveNo(street, last, cut.start, cut.length);
  return cut;
}

void RemoveNo(const char16_t* street, const char16_t* last_unit, int& slice_start,
              int& slice_length) {
  const char16_t* p = slice_start >= 0 ? street + slice_start : street;
  bool word_seen = false;
  bool keyword_seen = false;
  while (p <= last_unit) {
    if (IsEnglish(p)) {
      if (word_seen || keyword_seen) return;
      const int n = GetCtnEngLen(p);
      if (n <= kWordBufferUnits) {
        // Looked up as written: only lower-case "no", "lot", "number" match.
        char16_t buffer[kWordBufferUnits + 1] = {};
        for (int i = 0; i < n; ++i) buffer[i] = p[i];
        if (!IsKeyword(buffer, n, ENG_NB_KEYWORD.data())) return;
        keyword_seen = true;
      }
      word_seen = true;
      p += n;
    } else if (IsNum_addr(p)) {
      if (keyword_seen) {
        const int at = static_cast<int>(p - street);
        if (slice_start < 0) {
          slice_length = static_cast<int>(last_unit - p) + 1;
        } else {
          slice_length -= at - slice_start;
        }
        slice_start = at;
      }
      return;
    } else {
      ++p;
    }
  }
}

StreetCut CutStreet(const char16_t* street, int country, bool cyrillic) {
  return RunStreetDriver(street, country, ExtractorForCountry(country, cyrillic));
}

}  // namespace addr::western

extern "C" void GetStreet(const char16_t* street, int& slice_start, int& slice_length,
                          int country_index) {
  if (street == nullptr || street[0] == 0) return;
  bool chinese = false, kana = false, hangul = false, latin_extended = false, cyrillic = false,
       greek = false;
  IsOnlyEngNum(street, nullptr, nullptr, chinese, kana, hangul, latin_extended, cyrillic, greek);
  const addr::western::StreetCut cut = addr::western::CutStreet(street, country_index, cyrillic);
  slice_start = cut.start;
  slice_length = cut.length;
}
