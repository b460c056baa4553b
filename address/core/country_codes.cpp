// Two-letter country code to country index.
#include "address/country_codes.h"

#include "address/core.h"

namespace {

// Country index by the two letters of an upper-case code: the first entry
// that holds them, -1 where none does.  The lookup runs several times per
// address (dispatcher, composer and both decisions).
struct CodeIndex {
  short index[26][26] = {};
  constexpr CodeIndex() {
    for (auto& row : index) {
      for (short& cell : row) cell = addr::kNoCountry;
    }
    for (int i = kCountryCount - 1; i >= 0; --i) {
      index[addr::CountryCode[i][0] - u'A'][addr::CountryCode[i][1] - u'A'] =
          static_cast<short>(i);
    }
  }
};
constexpr CodeIndex kCodeIndex;

constexpr bool IsUpperAscii(char16_t c) { return c >= u'A' && c <= u'Z'; }

}  // namespace

extern "C" int GetCountryCodeIndex(const char16_t* code) {
  if (code == nullptr || code[0] == 0) return addr::kNoCountry;
  // Every entry is two upper-case letters, so nothing else can be equal to
  // one: the result is the exact comparison of wcsicmpa over the table.
  if (!IsUpperAscii(code[0]) || !IsUpperAscii(code[1]) || code[2] != 0) {
    return addr::kNoCountry;
  }
  return kCodeIndex.index[code[0] - u'A'][code[1] - u'A'];
}

namespace addr {

std::size_t CanonicalCountryCode(std::u16string_view code, char16_t* out) {
  auto blank = [](char16_t c) { return c == u' ' || (c >= u'\t' && c <= u'\r') || c == 0xA0; };
  while (!code.empty() && blank(code.front())) code.remove_prefix(1);
  while (!code.empty() && blank(code.back())) code.remove_suffix(1);
  // Front to back: `out` is never ahead of the unit it copies.
  for (std::size_t i = 0; i < code.size(); ++i) {
    const char16_t c = code[i];
    out[i] = c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - u'a' + u'A') : c;
  }
  if (code.size() == 2 && out[0] == u'G' && out[1] == u'B') {
    out[0] = u'U';
    out[1] = u'K';
  }
  return code.size();
}

}  // namespace addr
