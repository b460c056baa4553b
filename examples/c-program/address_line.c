/* A C program on the installed engine, built with pkg-config:
 *   cc -std=c11 address_line.c $(pkg-config --cflags --libs cardaddr-address)
 * Prints the street slice and the composed map line of a card's fields. */
#include <stdio.h>

#include <address/address.h>

static void print_line(const char16_t* s) {
  for (; *s != 0; ++s) {
    if (*s < 0x80) {
      putchar(*s);
    } else {
      printf("\\u%04X", (unsigned)*s);
    }
  }
  putchar('\n');
}

int main(void) {
  const char16_t* street = u"Suite 100, 1600 Main Street";
  char16_t line[kComposedLineUnits] = {0};
  int start = -1, length = -1;
  StreetProcessing(street, u"US", &start, &length);
  DumpGoogleMapAddr(street, u"Springfield", u"IL", u"62701", u"US", start, length, line);
  printf("slice %d+%d: ", start, length);
  print_line(line);

  /* Korean: Hanja in the line come out as Hangul. */
  char16_t korean[kComposedLineUnits] = {0};
  DumpGoogleMapAddr(u"\u4E2D\u533A", u"\uC11C\uC6B8", u"", u"", u"KR", -1, -1, korean);
  print_line(korean);
  return 0;
}
