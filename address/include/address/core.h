// The address engine's core C interface: the pipeline and composer, the
// character classes and number measure shared by every street extractor, the
// engine's own UTF-16 string functions, the country codes and the street
// dispatcher.
//
// UTF-16 strings are NUL-terminated arrays of char16_t in host byte order.
// The slice references are pointers at the ABI level.
#pragma once

#include <cstdint>

#include "address/export.h"

extern "C" {

// ---- Pipeline and composer -------------------------------------------------

// Size in code units of the composed-line buffer (terminator included).
inline constexpr int kComposedLineUnits = 1024;

// The five address fields; each may be null, which reads as empty.
struct AddressFields {
  const char16_t* street = nullptr;
  const char16_t* city = nullptr;
  const char16_t* state = nullptr;
  const char16_t* zip = nullptr;
  const char16_t* country = nullptr;
};

// The part of the street that opens a composed line: `length` units from
// index `start` of the street (0, 0 when the line holds no street).
struct StreetSlice {
  int start;
  int length;
};

// The pipeline every front-end runs: cut the street when street and country
// are both non-empty, then compose into `line` (kComposedLineUnits units; its
// old contents do not matter: the line and its terminator are written, the
// units after the terminator are left as they were).  Returns the slice of
// the street that the line really holds, after the composer's own checks and
// the cut at the line's capacity.
ADDR_API StreetSlice RunAddressPipeline(const AddressFields& fields, char16_t* line);

// Runs the whole pipeline on the five fields (each may be null) and prints the
// composed line as "%04X" per code unit followed by a line feed.
ADDR_API void get_GoogleMapAddress(const char16_t* street, const char16_t* city,
                                   const char16_t* state, const char16_t* zip,
                                   const char16_t* country);

// Composes street slice, city, state and zip into `out` (kComposedLineUnits
// units, cleared by the caller) and converts it to Hangul for "KR" and "KP".
ADDR_API void DumpGoogleMapAddr(const char16_t* street, const char16_t* city,
                                const char16_t* state, const char16_t* zip,
                                const char16_t* country, int slice_start, int slice_length,
                                char16_t* out);

ADDR_API bool IsEmptyString(const char16_t* s);
ADDR_API int wcslenb(const char16_t* s);

// ---- Single-unit predicates ------------------------------------------------

ADDR_API bool IsNum_addr(const char16_t* unit);
ADDR_API bool IsEnglish(const char16_t* unit);
ADDR_API bool IsEurope(const char16_t* unit);
ADDR_API bool IsRussian(const char16_t* unit);
ADDR_API bool IsGreek(const char16_t* unit);
ADDR_API bool IsChiNum(const char16_t* unit);
ADDR_API bool IsExSegSym(const char16_t* unit, const char16_t* set);

// ---- Run lengths and measures ----------------------------------------------

ADDR_API int GetCtnEngLen(const char16_t* p);
ADDR_API int GetCtnRusLen(const char16_t* p);
ADDR_API int GetCtnGrcLen(const char16_t* p);
ADDR_API bool IsLastEngWord(const char16_t* from, const char16_t* to);

// Number measure.  scan_mode bit 0: 1 forward, 0 backward; a mode of 2 or
// more forbids spaces.  group_digits: null or five entries.
ADDR_API int GetCtnNumLen(const char16_t* scan_start, const char16_t* scan_limit,
                          std::uint8_t scan_mode, int16_t* group_digits,
                          const char16_t* extra_separators);
ADDR_API bool IsValidNumber(const int16_t* group_digits, int min_groups, int max_groups,
                            int max_total);

// ---- Normalisers (in place) ------------------------------------------------

ADDR_API void LowerWord(char16_t* word);
ADDR_API void EupToEngWord(char16_t* word);

// ---- Engine string functions -----------------------------------------------

ADDR_API int wcslena(const char16_t* s);
ADDR_API void wcscata(char16_t* dst, const char16_t* src);
ADDR_API void awcscata(char16_t* dst, const char16_t* src);
ADDR_API int wcscmpa(const char16_t* a, const char16_t* b);
ADDR_API int wcsicmpa(const char16_t* a, const char16_t* b);
ADDR_API char16_t ToLower_add(char16_t unit);

// ---- Country codes and dispatcher ------------------------------------------

inline constexpr int kCountryCount = 200;

ADDR_API int GetCountryCodeIndex(const char16_t* code);
ADDR_API bool IsOnlyEngNum(const char16_t* first, const char16_t* second, const char16_t* third,
                           bool& chinese, bool& kana, bool& hangul, bool& latin_extended,
                           bool& cyrillic, bool& greek);
ADDR_API void StreetProcessing(const char16_t* street, const char16_t* country_code,
                               int& slice_start, int& slice_length);

}  // extern "C"
