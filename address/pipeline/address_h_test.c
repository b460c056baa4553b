/* address/address.h as a C program sees it: every function it declares is
 * called through those declarations and must give what the C++ interface
 * gives, so a declaration that drifts from the engine's signature fails
 * here.  Plain C11, no test framework; exits 1 on the first difference. */
#include <stdio.h>
#include <string.h>

#include "address/address.h"

/* Calls the engine's C functions one after another on fixed inputs and compares the results with
   literal expected values. The two expect helpers print a mismatch to stderr and raise this shared
   counter instead of stopping, so one run reports every difference. main feeds the slice found by
   the street call into the composer, then repeats the same address through the pipeline and the
   UTF-8 entry, which must agree with it. */
static int failures = 0;

static size_t units(const char16_t* s) {
  size_t n = 0;
  while (s[n] != 0) ++n;
  return n;
}

static void expect_text(const char* what, const char16_t* got, const char16_t* want) {
  /* The lengths are compared first so that memcmp, which counts bytes, never reads past the end of
     a shorter text. */
  if (units(got) != units(want) || memcmp(got, want, units(want) * sizeof(char16_t)) != 0) {
    fprintf(stderr, "%s: the text differs (%zu units, expected %zu)\n", what, units(got),
            units(want));
    ++failures;
  }
}

static void expect_int(const char* what, int got, int want) {
  if (got != want) {
    fprintf(stderr, "%s: %d, expected %d\n", what, got, want);
    ++failures;
  }
}

int main(void) {
  const char16_t* street = u"Suite 100, 1600 Main Street";
  int start = -1, length = -1;
  StreetProcessing(street, u"US", &start, &length);
  /* "Suite 100, " takes 11 units, so the slice starts at 11 and covers the 16 units of "1600 Main
     Street". */
  expect_int("slice start", start, 11);
  expect_int("slice length", length, 16);

  /* Zeroed because the composer appends behind whatever the buffer already holds. */
  char16_t line[kComposedLineUnits] = {0};
  DumpGoogleMapAddr(street, u"Springfield", u"IL", u"", u"US", start, length, line);
  expect_text("line", line, u"1600 Main Street, Springfield, IL");
  /* 16 units of street, 2 of separator, 11 of city, 2 of separator and 2 of state make 33; the
     empty zip adds no separator. */
  expect_int("wcslena", wcslena(line), 33);

  expect_int("GetCountryCodeIndex US", GetCountryCodeIndex(u"US"), 64);
  expect_int("GetCountryCodeIndex JP", GetCountryCodeIndex(u"JP"), 85);

  /* An array rather than a pointer to a literal, since the conversion overwrites the text in
     place. */
  char16_t hanja[] = u"中區 世宗大路";
  HanjeToHangul(hanja);
  expect_text("HanjeToHangul", hanja, u"중구 세종대로");

  char16_t name[kCountryNameUnits] = {0};
  GetCountryNameByLang(name, u"KR", 16);
  expect_text("GetCountryNameByLang", name, u"대한민국");
  char16_t decided[kCountryNameUnits] = {0};
  DecideCountryName(u"München", NULL, NULL, u"DE", decided, -1, -1);
  expect_text("DecideCountryName", decided, u"Deutschland");
  char16_t requested[kCountryNameUnits] = {0};
  DecideCountryName(u"Seoul", NULL, NULL, u"KR", requested, 4, -1);
  expect_text("DecideCountryName, German asked for an ASCII text", requested, u"Korea");

  char16_t code[3] = {0};
  expect_int("DecideFormatID by name", DecideFormatID(code, u"Japan", -1, -1, false), 4);
  expect_text("DecideFormatID code", code, u"JP");
  char16_t jp[3] = u"JP";
  expect_int("DecideFormatID in English", DecideFormatID(jp, NULL, -1, -1, true), 2);

  /* The pipeline through its pointer form. */
  AddressFields fields = {street, u"Springfield", u"IL", NULL, u"US"};
  /* Left uninitialised, unlike the composer's buffer above: the pipeline call has to start the
     line itself. */
  char16_t piped[kComposedLineUnits];
  const StreetSlice slice = RunAddressPipeline(&fields, piped);
  expect_text("RunAddressPipeline", piped, u"1600 Main Street, Springfield, IL");
  expect_int("RunAddressPipeline slice start", slice.start, 11);
  expect_int("RunAddressPipeline slice length", slice.length, 16);

  /* The UTF-8 entry: the same address, with the country as exports write it. */
  const char* u8street = "Suite 100, 1600 Main Street";
  /* The blank and lower case in " us" exercise the country clean-up, and the zip shows that null
     data is accepted with size 0. */
  AddressUtf8Fields u8 = {{u8street, strlen(u8street)}, {"Springfield", 11}, {"IL", 2},
                          {NULL, 0}, {" us", 3}};
  char u8line[kAddressUtf8LineBytes];
  char u8name[kAddressUtf8CountryNameBytes];
  AddressUtf8Result result = {0};
  result.line = u8line;
  result.line_size = sizeof u8line;
  result.country_name = u8name;
  result.country_name_size = sizeof u8name;
  AddressUtf8Options german = {4, -1, -1, false};
  expect_int("NormalizeAddressUtf8", NormalizeAddressUtf8(&u8, &german, &result), kAddressUtf8Ok);
  expect_int("NormalizeAddressUtf8 line", strcmp(u8line, "1600 Main Street, Springfield, IL"), 0);
  expect_int("NormalizeAddressUtf8 line length", (int)result.line_length, 33);
  expect_int("NormalizeAddressUtf8 name", strcmp(u8name, "Vereinigte Staaten"), 0);
  expect_int("NormalizeAddressUtf8 slice start", result.slice_start, 11);
  expect_int("NormalizeAddressUtf8 slice length", result.slice_length, 16);
  expect_int("NormalizeAddressUtf8 format", result.format_id, 2);
  expect_int("NormalizeAddressUtf8 unknown country", result.unknown_country, 0);
  u8.city.data = "\xff";
  /* The size must shrink with the data, or the old 11 would read beyond the one-byte text. */
  u8.city.size = 1;
  expect_int("NormalizeAddressUtf8 invalid", NormalizeAddressUtf8(&u8, NULL, &result),
             kAddressUtf8InvalidText);
  /* Fields count from 0 for the street, so the city is 1. */
  expect_int("NormalizeAddressUtf8 bad field", result.bad_field, 1);

  /* The count is reduced to 0 or 1 because an exit status may keep only its low 8 bits, where 256
     would read as success. */
  return failures == 0 ? 0 : 1;
}
