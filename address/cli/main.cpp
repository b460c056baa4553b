// addrtool: five UTF-16 fields as hexadecimal arguments in, the composed
// address line as hexadecimal out.
#include <clocale>
#include <cstdio>
#include <cstdlib>

#include "address/core.h"
#include "text_conversions.h"

namespace {
constexpr int kFieldCount = 5;  // street, city, state, zip, country
}

int main(int argc, char** argv) {
  // The line is printed as hexadecimal, so a missing locale changes nothing.
  std::setlocale(LC_ALL, "en_US.UTF8");

  char16_t* fields[kFieldCount] = {};
  for (int i = 1; i < argc; ++i) {
    std::fputs(argv[i], stdout);
    std::fputs("\r\n", stdout);
    char16_t* decoded = hextowchar(argv[i]);
    // Arguments after the fifth are echoed and decoded, then dropped.
    if (i <= kFieldCount) {
      fields[i - 1] = decoded;
    } else {
      std::free(decoded);
    }
  }

  get_GoogleMapAddress(fields[0], fields[1], fields[2], fields[3], fields[4]);

  for (char16_t* field : fields) std::free(field);
  return 1;
}
