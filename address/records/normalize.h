// One address through the engine, as the batch front-end reports it: the
// composed line, the street slice that went into it, the country name decided
// for the card's language and the address format id.
#pragma once

#include <string>

namespace addrnorm {

struct Address {
  std::u16string street, city, state, zip, country;
};

struct Options {
  int language = -1;          // the card's language number, -1 for none
  int default_language = -1;  // country names when no rule applies (-1: English)
  int second_language = -1;   // a second recognised language for the format decision
  bool english = false;       // treat the card as written in English (format decision)
};

struct Result {
  std::u16string line;
  int slice_start = 0;  // the part of the street that opens the line, in UTF-16 units
  int slice_length = 0;
  std::u16string country_name;
  int format_id = 0;
  // The country code as the engine saw it, and whether the engine knows it
  // (an unknown code keeps the whole street).
  std::u16string country;
  bool unknown_country = false;
  // The composed line was longer than the engine's 1023 units and is cut
  // there; a pair cut in two leaves U+FFFD for its first half.
  bool cut = false;
};

// The country code as exports write it, in the engine's form: blanks around
// it removed, letters upper-cased, ISO "GB" as the engine's "UK".
std::u16string CanonicalCountryCode(std::u16string_view code);
void CanonicalCountryCode(std::u16string_view code, std::u16string& out);

Result Normalize(const Address& address, const Options& options);

// The same into `out`, whose strings keep their capacity: a worker that
// reuses one Result allocates nothing per address.
void Normalize(const Address& address, const Options& options, Result& out);

}  // namespace addrnorm
