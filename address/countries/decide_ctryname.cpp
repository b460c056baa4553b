// Country names: lookup by name, name by language, the language mappings and
// the country decision.
#include <cstring>

#include "address/countries.h"
#include "address/country_codes.h"
#include "core/one_of.h"
#include "countries/country_name_tab.h"
#include "countries/decide_ctryname.h"
#include "countries/name_index.h"

namespace addr::countries {
namespace {

constexpr int kEnglish = 3;
constexpr int kTraditionalChinese = 0;
constexpr int kHongKongChinese = 1;
constexpr int kSimplifiedChinese = 2;
constexpr int kGreek = 20;
constexpr int kRussian = 14;
constexpr int kJapanese = 15;
constexpr int kKorean = 16;
constexpr int kLastNamedLanguage = 34;  // above it, names are read in English
constexpr char16_t kNoLanguage = 0xFFFF;

struct LanguageId {
  int identifier;
  int language;
};

// Windows language identifiers of the recognizer's languages.
constexpr LanguageId kWindowsLanguages[] = {
    {0x0404, 0},  {0x0804, 2},  {0x0004, 2},  {0x0409, 3},  {0x0407, 4},  {0x040C, 5},
    {0x0410, 6},  {0x040A, 7},  {0x0414, 8},  {0x040E, 9},  {0x0415, 10}, {0x041D, 11},
    {0x0413, 12}, {0x041F, 13}, {0x0419, 14}, {0x0411, 15}, {0x0412, 16}, {0x0406, 17},
    {0x040B, 18}, {0x0816, 19}, {0x0408, 20}, {0x0416, 21}, {0x0405, 23}, {0x041B, 24},
    {0x0422, 25}, {0x0401, 26}, {0x041A, 27}, {0x040D, 28}, {0x0418, 29}, {0x041E, 30},
    {0x0421, 31}, {0x0403, 32}, {0x042A, 33}, {0x0436, 36}, {0x041C, 37}, {0x042B, 38},
    {0x042C, 39}, {0x042D, 40}, {0x0423, 41}, {0x0402, 42}, {0x0425, 43}, {0x0438, 44},
    {0x0429, 45}, {0x0437, 46}, {0x0439, 47}, {0x040F, 48}, {0x043F, 49}, {0x0457, 50},
    {0x0426, 51}, {0x0427, 52}, {0x042F, 53}, {0x043E, 54}, {0x044E, 55}, {0x044F, 56},
    {0x081A, 57}, {0x0424, 58}, {0x0441, 59}, {0x0449, 60}, {0x0444, 61}, {0x0420, 62},
    {0x0443, 63},
};

struct CountryLanguage {
  int country;
  int language;
};

// The language a country's cards are usually written in.
constexpr CountryLanguage kCountryLanguages[] = {
    {kHK, 0},  {kTW, 0},  {kCN, 2},  {kCA, 3},  {kUS, 3},  {kID, 3},  {kMY, 3},  {kSG, 3},
    {kIN, 3},  {kUK, 3},  {kAU, 3},  {kAT, 4},  {kCH, 4},  {kDE, 4},  {kFR, 5},  {kIT, 6},
    {kES, 7},  {kNO, 8},  {kHU, 9},  {kPL, 10}, {kSE, 11}, {kBE, 12}, {kNL, 12}, {kTR, 13},
    {kRU, 14}, {kJP, 15}, {kKP, 16}, {kKR, 16}, {kDK, 17}, {kFI, 18}, {kPT, 19}, {kGR, 20},
    {kBR, 21}, {kMX, 22}, {kCZ, 23}, {kSK, 24}, {kUA, 25}, {kAE, 26}, {kSA, 26}, {kHR, 27},
    {kIL, 28}, {kRO, 29}, {kTH, 30}, {kAD, 32}, {kVN, 33},
};

char16_t EntryLanguage(const char16_t* entry, int name_length) { return entry[name_length + 2]; }

void MarkLanguage(const char16_t* entry, int name_length, bool* languages) {
  const char16_t language = EntryLanguage(entry, name_length);
  if (language != kNoLanguage && language < kLanguageCount) languages[language] = true;
}

}  // namespace

int QSortCompare1_add(const void* a, const void* b) {
  const auto* x = static_cast<const char16_t*>(a);
  const auto* y = static_cast<const char16_t*>(b);
  const int x_length = wcslena(x);
  const int y_length = wcslena(y);
  if (x_length != y_length) return x_length > y_length ? 1 : -1;
  for (int i = 0; i < x_length; ++i) {
    if (x[i] == y[i]) continue;
    const char16_t fx = ToLower_add(x[i]);
    const char16_t fy = ToLower_add(y[i]);
    if (fx != fy) return fx > fy ? 1 : -1;
  }
  return 0;
}

// Works on element numbers rather than pointers so that an empty range never
// forms a pointer before `base`.
const void* bsearch1_add(const void* key, const void* base, std::size_t count, std::size_t size,
                         int (*compare)(const void*, const void*)) {
  const auto* bytes = static_cast<const unsigned char*>(base);
  std::size_t lo = 0;
  while (count > 0) {
    const std::size_t half = count / 2;
    if (half == 0) {  // one element left
      return compare(key, bytes + lo * size) == 0 ? bytes + lo * size : nullptr;
    }
    const std::size_t mid = lo + (count % 2 == 1 ? half : half - 1);
    const int c = compare(key, bytes + mid * size);
    if (c == 0) return bytes + mid * size;
    if (c < 0) {
      count = count % 2 == 1 ? half : half - 1;
    } else {
      lo = mid + 1;
      count = half;
    }
  }
  return nullptr;
}

// Entries that fold to the same name lie in one run, sorted by their exact
// code units, so the exact matches of `name` need not touch `found`: the walk
// covers the whole folded run and marks the exact matches in it.
void GetCtryNameLang(const char16_t* group_start, const char16_t* group_end,
                     const char16_t* found, const char16_t* name, int name_length,
                     bool* languages) {
  const std::ptrdiff_t size = name_length + kEntryOverhead;
  for (const char16_t* e = found; e < group_end && QSortCompare1_add(e, name) == 0; e += size) {
    if (wcsicmpa(e, name) == 0) MarkLanguage(e, name_length, languages);
  }
  for (const char16_t* e = found; e - group_start >= size;) {
    e -= size;
    if (QSortCompare1_add(e, name) != 0) break;
    if (wcsicmpa(e, name) == 0) MarkLanguage(e, name_length, languages);
  }
}

void DecideCountryNameFor(const ScriptFlags& scripts, const char16_t* code, char16_t* out,
                          int language, int default_language) {
  if (out == nullptr || code == nullptr || code[0] == 0) return;

  const bool ascii = scripts.only_ascii;
  const bool chinese = scripts.chinese, kana = scripts.kana, hangul = scripts.hangul,
             latin_extended = scripts.latin_extended, cyrillic = scripts.cyrillic,
             greek = scripts.greek;
  const int index = GetCountryCodeIndex(code);
  auto write = [&](int n) { GetCountryNameByLang(out, code, n); };
  auto empty = [&] { return out[0] == 0; };

  // A requested language wins; cards in plain ASCII of a country or language
  // with its own script get the English name.
  if (language >= 0) {
    if (IsOneOf(language, {0, 1, 2, kRussian, kJapanese, kKorean, kGreek})) {
      write(ascii ? kEnglish : language == kHongKongChinese ? kTraditionalChinese : language);
    } else if (IsOneOf(index, {kTW, kCN, kHK, kJP, kKR, kKP, kRU, kGR})) {
      write(ascii ? kEnglish : language);
    } else {
      write(language);
    }
  }

  // Without a language, the scripts of the texts choose: Chinese characters
  // first, then the country's own script.
  if (empty() && !ascii) {
    if (chinese) {
      if (IsOneOf(index, {kCN, kSG})) write(kSimplifiedChinese);
      else if (IsOneOf(index, {kTW, kHK})) write(kTraditionalChinese);
      else if (index == kJP) write(kJapanese);
      else if (IsOneOf(index, {kKR, kKP})) write(kKorean);
    }
    if (empty()) {
      if (kana && index == kJP) {
        write(kJapanese);
      } else if (hangul && IsOneOf(index, {kKR, kKP})) {
        write(kKorean);
      } else if (greek && index == kGR) {
        write(kGreek);
      } else if (cyrillic && index == kRU) {
        write(kRussian);
      } else if (latin_extended &&
                 IsOneOf(index, {kDE, kAT, kCH, kFR, kIT, kBE, kES, kNO, kHU, kPL, kSE, kNL,
                                 kTR, kDK, kFI, kPT, kBR, kMX, kCZ, kSK})) {
        const int own = GetLanguageByCtryCode(index);
        if (own != -1) write(own);
      }
    }
  } else if (empty() && ascii) {
    if (IsOneOf(index, {kTW, kHK, kCN, kJP, kKR, kKP, kRU, kGR, kSG, kMY, kID, kIN, kAU, kUS,
                        kCA, kUK})) {
      write(kEnglish);
    }
  }

  if (empty()) write(default_language >= 0 ? default_language : kEnglish);
  if (empty()) write(kEnglish);
}

}  // namespace addr::countries

using namespace addr;
using namespace addr::countries;

extern "C" {

bool GetCtryCodeByCtryName(const char16_t* name, int& country_index, bool* languages) {
  if (languages != nullptr) std::memset(languages, 0, kLanguageCount * sizeof(bool));
  if (name == nullptr) return false;
  // The hashed index finds what a binary search of the name's length group
  // finds (see GetCtryNameLang for the languages), without the search.
  return LookUpCountryName(name, country_index, languages);
}

void GetCountryNameByLang(char16_t* out, const char16_t* code, int language) {
  if (out == nullptr) return;
  if (language == kHongKongChinese) language = kTraditionalChinese;
  if (language > kLastNamedLanguage) language = kEnglish;

  const int index = GetCountryCodeIndex(code);
  if (language < 0 || index < 0) return;

  int position = CtryNamePos[index * kCountryNameColumns + language];
  if (position < 0) position = CtryNamePos[index * kCountryNameColumns + kEnglish];
  if (position < 0) return;

  const char16_t* name = CountryNameTab + position;
  for (int i = 0; name[i] != 0; ++i) out[i] = name[i];
}

int GetLanguageByCtryCode(int country_index) {
  for (const auto& c : kCountryLanguages) {
    if (c.country == country_index) return c.language;
  }
  return -1;
}

int MappingLang(int identifier) {
  for (const auto& w : kWindowsLanguages) {
    if (w.identifier == identifier) return w.language;
  }
  return -1;
}

// Kept out of line even with link-time optimisation, so that profiles of
// the front-ends show the engine's share under this name.
[[gnu::noinline]] void DecideCountryName(const char16_t* first, const char16_t* second,
                                         const char16_t* third, const char16_t* code, char16_t* out,
                                         int language, int default_language) {
  if (out == nullptr || code == nullptr || code[0] == 0) return;
  ScriptFlags scripts = ScanScripts(first);
  scripts |= ScanScripts(second);
  scripts |= ScanScripts(third);
  DecideCountryNameFor(scripts, code, out, language, default_language);
}

}  // extern "C"
