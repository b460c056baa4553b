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

// Every index constant must name the code it claims to.
namespace {
constexpr bool CodeIs(int index, char16_t a, char16_t b) {
  return addr::CountryCode[index][0] == a && addr::CountryCode[index][1] == b &&
         addr::CountryCode[index][2] == 0;
}
static_assert(CodeIs(0, 'B', 'I') && CodeIs(199, 'W', 'S'));
static_assert(CodeIs(addr::kZA, 'Z', 'A') && CodeIs(addr::kMX, 'M', 'X') &&
              CodeIs(addr::kCA, 'C', 'A') && CodeIs(addr::kUS, 'U', 'S') &&
              CodeIs(addr::kBR, 'B', 'R') && CodeIs(addr::kKZ, 'K', 'Z') &&
              CodeIs(addr::kUZ, 'U', 'Z') && CodeIs(addr::kCN, 'C', 'N') &&
              CodeIs(addr::kHK, 'H', 'K') && CodeIs(addr::kJP, 'J', 'P') &&
              CodeIs(addr::kKP, 'K', 'P') && CodeIs(addr::kKR, 'K', 'R') &&
              CodeIs(addr::kTW, 'T', 'W') && CodeIs(addr::kID, 'I', 'D') &&
              CodeIs(addr::kMY, 'M', 'Y') && CodeIs(addr::kSG, 'S', 'G') &&
              CodeIs(addr::kTH, 'T', 'H') && CodeIs(addr::kVN, 'V', 'N') &&
              CodeIs(addr::kIN, 'I', 'N') && CodeIs(addr::kIR, 'I', 'R') &&
              CodeIs(addr::kAE, 'A', 'E') && CodeIs(addr::kAM, 'A', 'M') &&
              CodeIs(addr::kAZ, 'A', 'Z') && CodeIs(addr::kGE, 'G', 'E') &&
              CodeIs(addr::kIL, 'I', 'L') && CodeIs(addr::kSA, 'S', 'A') &&
              CodeIs(addr::kTR, 'T', 'R'));
static_assert(CodeIs(addr::kAD, 'A', 'D') && CodeIs(addr::kAL, 'A', 'L') &&
              CodeIs(addr::kAT, 'A', 'T') && CodeIs(addr::kBE, 'B', 'E') &&
              CodeIs(addr::kBG, 'B', 'G') && CodeIs(addr::kBY, 'B', 'Y') &&
              CodeIs(addr::kCH, 'C', 'H') && CodeIs(addr::kCZ, 'C', 'Z') &&
              CodeIs(addr::kDE, 'D', 'E') && CodeIs(addr::kDK, 'D', 'K') &&
              CodeIs(addr::kEE, 'E', 'E') && CodeIs(addr::kES, 'E', 'S') &&
              CodeIs(addr::kFI, 'F', 'I') && CodeIs(addr::kFO, 'F', 'O') &&
              CodeIs(addr::kFR, 'F', 'R') && CodeIs(addr::kUK, 'U', 'K') &&
              CodeIs(addr::kGR, 'G', 'R') && CodeIs(addr::kHR, 'H', 'R') &&
              CodeIs(addr::kHU, 'H', 'U') && CodeIs(addr::kIS, 'I', 'S') &&
              CodeIs(addr::kIT, 'I', 'T') && CodeIs(addr::kLT, 'L', 'T') &&
              CodeIs(addr::kLV, 'L', 'V') && CodeIs(addr::kMK, 'M', 'K') &&
              CodeIs(addr::kNL, 'N', 'L') && CodeIs(addr::kNO, 'N', 'O') &&
              CodeIs(addr::kPL, 'P', 'L') && CodeIs(addr::kPT, 'P', 'T') &&
              CodeIs(addr::kRO, 'R', 'O') && CodeIs(addr::kRS, 'R', 'S') &&
              CodeIs(addr::kRU, 'R', 'U') && CodeIs(addr::kSE, 'S', 'E') &&
              CodeIs(addr::kSI, 'S', 'I') && CodeIs(addr::kSK, 'S', 'K') &&
              CodeIs(addr::kUA, 'U', 'A') && CodeIs(addr::kAU, 'A', 'U'));
}  // namespace
