// The card reader's language numbers, shared by the country-name tables, the
// language mappings and both decisions.  The name tables have a column for
// 0-35; 34 and 35 are name columns of no language of their own.
#pragma once

namespace addr::countries {

enum Language : int {
  kNoLanguage = -1,
  kTraditionalChinese = 0,
  kHongKongChinese = 1,  // no names of its own: read as traditional Chinese
  kSimplifiedChinese = 2,
  kEnglish = 3,
  kGerman = 4,
  kFrench = 5,
  kItalian = 6,
  kSpanish = 7,
  kNorwegian = 8,
  kHungarian = 9,
  kPolish = 10,
  kSwedish = 11,
  kDutch = 12,
  kTurkish = 13,
  kRussian = 14,
  kJapanese = 15,
  kKorean = 16,
  kDanish = 17,
  kFinnish = 18,
  kPortuguese = 19,
  kGreek = 20,
  kBrazilianPortuguese = 21,  // no names of its own: read in English
  kMexicanSpanish = 22,       // likewise
  kCzech = 23,
  kSlovak = 24,
  kUkrainian = 25,
  kArabic = 26,
  kCroatian = 27,
  kHebrew = 28,
  kRomanian = 29,
  kThai = 30,
  kIndonesian = 31,
  kCatalan = 32,
  kVietnamese = 33,
  kEnglishVariantNames = 34,  // English names, five of them spelt otherwise
  kBrazilianNames = 35,       // found by the name lookup only
  kAfrikaans = 36,
  kAlbanian = 37,
  kArmenian = 38,
  kAzerbaijani = 39,
  kBasque = 40,
  kBelarusian = 41,
  kBulgarian = 42,
  kEstonian = 43,
  kFaroese = 44,
  kPersian = 45,
  kGeorgian = 46,
  kHindi = 47,
  kIcelandic = 48,
  kKazakh = 49,
  kKonkani = 50,
  kLatvian = 51,
  kLithuanian = 52,
  kMacedonian = 53,
  kMalay = 54,
  kMarathi = 55,
  kSanskrit = 56,
  kSerbian = 57,
  kSlovenian = 58,
  kSwahili = 59,
  kTamil = 60,
  kTatar = 61,
  kUrdu = 62,
  kUzbek = 63,
};

}  // namespace addr::countries
