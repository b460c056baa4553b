// The western street driver (GetStreet) and the trim of a leading "no" for
// Taiwan, China and Hong Kong (RemoveNo).
#include <algorithm>
#include <cstdint>
#include <initializer_list>

#include "address/core.h"
#include "address/western.h"
#include "core/country_codes.h"
#include "western/keyword_tables.h"
#include "western/street_driver.h"
#include "western/street_search.h"
#include "western/word_info.h"

namespace addr {
namespace {

constexpr char16_t kMasculineOrdinal = u'\u00BA';  // º
constexpr char16_t kFeminineOrdinal = u'\u00AA';   // ª
// The number measure scans forward and allows no space inside a number.
constexpr std::uint8_t kForwardNoSpaces = 3;

bool IsOneOf(int country, std::initializer_list<int> set) {
  for (int member : set) {
    if (member == country) return true;
  }
  return false;
}

bool IsLetter(const char16_t* unit) {
  return IsEnglish(unit) || IsEurope(unit) || IsRussian(unit) || IsGreek(unit);
}

// One token (or a unit that makes none) found at a scan position.
struct Scanned {
  int step = 1;
  std::uint8_t type = WT_NONE;
};

struct TokenList {
  Word_Info words[kMaxWords];
  int word_count = 0;
};

// ---- Letter words --------------------------------------------------------------

Scanned ScanLetterWord(const char16_t* p, const char16_t* last, int country) {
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

  // Typing: a copy of the word, accent-folded (Latin only) and lower-cased.
  // Words too long for the buffer are not looked up.
  char16_t buffer[kWordBufferUnits] = {};
  if (n < kWordBufferUnits) {
    for (int i = 0; i < n; ++i) buffer[i] = p[i];
  }
  if (IsEnglish(p) || IsEurope(p)) EupToEngWord(buffer);
  LowerWord(buffer);
  if (buffer[0] != 0) {
    int tail_match = 0;
    token.type = GetWordType(buffer, n, tail_match, country);
  }

  // Number sign "Nº" of the Spanish- and Portuguese-writing countries.
  if (IsOneOf(country, {kES, kPT, kBR, kMX}) && n == 1 && (p[0] == u'N' || p[0] == u'n') &&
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

// English ordinal ending written right after the number's last digit.
bool IsOrdinalEnding(char16_t last_digit, const char16_t* letters) {
  struct Ending {
    char16_t digit;  // 0: after any digit
    char16_t first;
    char16_t second;
  };
  static constexpr Ending kEndings[] = {
      {u'1', u's', u't'}, {u'2', u'n', u'd'}, {u'3', u'r', u'd'}, {0, u't', u'h'}};
  for (const Ending& ending : kEndings) {
    if ((ending.digit == 0 || ending.digit == last_digit) && letters[0] == ending.first &&
        letters[1] == ending.second) {
      return true;
    }
  }
  return false;
}

Scanned ScanNumber(const char16_t* p, const char16_t* last, int country) {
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
  } else if (IsOneOf(country, {kES, kPT}) && (*q == kFeminineOrdinal || *q == kMasculineOrdinal)) {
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
bool IsTurkishKeywordColon(const char16_t* p, int country, const TokenList& tokens) {
  if (country != kTR || *p != u':' || tokens.word_count < 1) return false;
  const std::uint8_t previous = tokens.words[tokens.word_count - 1].type;
  return previous == WT_NUMBER_KW || previous == WT_FLOOR_KW;
}

// ---- Token list -------------------------------------------------------------------------

// Appends a token; a full list first drops its oldest token, and every index
// into the list follows the drop.
void AppendToken(TokenList& tokens, const Word_Info& token, int& first_word,
                 Adr_Type_Info& findings) {
  if (tokens.word_count == kMaxWords) {
    // One block move: a long street drops a token at almost every step.
    std::copy(tokens.words + 1, tokens.words + kMaxWords, tokens.words);
    --tokens.word_count;
    --first_word;
    for (Adr_Type_Entry& entry : findings.entry) {
      if (entry.word_index >= 0) --entry.word_index;
    }
  }
  tokens.words[tokens.word_count++] = token;
}

// ---- Extractors in the driver's form ----------------------------------------------------

void EupExtractor(const char16_t* street, int street_length, Word_Info* words, int& first_word,
                  int word_count, Adr_Type_Info* findings, int country, Word_Info& result, bool&) {
  GetEupStreet(street, street_length, words, first_word, word_count, findings, country, result);
}

void EngExtractor(const char16_t* street, int street_length, Word_Info* words, int& first_word,
                  int word_count, Adr_Type_Info* findings, int country, Word_Info& result, bool&) {
  GetRealEngStreet(street, street_length, words, first_word, word_count, findings, country,
                   result);
}

}  // namespace

SegmentExtractor ExtractorForCountry(int country, bool cyrillic) {
  if (IsOneOf(country, {kTW, kCN, kHK, kJP, kKR, kKP, kIN, kMY})) return &CutFrontENGStreet;
  if (IsOneOf(country, {kFR, kDE, kIT, kES, kPT, kNL, kSE, kCH, kAT, kFI, kNO, kDK, kID, kBE, kBR,
                        kMX, kHU, kTR, kPL})) {
    return &EupExtractor;
  }
  if (IsOneOf(country, {kUS, kSG, kCA, kUK, kAU})) return &EngExtractor;
  if (country == kRU) return cyrillic ? &EupExtractor : &EngExtractor;
  return nullptr;
}

void RunStreetDriver(const char16_t* street, int country, SegmentExtractor extractor,
                     int& slice_start, int& slice_length) {
  if (street == nullptr || street[0] == 0) return;
  // Measured once: every extractor call gets it rather than measuring again.
  const int street_length = wcslena(street);
  const char16_t* last = street + street_length - 1;

  TokenList tokens;
  int first_word = -1;
  Word_Info result;
  Adr_Type_Info findings;

  for (const char16_t* p = street; *p != 0;) {
    Scanned scanned;
    if (IsLetter(p)) {
      scanned = ScanLetterWord(p, last, country);
    } else if (IsNum_addr(p)) {
      scanned = ScanNumber(p, last, country);
    } else if (!IsTurkishKeywordColon(p, country, tokens) && IsSeparator(street, p, last)) {
      scanned.type = WT_SEPARATOR;
    }

    if (scanned.type != WT_NONE) {
      const Word_Info token{static_cast<std::int32_t>(p - street), scanned.step, scanned.type};
      AppendToken(tokens, token, first_word, findings);
    }

    // A separator, or the end of the string, closes the segment.
    if (scanned.type == WT_SEPARATOR || p + scanned.step > last) {
      if (first_word < 0) first_word = 0;
      bool stop_scan = false;
      if (extractor != nullptr) {
        extractor(street, street_length, tokens.words, first_word, tokens.word_count, &findings,
                  country, result, stop_scan);
      }
      slice_start = result.start;
      slice_length = result.length;
      first_word = tokens.word_count;
      if (stop_scan) break;
    }
    p += scanned.step;
  }

  if (IsOneOf(country, {kTW, kCN, kHK})) RemoveNo(street, last, slice_start, slice_length);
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

}  // namespace addr

extern "C" void GetStreet(const char16_t* street, int& slice_start, int& slice_length,
                          int country_index) {
  if (street == nullptr) return;
  bool chinese = false, kana = false, hangul = false, latin_extended = false, cyrillic = false,
       greek = false;
  IsOnlyEngNum(street, nullptr, nullptr, chinese, kana, hangul, latin_extended, cyrillic, greek);
  addr::RunStreetDriver(street, country_index, addr::ExtractorForCountry(country_index, cyrillic),
                        slice_start, slice_length);
}
