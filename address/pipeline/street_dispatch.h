// The street dispatcher's choice, kept apart from the call so that it can be
// checked on its own.
#pragma once

#include "core/script_scan.h"

namespace addr::pipeline {

enum class StreetExtractor {
  kNone,      // the whole street is kept
  kKorean,    // KR_Street
  kJapanese,  // JP_Street
  kChinese,   // TW_CN_Street
  kWestern,   // GetStreet
};

// Which extractor cuts a street of the given country index (-1 for none)
// written in the given scripts.
StreetExtractor ChooseStreetExtractor(int country_index, const ScriptFlags& scripts);

// StreetProcessing for a street whose scripts are already known (`scripts`
// is ScanScripts(street)): sets the slice when the chosen extractor cuts it.
void DispatchStreet(const char16_t* street, int country_index, const ScriptFlags& scripts,
                    int& slice_start, int& slice_length);

}  // namespace addr::pipeline
