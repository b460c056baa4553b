// The street dispatcher's choice, kept apart from the call so that it can be
// checked on its own.
#pragma once

namespace addr::pipeline {

enum class StreetExtractor {
  kNone,      // the whole street is kept
  kKorean,    // KR_Street
  kJapanese,  // JP_Street
  kChinese,   // TW_CN_Street
  kWestern,   // GetStreet
};

// The scripts that occur in a street, as IsOnlyEngNum reports them.
struct ScriptFlags {
  bool chinese = false;
  bool kana = false;
  bool hangul = false;
  bool latin_extended = false;
  bool cyrillic = false;
  bool greek = false;
};

// Which extractor cuts a street of the given country index (-1 for none)
// written in the given scripts.
StreetExtractor ChooseStreetExtractor(int country_index, const ScriptFlags& scripts);

}  // namespace addr::pipeline
