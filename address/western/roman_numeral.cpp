// Roman numerals 1 to 30 as floors are written in European addresses
// ("II. emelet", "piano III").

#include "western/roman_numeral.h"

#include "address/core.h"

namespace addr::western {
namespace {

constexpr int kNumeralBufferUnits = 8;

// Grouped by length; entry k holds the numerals of k units.
constexpr const char16_t* kNumeralsByLength[][10] = {
    {},
    {u"I", u"V", u"X"},
    {u"II", u"IV", u"VI", u"IX", u"XI", u"XV", u"XX"},
    {u"III", u"VII", u"XII", u"XIV", u"XVI", u"XIX", u"XXI", u"XXV", u"XXX"},
    {u"VIII", u"XIII", u"XVII", u"XXII", u"XXIV", u"XXVI", u"XXIX"},
    {u"XVIII", u"XXIII", u"XXVII"},
    {u"XXVIII"},
};
constexpr int kLongestNumeral = 6;

}  // namespace

bool IsNumberEng(const Segment& segment, int index) {
  const Word_Info& token = segment.words[index];
  if (token.length > kNumeralBufferUnits - 1 || token.length < 1) return false;
  char16_t buffer[kNumeralBufferUnits] = {};
  for (int i = 0; i < token.length; ++i) buffer[i] = segment.street[token.start + i];
  if (token.length > kLongestNumeral) return false;
  for (const char16_t* numeral : kNumeralsByLength[token.length]) {
    if (numeral != nullptr && wcscmpa(buffer, numeral) == 0) return true;
  }
  return false;
}

}  // namespace addr::western
