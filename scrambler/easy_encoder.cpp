// The library form of the scrambler and the other plain-named exports that a
// native host finds by name.  Kept in one object file so that linking any of
// them brings all of them into a shared library.
#include "scrambler/easy_encoder.h"

#include "scrambler/scrambler.h"
#include "scrambler/settings.h"

extern "C" {

int32_t EasyEncodeEx_Bin(const unsigned char* enCodeData, int32_t iLen,
                         const unsigned char* enCodeStr, int32_t encLen, unsigned char* output) {
  return scrambler::EncodeResult(scrambler::kLibraryForm,
                                 scrambler::Encode(enCodeData, iLen, enCodeStr, encLen, output));
}

int32_t EasyDecodeEx_Bin(const unsigned char* encodePtr, int32_t inLen,
                         const unsigned char* deCodeKey, int32_t keyLen, unsigned char* output) {
  return scrambler::DecodeResult(scrambler::kLibraryForm,
                                 scrambler::Decode(encodePtr, inLen, deCodeKey, keyLen, output));
}

const char* getEncodeKeyContent() {
  return reinterpret_cast<const char*>(scrambler::settings::kUrlKey);
}

}  // extern "C"
