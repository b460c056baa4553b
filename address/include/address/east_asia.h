// Street extractors for streets written in Korean, Japanese and Chinese script.
// Each reports the usable part of the street as a slice (start, length) in
// code units of the caller's street; it never copies or allocates.
#pragma once

#include "address/export.h"

extern "C" {

ADDR_API void KR_Street(const char16_t* street, int& slice_start, int& slice_length);
ADDR_API void JP_Street(const char16_t* street, int& slice_start, int& slice_length);
// country_index is addr::kCN, kHK, kTW or kSG (address/country_codes.h).
ADDR_API void TW_CN_Street(const char16_t* street, int& slice_start, int& slice_length,
                           int country_index);

}  // extern "C"
