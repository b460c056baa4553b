// Uses the installed libraries the way a host program would: composes a map
// line with the engine, scrambles and unscrambles a payload, and formats a
// UTF-16 report line.  Prints each result and exits 1 when one is wrong.
#include <cstdio>
#include <cstring>
#include <string>

#include "address/core.h"
#include "scrambler/easy_encoder.h"
#include "util/VLWString.h"

namespace {

std::string Narrow(const char16_t* s) {
  std::string out;
  for (; *s != 0; ++s) out += *s < 0x80 ? static_cast<char>(*s) : '?';
  return out;
}

bool Check(const char* what, const std::string& got, const std::string& want) {
  std::printf("%s: %s\n", what, got.c_str());
  if (got == want) return true;
  std::fprintf(stderr, "%s: expected %s\n", what, want.c_str());
  return false;
}

}  // namespace

int main() {
  bool ok = true;

  const char16_t* street = u"Suite 100, 1600 Main Street";
  char16_t line[kComposedLineUnits] = {};
  int start = -1, length = -1;
  StreetProcessing(street, u"US", start, length);
  DumpGoogleMapAddr(street, u"Springfield", u"IL", u"", u"US", start, length, line);
  ok &= Check("line", Narrow(line), "1600 Main Street, Springfield, IL");

  const unsigned char data[] = "card 0042";
  const auto* key = reinterpret_cast<const unsigned char*>(getEncodeKeyContent());
  const int32_t key_length = static_cast<int32_t>(std::strlen(getEncodeKeyContent()));
  unsigned char payload[sizeof data + 2] = {};
  unsigned char back[sizeof data + 2] = {};
  const int32_t n = EasyEncodeEx_Bin(data, sizeof data - 1, key, key_length, payload);
  const int32_t m = EasyDecodeEx_Bin(payload, n, key, key_length, back);
  ok &= Check("scrambler", std::to_string(n) + " bytes, back: " +
                               std::string(reinterpret_cast<const char*>(back), m > 0 ? m : 0),
              std::to_string(sizeof data + 1) + " bytes, back: card 0042");

  char16_t report[64] = {};
  VLWString::swprintf(report, u"%s has %d units, slice %d+%d", u"line", wcslena(line), start,
                      length);
  ok &= Check("formatter", Narrow(report), "line has 33 units, slice 11+16");
  return ok ? 0 : 1;
}
