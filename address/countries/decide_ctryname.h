// The country decision for texts whose scripts are already known, so that a
// caller that has scanned the line shares the scan.
#pragma once

#include "core/script_scan.h"

namespace addr::countries {

// DecideCountryName with `scripts` the scripts of the three texts together.
void DecideCountryNameFor(const ScriptFlags& scripts, const char16_t* code, char16_t* out,
                          int language, int default_language);

}  // namespace addr::countries
