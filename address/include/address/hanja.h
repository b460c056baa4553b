// Hanja to Hangul conversion of a composed line, in place.
#pragma once

#include "address/export.h"

extern "C" {

// Replaces every ideograph of U+3400-U+9FA5 and U+F900-U+FA2F in the
// NUL-terminated `line` by its Korean reading (one syllable per unit, so the
// length never changes).  Ideographs without a reading, and every other unit,
// stay as they are.  A null `line` is accepted and changes nothing.
ADDR_API void HanjeToHangul(char16_t* line);

}  // extern "C"
