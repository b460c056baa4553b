/* The engine for C programs: the UTF-8 entry (address/utf8_entry.h), the
 * pipeline, Hanja to Hangul and the country decisions, declared so that a
 * C11 compiler accepts them.  They are the
 * same exported functions as in core.h and countries.h; where those take a
 * C++ reference, C passes a pointer, which is what the reference is at the
 * ABI.  C++ code gets the full headers from here.
 *
 * Strings are NUL-terminated char16_t arrays in host byte order; output
 * buffers are cleared by the caller. */
#ifndef ADDRESS_ADDRESS_H
#define ADDRESS_ADDRESS_H

#include "address/utf8_entry.h"

#ifdef __cplusplus
#include "address/core.h"
#include "address/countries.h"
#include "address/hanja.h"
#else
#include <stdbool.h>
#include <uchar.h>

#include "address/export.h"

/* Buffer sizes in code units, terminator included. */
enum { kComposedLineUnits = 1024, kCountryNameUnits = 78, kCountryCount = 200 };

/* The five UTF-16 fields; each may be null, which reads as empty. */
typedef struct AddressFields {
  const char16_t* street;
  const char16_t* city;
  const char16_t* state;
  const char16_t* zip;
  const char16_t* country;
} AddressFields;

/* The part of the street that opens a composed line: `length` units from
 * index `start` (0, 0 when the line holds no street). */
typedef struct StreetSlice {
  int start;
  int length;
} StreetSlice;

/* The pipeline every front-end runs: cuts the street when street and
 * country are both non-empty and composes the line into `line`
 * (kComposedLineUnits units, old contents irrelevant).  Returns the slice
 * of the street the line holds. */
ADDR_API StreetSlice RunAddressPipeline(const AddressFields* fields, char16_t* line);

/* Picks the street extractor for the country and reports the usable part of
 * the street as a slice; *slice_start and *slice_length start at -1. */
ADDR_API void StreetProcessing(const char16_t* street, const char16_t* country_code,
                               int* slice_start, int* slice_length);
/* Appends the slice (or the whole street), city, state and zip to what `out`
 * holds (kComposedLineUnits units, cleared) and converts it for "KR" and
 * "KP". */
ADDR_API void DumpGoogleMapAddr(const char16_t* street, const char16_t* city,
                                const char16_t* state, const char16_t* zip,
                                const char16_t* country, int slice_start, int slice_length,
                                char16_t* out);
/* Both steps, with the line printed as addrtool prints it. */
ADDR_API void get_GoogleMapAddress(const char16_t* street, const char16_t* city,
                                   const char16_t* state, const char16_t* zip,
                                   const char16_t* country);
ADDR_API int wcslena(const char16_t* s);
ADDR_API int GetCountryCodeIndex(const char16_t* code);
ADDR_API void HanjeToHangul(char16_t* line);
ADDR_API void GetCountryNameByLang(char16_t* out, const char16_t* code, int language);
ADDR_API void DecideCountryName(const char16_t* first, const char16_t* second,
                                const char16_t* third, const char16_t* code, char16_t* out,
                                int language, int default_language);
ADDR_API int DecideFormatID(char16_t* code, const char16_t* country_name, int language,
                            int second_language, bool english);
#endif

#endif
