// The scrambler's C interface (library form), exported under plain names for
// native hosts.  Failure codes: -307 bad argument, -303 no memory (encode),
// 0 no memory (decode), -2 checksum differs.  See scrambler.h for the format.
#pragma once

#include <cstdint>

#include "scrambler/export.h"

extern "C" {

// Scrambles iLen bytes under the key of encLen bytes into output, which must
// hold iLen + 2 bytes.  Returns iLen + 2, or -307 / -303.
SCRAMBLER_API int32_t EasyEncodeEx_Bin(const unsigned char* enCodeData, int32_t iLen,
                                       const unsigned char* enCodeStr, int32_t encLen,
                                       unsigned char* output);

// Unscrambles a payload of inLen bytes into output, which must hold inLen
// bytes.  Returns the data length inLen - 2 (data followed by two zero bytes),
// or -307 (missing buffer, payload below 2 bytes, empty key), 0, or -2.
SCRAMBLER_API int32_t EasyDecodeEx_Bin(const unsigned char* encodePtr, int32_t inLen,
                                       const unsigned char* deCodeKey, int32_t keyLen,
                                       unsigned char* output);

// The URL key, NUL-terminated, in static storage; not to be freed.
SCRAMBLER_API const char* getEncodeKeyContent();

}  // extern "C"
