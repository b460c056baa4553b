// The western country profiles, one row per country.
#include "western/country_profiles.h"

#include "western/keyword_tables.h"

namespace addr::western {
namespace {

// Makes a step that compares whole words with `table` and types a match as `code`. The step keeps
// only the address of the table's data, so the table must have static storage. That address also
// yields the table id, which has to fit in a signed byte. Steps made by Ending and LongerEnding
// leave the id at its default.
constexpr KeywordStep Whole(const auto& table, WordType code) {
  return {table.data(), code, Match::kWhole, false,
          static_cast<std::int8_t>(KeywordTableId(table.data()))};
}
// Makes a step that looks for the table's keywords at the end of a word. The code is given apart
// from the table because the two need not agree between steps: the Japanese row types a whole word
// from JP_ST_KEYWORD as a street keyword but an ending from the same table as an area keyword.
constexpr KeywordStep Ending(const auto& table, WordType code) {
  return {table.data(), code, Match::kEnding, false};
}
// The same as Ending but for the match kind. Only the romanised Chinese cell uses it, with
// WAY_ENDING.
constexpr KeywordStep LongerEnding(const auto& table, WordType code) {
  return {table.data(), code, Match::kLongerEnding, false};
}
// Returns a copy of `step` marked as the start of a new group; the step passed in is by value, so
// other uses of the same table are not affected. The Belgian row marks its first Dutch step this
// way, which is how Dutch matches come to win over the French steps listed before it. The two
// Dutch steps that follow carry no mark, so a step put in front of the marked one would fall on
// the French side.
constexpr KeywordStep Override(KeywordStep step) {
  step.new_group = true;
  return step;
}

// A named table rather than a temporary inside the cell, because the step built from it stores a
// pointer to its data.
inline constexpr auto WAY_ENDING = MakeKeywordTable(u"way");

// ---- Keyword cells shared by countries of one language ----------------------------

// Romanised Chinese: lanes and sections, villages, and compounds ending in "way".
constexpr KeywordCell kChineseTyping = {{Whole(TW_LN_KEYWORD, WT_LANE_KW),
                                         Whole(TW_AR_KEYWORD, WT_AREA_KW),
                                         LongerEnding(WAY_ENDING, WT_STREET_KW)}};
// Shared by the kKR and kKP rows. One table serves twice, first for whole words and then for
// endings, so a keyword added to it takes effect in both.
constexpr KeywordCell kKoreanTyping = {
    {Whole(KR_ST_KEYWORD, WT_STREET_KW), Ending(KR_ST_KEYWORD, WT_STREET_KW)}};
// Used by the kFR row only. The Swiss and Belgian rows list the same two steps themselves, among
// those of their other languages, so a step added here does not reach them and has to be repeated
// there if it is meant for all French text.
constexpr KeywordCell kFrenchTyping = {
    {Whole(FR_ST_KEYWORD, WT_STREET_KW), Whole(FR_FL_KEYWORD, WT_FLOOR_KW)}};
// Shared by the kDE and kAT rows. Switzerland spells out the same three steps in its own row and
// does not follow changes made here.
constexpr KeywordCell kGermanTyping = {{Whole(DE_ST_KEYWORD, WT_STREET_KW),
                                        Ending(DE_ST_KEYWORD, WT_STREET_KW),
                                        Whole(DE_FL_KEYWORD, WT_FLOOR_KW)}};
// Used by the kIT row. The Swiss row ends with these four steps in the same order, written out
// again.
constexpr KeywordCell kItalianTyping = {
    {Whole(IT_ST_KEYWORD, WT_STREET_KW), Whole(IT_NB_KEYWORD, WT_NUMBER_KW),
     Whole(IT_FL_KEYWORD, WT_FLOOR_KW), Whole(IT_BD_KEYWORD, WT_BUILDING_KW)}};
// Shared by the kES and kMX rows, so a change here affects both. What differs between the two,
// such as ordinal_floor, is set in the rows.
constexpr KeywordCell kSpanishTyping = {{Whole(ES_ST_KEYWORD, WT_STREET_KW),
                                         Whole(ES_NB_KEYWORD, WT_NUMBER_KW),
                                         Whole(ES_FL_KEYWORD, WT_FLOOR_KW)}};
// Shared by the kPT and kBR rows, which differ in ordinal_floor but not in their keywords.
constexpr KeywordCell kPortugueseTyping = {{Whole(PT_ST_KEYWORD, WT_STREET_KW),
                                            Whole(PT_NB_KEYWORD, WT_NUMBER_KW),
                                            Whole(PT_FL_KEYWORD, WT_FLOOR_KW)}};
// Used by the kNL row. Belgium repeats these steps with the first one wrapped in Override, which
// is why it cannot simply take this cell.
constexpr KeywordCell kDutchTyping = {{Whole(NL_ST_KEYWORD, WT_STREET_KW),
                                       Ending(NL_ST_KEYWORD, WT_STREET_KW),
                                       Whole(NL_FL_KEYWORD, WT_FLOOR_KW)}};

constexpr LetterAbbreviations kSpanishAbbreviations = {{
    {u"Cc", u"/\\"},     // C/ calle
    {u"Pp", u"\u00BA"},  // Pº paseo
}};
// One entry can hold several letters when they take the same sign: this one covers R., C., r. and
// c. for the kPT and kBR rows.
constexpr LetterAbbreviations kPortugueseAbbreviations = {{{u"RCrc", u"."}}};  // R. rua

// ---- European searches shared by several countries -----------------------------------

constexpr EuropeanSearches kFrenchSearches = {HeadPart::kAlways, false, HeadNumberFirst::kYes,
                                              TailPart::kWhenNoHouseNumber, TailNumber::kBefore};
// Differs from kHeadSearches in one setting: the search with the number first is made when no
// house number was found, where kHeadSearches has kNo. The fields are positional here and in the
// constants below, so their order must follow the struct.
constexpr EuropeanSearches kItalianSearches = {HeadPart::kAlways, true,
                                               HeadNumberFirst::kWhenNoHouseNumber, TailPart::kNone,
                                               TailNumber::kNone};
// Keyword first, the house number after the name (Calle Mayor 12).
constexpr EuropeanSearches kHeadSearches = {HeadPart::kAlways, true, HeadNumberFirst::kNo,
                                            TailPart::kNone, TailNumber::kNone};
// The head settings are those of kHeadSearches, but a tail search with the number after it is
// added for addresses still without a house number. Only the kID row uses it.
constexpr EuropeanSearches kIndonesianSearches = {HeadPart::kAlways, true, HeadNumberFirst::kNo,
                                                  TailPart::kWhenNoHouseNumber,
                                                  TailNumber::kAfter};
// Languages that put the keyword first or last (Rue du Rhone 5, Bahnhofstrasse 1).
constexpr EuropeanSearches kGuardedSearches = {HeadPart::kGuarded, true, HeadNumberFirst::kNo,
                                               TailPart::kWhenNoHouseNumber, TailNumber::kAfter};
// This is kGuardedSearches with one change: HeadNumberFirst is kWhenNoHouseNumber instead of kNo.
// A change to the guarded searches that should hold for Belgium too must be made in both.
constexpr EuropeanSearches kBelgianSearches = {HeadPart::kGuarded, true,
                                               HeadNumberFirst::kWhenNoHouseNumber,
                                               TailPart::kWhenNoHouseNumber, TailNumber::kAfter};
// Compound street names with the keyword last (Hauptstrasse 12).
constexpr EuropeanSearches kTailSearches = {HeadPart::kNone, false, HeadNumberFirst::kNo,
                                            TailPart::kAlways, TailNumber::kAfter};

// ---- The rows ----------------------------------------------------------------------------

// clang-format off
constexpr CountryProfile kProfiles[] = {
    // English-writing countries.
    {.country = kUS, .extractor = Extractor::kEnglish, .always_western = true,
     .typing = {{Whole(US_ST_KEYWORD, WT_STREET_KW)}}},
    {.country = kUK, .extractor = Extractor::kEnglish, .always_western = true,
     .typing = {{Whole(GB_ST_KEYWORD, WT_STREET_KW)}}},
    {.country = kCA, .extractor = Extractor::kEnglish, .always_western = true,
     .typing = {{Whole(CA_ST_KEYWORD, WT_STREET_KW)}}, .keyword_first_streets = true},
    {.country = kAU, .extractor = Extractor::kEnglish, .always_western = true},
    {.country = kSG, .extractor = Extractor::kEnglish,
     .typing = {{Whole(SG_ST_KEYWORD, WT_STREET_KW), Whole(SG_NB_KEYWORD, WT_NUMBER_KW)}},
     .unit_numbers = true},

    // Romanised Asian addresses, written from the smallest unit to the largest.
    {.country = kTW, .extractor = Extractor::kLatinAsian,
     .english_lists = EnglishLists::kWithoutSecondStreetList, .typing = kChineseTyping,
     .asian_reading = AsianReading::kChinese, .drops_leading_number_keyword = true},
    {.country = kCN, .extractor = Extractor::kLatinAsian,
     .english_lists = EnglishLists::kWithoutSecondStreetList, .typing = kChineseTyping,
     .asian_reading = AsianReading::kChinese, .drops_leading_number_keyword = true},
    {.country = kHK, .extractor = Extractor::kLatinAsian,
     .english_lists = EnglishLists::kWithoutSecondStreetList, .typing = kChineseTyping,
     .asian_reading = AsianReading::kChinese, .drops_leading_number_keyword = true},
    {.country = kJP, .extractor = Extractor::kLatinAsian, .english_lists = EnglishLists::kNone,
     .typing = {{Whole(JP_AR_KEYWORD, WT_AREA_KW), Whole(JP_ST_KEYWORD, WT_STREET_KW),
                 Ending(JP_ST_KEYWORD, WT_AREA_KW)}},
     .asian_reading = AsianReading::kJapanese},
    {.country = kKR, .extractor = Extractor::kLatinAsian, .english_lists = EnglishLists::kNone,
     .typing = kKoreanTyping, .asian_reading = AsianReading::kKorean},
    {.country = kKP, .extractor = Extractor::kLatinAsian, .english_lists = EnglishLists::kNone,
     .typing = kKoreanTyping, .asian_reading = AsianReading::kKorean},
    {.country = kIN, .extractor = Extractor::kLatinAsian, .always_western = true,
     .typing = {{Whole(IN_ST_KEYWORD, WT_STREET_KW)}}, .asian_reading = AsianReading::kIndian},
    {.country = kMY, .extractor = Extractor::kLatinAsian, .always_western = true,
     .typing = {{Whole(MY_ST_KEYWORD, WT_STREET_KW), Whole(MY_NB_KEYWORD, WT_NUMBER_KW)}},
     .numbers_name = true, .asian_reading = AsianReading::kMalaysian},

    // Continental Europe and the countries that write its languages.
    {.country = kFR, .extractor = Extractor::kEuropean, .always_western = true,
     .typing = kFrenchTyping, .searches = kFrenchSearches, .french_anchors = true},
    {.country = kDE, .extractor = Extractor::kEuropean, .always_western = true,
     .typing = kGermanTyping, .searches = kTailSearches, .names_streets_without_keyword = true},
    {.country = kAT, .extractor = Extractor::kEuropean, .always_western = true,
     .typing = kGermanTyping, .searches = kTailSearches, .names_streets_without_keyword = true},
    // Switzerland writes French, German and Italian.
    {.country = kCH, .extractor = Extractor::kEuropean, .always_western = true,
     .typing = {{Whole(FR_ST_KEYWORD, WT_STREET_KW), Whole(FR_FL_KEYWORD, WT_FLOOR_KW),
                 Whole(DE_ST_KEYWORD, WT_STREET_KW), Ending(DE_ST_KEYWORD, WT_STREET_KW),
                 Whole(DE_FL_KEYWORD, WT_FLOOR_KW), Whole(IT_ST_KEYWORD, WT_STREET_KW),
                 Whole(IT_NB_KEYWORD, WT_NUMBER_KW), Whole(IT_FL_KEYWORD, WT_FLOOR_KW),
                 Whole(IT_BD_KEYWORD, WT_BUILDING_KW)}},
     .searches = kGuardedSearches, .names_streets_without_keyword = true},
    {.country = kIT, .extractor = Extractor::kEuropean, .always_western = true,
     .typing = kItalianTyping, .two_word_abbreviations = true, .searches = kItalianSearches,
     .names_streets_without_keyword = true},
    {.country = kES, .extractor = Extractor::kEuropean, .always_western = true,
     .typing = kSpanishTyping, .number_sign = true, .ordinal_floor = true,
     .letter_abbreviations = kSpanishAbbreviations, .searches = kHeadSearches,
     .names_streets_without_keyword = true},
    {.country = kMX, .extractor = Extractor::kEuropean, .always_western = true,
     .typing = kSpanishTyping, .number_sign = true,
     .letter_abbreviations = kSpanishAbbreviations, .number_after_keyword_names = true,
     .searches = kHeadSearches, .names_streets_without_keyword = true},
    {.country = kPT, .extractor = Extractor::kEuropean, .always_western = true,
     .typing = kPortugueseTyping, .number_sign = true, .ordinal_floor = true,
     .letter_abbreviations = kPortugueseAbbreviations, .searches = kHeadSearches,
     .names_streets_without_keyword = true},
    {.country = kBR, .extractor = Extractor::kEuropean, .always_western = true,
     .typing = kPortugueseTyping, .number_sign = true,
     .letter_abbreviations = kPortugueseAbbreviations, .searches = kHeadSearches,
     .names_streets_without_keyword = true},
    {.country = kNL, .extractor = Extractor::kEuropean, .always_western = true,
     .typing = kDutchTyping, .searches = kTailSearches, .names_streets_without_keyword = true},
    // Belgium writes French and Dutch; a Dutch match wins over a French one.
    {.country = kBE, .extractor = Extractor::kEuropean, .always_western = true,
     .typing = {{Whole(FR_ST_KEYWORD, WT_STREET_KW), Whole(FR_FL_KEYWORD, WT_FLOOR_KW),
                 Override(Whole(NL_ST_KEYWORD, WT_STREET_KW)),
                 Ending(NL_ST_KEYWORD, WT_STREET_KW), Whole(NL_FL_KEYWORD, WT_FLOOR_KW)}},
     .searches = kBelgianSearches, .names_streets_without_keyword = true},
    {.country = kSE, .extractor = Extractor::kEuropean, .always_western = true,
     .typing = {{Whole(SE_ST_KEYWORD, WT_STREET_KW), Ending(SE_ST_KEYWORD, WT_STREET_KW)}},
     .searches = kTailSearches, .names_streets_without_keyword = true},
    {.country = kNO, .extractor = Extractor::kEuropean, .always_western = true,
     .typing = {{Whole(NO_ST_KEYWORD, WT_STREET_KW), Ending(NO_ST_KEYWORD, WT_STREET_KW)}},
     .searches = kTailSearches, .names_streets_without_keyword = true},
    {.country = kDK, .extractor = Extractor::kEuropean, .always_western = true,
     .typing = {{Whole(DK_ST_KEYWORD, WT_STREET_KW), Ending(DK_ST_KEYWORD, WT_STREET_KW)}},
     .searches = kTailSearches, .names_streets_without_keyword = true},
    // The Finnish post-office box "pl" is typed as a number, not a number keyword.
    {.country = kFI, .extractor = Extractor::kEuropean, .always_western = true,
     .typing = {{Whole(FI_ST_KEYWORD, WT_STREET_KW), Ending(FI_ST_KEYWORD, WT_STREET_KW),
                 Whole(FI_NB_KEYWORD, WT_NUMBER)}},
     .searches = kTailSearches, .names_streets_without_keyword = true},
    {.country = kHU, .extractor = Extractor::kEuropean, .always_western = true,
     .typing = {{Whole(HU_ST_KEYWORD, WT_STREET_KW), Whole(HU_FL_KEYWORD, WT_FLOOR_KW),
                 Whole(HU_BD_KEYWORD, WT_BUILDING_KW)}},
     .letter_abbreviations = {{{u"Uu", u"."}}},  // u. utca
     .searches = kTailSearches, .names_streets_without_keyword = true},
    {.country = kPL, .extractor = Extractor::kEuropean, .always_western = true,
     .typing = {{Whole(PL_ST_KEYWORD, WT_STREET_KW), Whole(PL_FL_KEYWORD, WT_FLOOR_KW),
                 Override(Whole(PL_BD_KEYWORD, WT_BUILDING_KW))}},
     .searches = kHeadSearches, .names_streets_without_keyword = true},
    {.country = kTR, .extractor = Extractor::kEuropean, .always_western = true,
     .typing = {{Whole(TR_ST_KEYWORD, WT_STREET_KW), Whole(TR_FL_KEYWORD, WT_FLOOR_KW)}},
     .turkish_joining = true, .searches = kTailSearches},
    {.country = kID, .extractor = Extractor::kEuropean, .always_western = true,
     .typing = {{Whole(ID_ST_KEYWORD, WT_STREET_KW), Whole(ID_FL_KEYWORD, WT_FLOOR_KW),
                 Whole(ID_NB_KEYWORD, WT_NUMBER_KW)}},
     .searches = kIndonesianSearches},
    {.country = kRU, .extractor = Extractor::kEuropeanForCyrillic, .always_western = true,
     .typing = {{Whole(RU_ST_KEYWORD, WT_STREET_KW), Whole(RU_NB_KEYWORD, WT_NUMBER_KW),
                 Whole(RU_BD_KEYWORD, WT_BUILDING_KW)}},
     .one_letter_house_keyword = true, .searches = kGuardedSearches,
     .names_streets_without_keyword = true},
};
// clang-format on

constexpr CountryProfile kDefaultProfile = {};

// Row of every country index, -1 for none; a country with two rows does not
// compile.
struct ProfileIndex {
  // Holds positions in kProfiles, so the table may have at most 128 rows: position 128 would be
  // stored as -128 and read as no row. The type is spelled signed because plain char is unsigned
  // on some platforms, where -1 would become 255 and pass for a row.
  signed char row[kCountryCount] = {};
  constexpr ProfileIndex() {
    // Zero cannot stand for "none", since it is the position of the first row, kUS.
    for (signed char& r : row) r = -1;
    for (int i = 0; i < static_cast<int>(sizeof(kProfiles) / sizeof(kProfiles[0])); ++i) {
      // Reaching a throw during constant evaluation is a compile error. A second kUS row, for
      // example, would find 0 already stored, which is why the test is >= 0 and not > 0.
      if (row[kProfiles[i].country] >= 0) throw "a country has two profile rows";
      // The place in the array comes from the row's own country, so rows can be reordered or
      // inserted freely. A country outside the array would also stop compilation, as an
      // out-of-bounds write is not a constant expression.
      row[kProfiles[i].country] = static_cast<signed char>(i);
    }
  }
};
// Being constexpr forces the constructor to run at compile time, which the duplicate check relies
// on. It also means that ProfileOf can be called during the start-up of other static objects.
constexpr ProfileIndex kProfileIndex;

}  // namespace

// Finds a country's row with one array read and no search. The result refers to a constant that
// lives as long as the program, so callers may keep the reference. It is never null-like: an index
// out of range and a country without a row both give kDefaultProfile, whose country field is the
// type's default and not the index asked for.
const CountryProfile& ProfileOf(int country) {
  // Tested before the array is read, so negative codes are accepted as input.
  if (country < 0 || country >= kCountryCount) return kDefaultProfile;
  const int row = kProfileIndex.row[country];
  return row < 0 ? kDefaultProfile : kProfiles[row];
}

}  // namespace addr::western
