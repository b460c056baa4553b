// Helpers for the tests of the western driver, searches and extractors.
#pragma once

#include <string>
#include <vector>

#include "western/word_info.h"

namespace addr::testing {

// A token as the tests write it: its text (looked up in the street), its type.
struct Tok {
  std::u16string text;
  WordType type;
};

// A token list built from a street and the texts of its tokens in order; each
// text is found in the street after the previous token.
struct TokenList {
  std::u16string street;
  std::vector<Word_Info> words;

  TokenList(std::u16string s, const std::vector<Tok>& tokens) : street(std::move(s)) {
    words.resize(kMaxWords);
    std::size_t from = 0;
    int count = 0;
    for (const Tok& tok : tokens) {
      const std::size_t at = street.find(tok.text, from);
      words[count++] = {static_cast<std::int32_t>(at), static_cast<std::int32_t>(tok.text.size()),
                        tok.type};
      from = at + tok.text.size();
    }
    word_count = count;
  }

  int word_count = 0;
  const char16_t* s() const { return street.c_str(); }
  Word_Info* w() { return words.data(); }
};

inline std::string Narrow(const std::u16string& text) {
  std::string out;
  for (char16_t c : text) out += c < 0x80 ? static_cast<char>(c) : '?';
  return out;
}

inline std::u16string Slice(const std::u16string& street, int start, int length) {
  if (start < 0 || length <= 0) return u"";
  return street.substr(start, length);
}

}  // namespace addr::testing
