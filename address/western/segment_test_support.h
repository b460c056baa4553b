// Test helpers of the western area: hand-made segments for the searches and
// extractors, and a run of the token driver that keeps the kind of find as
// well as the slice.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "address/core.h"
#include "address/country_codes.h"
#include "testing/utf16_text.h"
#include "western/segment.h"
#include "western/token_driver.h"
#include "western/word_typing.h"

namespace addr::western::test {

using addr::test_support::Utf8;

// The slice of `street` as UTF-8; empty when there is none.
inline std::string SliceOf(std::u16string_view street, int start, int length) {
  if (start < 0 || length <= 0 || static_cast<std::size_t>(start) > street.size()) return "";
  return Utf8(street.substr(start, length));
}

inline int CountryIndex(const char* code) {
  const char16_t wide[3] = {static_cast<char16_t>(code[0]), static_cast<char16_t>(code[1]), 0};
  return GetCountryCodeIndex(wide);
}

inline std::u16string Repeat(std::u16string_view piece, int times) {
  std::u16string out;
  for (int i = 0; i < times; ++i) out += piece;
  return out;
}

// Streets glued from typical pieces in an order fixed by the seed: 1 to 45
// pieces, most of them followed by a space.
class StreetGenerator {
 public:
  StreetGenerator(std::uint32_t seed, std::vector<std::u16string_view> pieces)
      : seed_(seed), pieces_(std::move(pieces)) {}

  std::u16string Next() {
    std::u16string street;
    const std::uint32_t count = 1 + Draw() % 45;
    for (std::uint32_t i = 0; i < count; ++i) {
      street += pieces_[Draw() % pieces_.size()];
      if (Draw() % 3 != 0) street += u' ';
    }
    return street;
  }

 private:
  std::uint32_t Draw() {
    seed_ = seed_ * 1103515245u + 12345u;
    return (seed_ >> 16) & 0x7FFF;
  }

  std::uint32_t seed_;
  std::vector<std::u16string_view> pieces_;
};

// The street slice and the result record's type after the driver's last segment.
struct Extraction {
  int start = -1;
  int length = -1;
  StreetKind kind = StreetKind::kNone;
  std::string slice;  // UTF-8 of the slice; empty when nothing was found
};

inline Extraction Extract(const std::u16string& street, int country,
                          SegmentExtractor extractor) {
  const StreetCut cut = RunStreetDriver(street.c_str(), country, extractor);
  return {cut.start, cut.length, cut.kind, SliceOf(street, cut.start, cut.length)};
}

inline Extraction Extract(const std::u16string& street, const char* country_code,
                          SegmentExtractor extractor) {
  return Extract(street, CountryIndex(country_code), extractor);
}

// A token as a test writes it: its text (looked up in the street after the
// previous token) and its type.
struct Tok {
  std::u16string text;
  WordType type;
};

struct StreetText {
  std::u16string text;
};

// A segment built by hand, for rules the driver cannot reach or that a test
// wants to see alone.  The whole token list is the segment (first_word 0).
class HandSegment : public StreetText, public Segment {
 public:
  HandSegment(std::u16string street, int country, const std::vector<Tok>& tokens)
      : StreetText{std::move(street)},
        Segment(text.c_str(), static_cast<int>(text.size()), country) {
    first_word = 0;
    std::size_t from = 0;
    for (const Tok& tok : tokens) {
      const std::size_t at = text.find(tok.text, from);
      AppendTyped(static_cast<std::int32_t>(at), static_cast<std::int32_t>(tok.text.size()),
                  tok.type);
      from = at + tok.text.size();
    }
  }

  // Tokens are the runs of units other than ' ' and ',', and every ',' is a
  // token of its own; `types` gives their types in order.
  HandSegment(std::u16string street, int country, const std::vector<WordType>& types)
      : StreetText{std::move(street)},
        Segment(text.c_str(), static_cast<int>(text.size()), country) {
    first_word = 0;
    std::size_t next_type = 0;
    for (std::size_t i = 0; i < text.size();) {
      if (text[i] == u' ') {
        ++i;
        continue;
      }
      std::size_t j = i + 1;
      if (text[i] != u',') {
        while (j < text.size() && text[j] != u' ' && text[j] != u',') ++j;
      }
      const WordType type = next_type < types.size() ? types[next_type] : WT_NONE;
      ++next_type;
      AppendTyped(static_cast<std::int32_t>(i), static_cast<std::int32_t>(j - i), type);
      i = j;
    }
  }

  HandSegment(const HandSegment&) = delete;
  HandSegment& operator=(const HandSegment&) = delete;

  std::string Slice() const { return SliceOf(text, result.start, result.length); }

 private:
  // Appends a token of the given type; a street keyword keeps whether its
  // word ending typed it, as the driver does when it types the word.
  void AppendTyped(std::int32_t start, std::int32_t length, WordType type) {
    int tail_match = 0;
    if (type == WT_STREET_KW) TypeWord(text.c_str() + start, length, country, tail_match);
    Append({start, length, type, static_cast<std::uint8_t>(tail_match)});
  }
};

}  // namespace addr::western::test
