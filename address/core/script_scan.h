// Which of the scripts that the street dispatcher and the country decision
// tell apart occur in a text.  A line is scanned once and the flags are
// handed on: the dispatcher reads the street's, the country decision those
// of street, city and state together.
#pragma once

namespace addr {

struct ScriptFlags {
  bool chinese = false;         // U+4E00-U+9FA5
  bool kana = false;            // U+3041-U+30FE
  bool hangul = false;          // U+AC00-U+D7A3
  bool latin_extended = false;  // U+00C0-U+017F
  bool cyrillic = false;        // U+0400-U+04FF
  bool greek = false;           // U+0380-U+03FF
  bool only_ascii = true;       // no unit of U+0080 or above

  ScriptFlags& operator|=(const ScriptFlags& other) {
    chinese = chinese || other.chinese;
    kana = kana || other.kana;
    hangul = hangul || other.hangul;
    latin_extended = latin_extended || other.latin_extended;
    cyrillic = cyrillic || other.cyrillic;
    greek = greek || other.greek;
    only_ascii = only_ascii && other.only_ascii;
    return *this;
  }
};

// The scripts of the units before the terminator of `s` (null reads as
// empty), a block of units a step where the build allows it.
ScriptFlags ScanScripts(const char16_t* s);

// The scripts of up to three texts together (null reads as empty).
ScriptFlags ScanScripts(const char16_t* first, const char16_t* second,
                        const char16_t* third = nullptr);

// The same as ScanScripts(s), one unit at a time: the answer the block form
// must give.
ScriptFlags ScanScriptsOneByOne(const char16_t* s);

}  // namespace addr
