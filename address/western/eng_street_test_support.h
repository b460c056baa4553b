// Test helpers for the English and Latin-script Asian extractors: run a street
// through the western driver with an extractor that records the result record
// (so that a test sees the kind of find as well as the slice), and build small
// token lists by hand for rules that the driver cannot reach.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "address/core.h"
#include "western/eng_street.h"
#include "western/street_driver.h"
#include "western/street_search.h"

namespace addr::test {

// The street slice and the result record's type after the driver's last segment.
struct Extraction {
  int start = -1;
  int length = -1;
  int type = WT_NONE;
  std::string slice;  // UTF-8 of the slice; empty when nothing was found
};

inline Word_Info& RecordedResult() {
  static Word_Info recorded;
  return recorded;
}

inline void RecordEng(const char16_t* street, int street_length, Word_Info* words,
                      int& first_word, int word_count, Adr_Type_Info* findings, int country,
                      Word_Info& result, bool&) {
  GetRealEngStreet(street, street_length, words, first_word, word_count, findings, country,
                   result);
  RecordedResult() = result;
}

inline void RecordFront(const char16_t* street, int street_length, Word_Info* words,
                        int& first_word, int word_count, Adr_Type_Info* findings, int country,
                        Word_Info& result, bool& stop_scan) {
  CutFrontENGStreet(street, street_length, words, first_word, word_count, findings, country,
                    result, stop_scan);
  RecordedResult() = result;
}

inline std::string ToUtf8(std::u16string_view text) {
  std::string out;
  for (char16_t c : text) {
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

inline int CountryIndex(const char* code) {
  const char16_t wide[3] = {static_cast<char16_t>(code[0]), static_cast<char16_t>(code[1]), 0};
  return GetCountryCodeIndex(wide);
}

// Runs the driver over `street` with the recording form of `extractor`
// (RecordEng or RecordFront).
inline Extraction Extract(const std::u16string& street, const char* country_code,
                          SegmentExtractor extractor) {
  RecordedResult() = Word_Info{};
  Extraction e;
  RunStreetDriver(street.c_str(), CountryIndex(country_code), extractor, e.start, e.length);
  e.type = RecordedResult().type;
  if (e.start >= 0 && e.length > 0 &&
      static_cast<std::size_t>(e.start) + static_cast<std::size_t>(e.length) <= street.size()) {
    e.slice = ToUtf8(std::u16string_view(street).substr(e.start, e.length));
  }
  return e;
}

// A hand-made token list: tokens are runs of units other than ' ' and ',',
// and every ',' is a token of its own; `types` gives their types in order.
struct HandTokens {
  std::u16string street;
  std::vector<Word_Info> words;
  Adr_Type_Info findings;
  Word_Info result;

  HandTokens(std::u16string text, std::vector<std::uint8_t> types) : street(std::move(text)) {
    std::size_t next_type = 0;
    for (std::size_t i = 0; i < street.size();) {
      if (street[i] == u' ') {
        ++i;
        continue;
      }
      std::size_t j = i + 1;
      if (street[i] != u',') {
        while (j < street.size() && street[j] != u' ' && street[j] != u',') ++j;
      }
      Word_Info w;
      w.start = static_cast<std::int32_t>(i);
      w.length = static_cast<std::int32_t>(j - i);
      w.type = next_type < types.size() ? types[next_type] : WT_NONE;
      ++next_type;
      words.push_back(w);
      i = j;
    }
  }

  int count() const { return static_cast<int>(words.size()); }

  std::string Slice() const {
    if (result.start < 0 || result.length <= 0) return "";
    return ToUtf8(std::u16string_view(street).substr(result.start, result.length));
  }
};

}  // namespace addr::test
