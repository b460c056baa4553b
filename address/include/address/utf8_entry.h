/* One address through the whole engine from UTF-8, for C and C++ programs:
 * five UTF-8 fields in; the composed line, the part of the street it holds,
 * the country's name in the card's language and the address format out, in
 * the caller's buffers.  Nothing is allocated.  The answers are those of
 * addrnorm's record for the same fields and options: the country code is
 * trimmed of blanks, upper-cased and "GB" read as "UK" first. */
#ifndef ADDRESS_UTF8_ENTRY_H
#define ADDRESS_UTF8_ENTRY_H

#include <stddef.h>
#ifndef __cplusplus
#include <stdbool.h>
#endif

#include "address/export.h"

#ifdef __cplusplus
extern "C" {
#endif

/* A UTF-8 text of `size` bytes, without a terminator; `data` may be null
 * when `size` is 0. */
typedef struct AddressUtf8Text {
  const char* data;
  size_t size;
} AddressUtf8Text;

typedef struct AddressUtf8Fields {
  AddressUtf8Text street, city, state, zip, country;
} AddressUtf8Fields;

/* Language numbers as the country-name tables count them, -1 for none. */
typedef struct AddressUtf8Options {
  int language;         /* the card's language */
  int default_language; /* country names when no rule applies (-1: English) */
  int second_language;  /* a second recognised language, for the format */
  bool english;         /* the card is written in English (format) */
} AddressUtf8Options;

/* The caller sets the two buffers and their sizes in bytes; the call fills
 * in the rest.  Both texts come back NUL-terminated. */
typedef struct AddressUtf8Result {
  char* line;
  size_t line_size;
  size_t line_length; /* bytes before the line's terminator */
  char* country_name;
  size_t country_name_size;
  size_t country_name_length;
  int slice_start; /* the part of the street that opens the line, */
  int slice_length; /* in UTF-16 units of the street */
  int format_id;
  bool unknown_country; /* a country code the engine does not know (whole street kept) */
  int bad_field; /* on kAddressUtf8InvalidText: 0 street ... 4 country; else -1 */
} AddressUtf8Result;

enum {
  /* Buffer sizes that always suffice, terminator included. */
  kAddressUtf8LineBytes = 3 * 1023 + 1,
  kAddressUtf8CountryNameBytes = 3 * 77 + 1,
  /* Room for the five fields in UTF-16 units, a terminator each included. */
  kAddressUtf8FieldUnits = 8192,

  kAddressUtf8Ok = 0,
  kAddressUtf8BadArgument = -1,  /* fields or result null, a buffer null, or data null with a size */
  kAddressUtf8InvalidText = -2,  /* a field is not well-formed UTF-8, or holds a NUL byte */
  kAddressUtf8FieldsTooLong = -3, /* the fields need more than kAddressUtf8FieldUnits */
  kAddressUtf8BufferTooSmall = -4 /* the line or the name does not fit its buffer */
};

/* Runs the engine on one address.  `options` may be null: no languages, not
 * English.  Returns kAddressUtf8Ok, or one of the errors above; on an error
 * both buffers hold an empty text (where they have room for one) and the
 * numbers are 0. */
ADDR_API int NormalizeAddressUtf8(const AddressUtf8Fields* fields,
                                  const AddressUtf8Options* options, AddressUtf8Result* result);

#ifdef __cplusplus
}
#endif

#endif
