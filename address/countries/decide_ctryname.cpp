// Country names: lookup by name, name by language, the language mappings and
// the country decision.
#include <cstring>

#include "address/countries.h"
#include "address/country_codes.h"
#include "core/one_of.h"
#include "countries/country_name_tab.h"
#include "countries/decide_ctryname.h"
#include "countries/languages.h"
#include "countries/name_index.h"

namespace addr::countries {
namespace {

// Numbers above it read the English names.
constexpr int kLastReadColumn = kEnglishVariantNames;

struct LanguageId {
  int identifier;
  Language language;
};

// Windows language identifiers of the recognizer's languages.
constexpr LanguageId kWindowsLanguages[] = {
    {0x0404, kTraditionalChinese}, {0x0804, kSimplifiedChinese}, {0x0004, kSimplifiedChinese},
    {0x0409, kEnglish},            {0x0407, kGerman},            {0x040C, kFrench},
    {0x0410, kItalian},            {0x040A, kSpanish},           {0x0414, kNorwegian},
    {0x040E, kHungarian},          {0x0415, kPolish},            {0x041D, kSwedish},
    {0x0413, kDutch},              {0x041F, kTurkish},           {0x0419, kRussian},
    {0x0411, kJapanese},           {0x0412, kKorean},            {0x0406, kDanish},
    {0x040B, kFinnish},            {0x0816, kPortuguese},        {0x0408, kGreek},
    {0x0416, kBrazilianPortuguese}, {0x0405, kCzech},            {0x041B, kSlovak},
    {0x0422, kUkrainian},          {0x0401, kArabic},            {0x041A, kCroatian},
    {0x040D, kHebrew},             {0x0418, kRomanian},          {0x041E, kThai},
    {0x0421, kIndonesian},         {0x0403, kCatalan},           {0x042A, kVietnamese},
    {0x0436, kAfrikaans},          {0x041C, kAlbanian},          {0x042B, kArmenian},
    {0x042C, kAzerbaijani},        {0x042D, kBasque},            {0x0423, kBelarusian},
    {0x0402, kBulgarian},          {0x0425, kEstonian},          {0x0438, kFaroese},
    {0x0429, kPersian},            {0x0437, kGeorgian},          {0x0439, kHindi},
    {0x040F, kIcelandic},          {0x043F, kKazakh},            {0x0457, kKonkani},
    {0x0426, kLatvian},            {0x0427, kLithuanian},        {0x042F, kMacedonian},
    {0x043E, kMalay},              {0x044E, kMarathi},           {0x044F, kSanskrit},
    {0x081A, kSerbian},            {0x0424, kSlovenian},         {0x0441, kSwahili},
    {0x0449, kTamil},              {0x0444, kTatar},             {0x0420, kUrdu},
    {0x0443, kUzbek},
};

struct CountryLanguage {
  int country;
  Language language;
};

// The language a country's cards are usually written in.
constexpr CountryLanguage kCountryLanguages[] = {
    {kHK, kTraditionalChinese}, {kTW, kTraditionalChinese}, {kCN, kSimplifiedChinese},
    {kCA, kEnglish},  {kUS, kEnglish},  {kID, kEnglish},  {kMY, kEnglish},   {kSG, kEnglish},
    {kIN, kEnglish},  {kUK, kEnglish},  {kAU, kEnglish},  {kAT, kGerman},    {kCH, kGerman},
    {kDE, kGerman},   {kFR, kFrench},   {kIT, kItalian},  {kES, kSpanish},   {kNO, kNorwegian},
    {kHU, kHungarian}, {kPL, kPolish},  {kSE, kSwedish},  {kBE, kDutch},     {kNL, kDutch},
    {kTR, kTurkish},  {kRU, kRussian},  {kJP, kJapanese}, {kKP, kKorean},    {kKR, kKorean},
    {kDK, kDanish},   {kFI, kFinnish},  {kPT, kPortuguese}, {kGR, kGreek},
    {kBR, kBrazilianPortuguese}, {kMX, kMexicanSpanish}, {kCZ, kCzech},  {kSK, kSlovak},
    {kUA, kUkrainian}, {kAE, kArabic},  {kSA, kArabic},   {kHR, kCroatian},  {kIL, kHebrew},
    {kRO, kRomanian}, {kTH, kThai},     {kAD, kCatalan},  {kVN, kVietnamese},
};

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
    if (IsOneOf(language, {kTraditionalChinese, kHongKongChinese, kSimplifiedChinese, kRussian,
                          kJapanese, kKorean, kGreek})) {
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
        if (own != kNoLanguage) write(own);
      }
    }
  } else if (empty() && ascii) {
    if (IsOneOf(index, {kTW, kHK, kCN, kJP, kKR, kKP, kRU, kGR, kSG, kMY, kID, kIN, kAU, kUS,
                        kCA, kUK})) {
      write(kEnglish);
    }
  }

  // Every language reads some name of a known country (English where its own
  // column has none), so this is the last rule.
  if (empty()) write(default_language >= 0 ? default_language : kEnglish);
}

}  // namespace addr::countries

using namespace addr;
using namespace addr::countries;

extern "C" {

bool GetCtryCodeByCtryName(const char16_t* name, int& country_index, bool* languages) {
  if (languages != nullptr) std::memset(languages, 0, kLanguageCount * sizeof(bool));
  if (name == nullptr) return false;
  // The table is sorted for a binary search of the name's length group; the
  // hashed index answers as that search and the walk over the run of equal
  // names would, at a cost that does not depend on the group's size.
  return LookUpCountryName(name, country_index, languages);
}

void GetCountryNameByLang(char16_t* out, const char16_t* code, int language) {
  if (out == nullptr) return;
  if (language == kHongKongChinese) language = kTraditionalChinese;
  if (language > kLastReadColumn) language = kEnglish;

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
  return kNoLanguage;
}

int MappingLang(int identifier) {
  for (const auto& w : kWindowsLanguages) {
    if (w.identifier == identifier) return w.language;
  }
  return kNoLanguage;
}

// Kept out of line even with link-time optimisation, so that profiles of
// the front-ends show the engine's share under this name.
[[gnu::noinline]] void DecideCountryName(const char16_t* first, const char16_t* second,
                                         const char16_t* third, const char16_t* code, char16_t* out,
                                         int language, int default_language) {
  if (out == nullptr || code == nullptr || code[0] == 0) return;
  DecideCountryNameFor(ScanScripts(first, second, third), code, out, language,
                       default_language);
}

}  // extern "C"
