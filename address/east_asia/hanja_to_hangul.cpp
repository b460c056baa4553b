// Hanja to Hangul: every ideograph of the line becomes its Korean reading.
#include "address/hanja.h"

#include "east_asia/h2h_table.h"

extern "C" void HanjeToHangul(char16_t* line) {
  if (line == nullptr) return;
  for (char16_t* unit = line; *unit != 0; ++unit) {
    const int index = addr::H2HIndex(*unit);
    if (index < 0) continue;
    // An ideograph without a reading stays as it is: writing its 0 entry would
    // end the line there and drop every field after it.
    if (addr::H2H[index] != 0) *unit = addr::H2H[index];
  }
}
