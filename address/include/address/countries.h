// Country names and the two decisions built on them: the name of a country in
// the card's language, and the address format of a country.
//
// Language numbers are the card reader's numbering 0-63 (-1 for none); name
// columns exist for 0-35.  Output buffers for names hold at least 78 code
// units and are cleared by the caller: names are copied without terminator.
#pragma once

#include "address/core.h"  // GetCountryCodeIndex, IsOnlyEngNum
#include "address/export.h"

extern "C" {

// Size of a country-name output buffer, terminator included.
inline constexpr int kCountryNameUnits = 78;

// ---- Name tables -----------------------------------------------------------

// Finds the country a name denotes (case folded as the table is sorted).  On
// success sets country_index and returns true.  `languages` (64 flags, or
// null) is cleared and then marks the languages that write the name exactly so.
ADDR_API bool GetCtryCodeByCtryName(const char16_t* name, int& country_index, bool* languages);

// Writes the name of the country `code` in `language` to `out`; nothing for an
// unknown code or a negative language.  Language 1 reads 0; languages without
// names read English.
ADDR_API void GetCountryNameByLang(char16_t* out, const char16_t* code, int language);

// The language of a country, or -1.
ADDR_API int GetLanguageByCtryCode(int country_index);

// Windows language identifier to language number, or -1.
ADDR_API int MappingLang(int identifier);

// ---- Country decision --------------------------------------------------------

// Writes the country's name in the language the card is written in; the three
// texts (each may be null) are only scanned for scripts.
ADDR_API void DecideCountryName(const char16_t* first, const char16_t* second,
                                const char16_t* third, const char16_t* code, char16_t* out,
                                int language, int default_language);

// ---- Format decision -----------------------------------------------------------

// Country of a recognizer language; returns whether there is one.
ADDR_API bool GetCtryCodeByBCRLang(int language, int& country_index);

// Address format (1-10) of a country, or -1; `languages` is not read.
ADDR_API bool GetFormatIDByCtryCode(short country_index, int& format_id, bool* languages,
                                    bool english);

// Address format of a card from its code, else its country name, else its
// languages.  `code` (room for 3 units, or null) receives the code of a
// recognised name when it was empty.
ADDR_API int DecideFormatID(char16_t* code, const char16_t* country_name, int language,
                            int second_language, bool english);

}  // extern "C"
