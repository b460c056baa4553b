// The western street driver: cuts streets in Latin, Cyrillic or Greek letters
// into typed words and searches them for street keywords of the country.
#pragma once

#include "address/export.h"

extern "C" {

ADDR_API void GetStreet(const char16_t* street, int& slice_start, int& slice_length,
                        int country_index);

}  // extern "C"
