// One address through the whole engine (C++), as the batch and C entries report
// it: the composed line with the slice it holds, the country's name in the
// card's language and the address format.  The street's scripts are scanned
// once, for the dispatcher and the country decision both.
#pragma once

#include "address/core.h"

namespace addr {

struct DecisionOptions {
  int language = -1;          // the card's language number, -1 for none
  int default_language = -1;  // country names when no rule applies (-1: English)
  int second_language = -1;   // a second recognised language for the format decision
  bool english = false;       // the card is written in English (format decision)
};

struct Decisions {
  StreetSlice slice;  // the part of the street the line holds
  int format_id;
  bool known_country;  // the country code is one of the table's (else the whole street is kept)
};

// `fields.country` in the engine's form (see CanonicalCountryCode).  Writes
// the line (kComposedLineUnits units) and the country name (kCountryNameUnits
// units, cleared here, empty without a country code).
Decisions DecideAddress(const AddressFields& fields, const DecisionOptions& options,
                        char16_t* line, char16_t* country_name);

}  // namespace addr
