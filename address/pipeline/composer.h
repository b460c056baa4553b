// The composer as the pipeline calls it: like DumpGoogleMapAddr, and it says
// which part of the street went into the line.
#pragma once

#include "address/core.h"

namespace addr::pipeline {

// Appends to what `line` (kComposedLineUnits units) holds: the street slice
// when every unit of it lies before the street's terminator, else the whole
// street; then ", " and each non-empty city, state and postal code, the
// separator only after text.  Cut at kComposedLineUnits - 1 units, with the
// terminator written after the last; converted from Hanja to Hangul for "KR"
// and "KP".  Returns the part of the street the line holds ({0, 0} for none).
StreetSlice ComposeLine(const AddressFields& fields, int slice_start, int slice_length,
                        char16_t* line);

}  // namespace addr::pipeline
