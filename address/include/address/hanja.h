// Hanja to Hangul conversion of a composed line, in place.
#pragma once

#include "address/export.h"

extern "C" {

ADDR_API void HanjeToHangul(char16_t* line);

}  // extern "C"
