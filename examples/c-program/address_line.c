/* A C program on the installed engine, built with pkg-config:
 *   cc -std=c11 address_line.c $(pkg-config --cflags --libs cardaddr-address)
 * Runs a card's UTF-8 fields through the engine and prints the street slice,
 * the composed map line, the country's name and the address format. */
#include <stdio.h>
#include <string.h>

#include <address/address.h>

/* Prints UTF-8 text with every character beyond ASCII as \uXXXX (the text
 * comes from the engine, so it is well-formed). */
static void print_text(const char* s) {
  const unsigned char* p = (const unsigned char*)s;
  while (*p != 0) {
    if (*p < 0x80) {
      putchar(*p++);
      continue;
    }
    const int extra = *p >= 0xF0 ? 3 : *p >= 0xE0 ? 2 : 1;
    unsigned long c = *p++ & (0x3F >> extra);
    for (int i = 0; i < extra; ++i) c = (c << 6) | (*p++ & 0x3F);
    printf(c > 0xFFFF ? "\\U%08lX" : "\\u%04lX", c);
  }
  putchar('\n');
}

static AddressUtf8Text text(const char* s) {
  AddressUtf8Text t = {s, strlen(s)};
  return t;
}

static int run(const char* street, const char* city, const char* state, const char* zip,
               const char* country, int show_slice) {
  AddressUtf8Fields fields = {text(street), text(city), text(state), text(zip), text(country)};
  char line[kAddressUtf8LineBytes];
  char name[kAddressUtf8CountryNameBytes];
  AddressUtf8Result result = {0};
  result.line = line;
  result.line_size = sizeof line;
  result.country_name = name;
  result.country_name_size = sizeof name;
  const int status = NormalizeAddressUtf8(&fields, NULL, &result);
  if (status != kAddressUtf8Ok) {
    fprintf(stderr, "NormalizeAddressUtf8: error %d\n", status);
    return 1;
  }
  if (show_slice) printf("slice %d+%d: ", result.slice_start, result.slice_length);
  print_text(line);
  printf("country %s, format %d\n", name, result.format_id);
  return 0;
}

int main(void) {
  int failed = run("Suite 100, 1600 Main Street", "Springfield", "IL", "62701", "US", 1);
  /* Korean: Hanja in the line come out as Hangul. */
  failed |= run("\xE4\xB8\xAD\xE5\x8C\xBA", "\xEC\x84\x9C\xEC\x9A\xB8", "", "", "KR", 0);
  return failed;
}
