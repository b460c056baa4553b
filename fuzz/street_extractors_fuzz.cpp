// Each street extractor called directly, GetStreet for every country it
// serves, on arbitrary streets held in buffers of their exact size.
#include <cstdint>
#include <memory>
#include <string>

#include "address/country_codes.h"
#include "address/east_asia.h"
#include "address/western.h"
#include "fuzz_input.h"

namespace {
// The countries the dispatcher hands to the western driver.
using namespace addr;
constexpr int kWesternCountries[] = {kUS, kUK, kCA, kFR, kDE, kIT, kES, kPT, kNL, kAU, kSE,
                                     kCH, kRU, kAT, kFI, kNO, kDK, kMY, kID, kIN, kBE, kBR,
                                     kMX, kHU, kTR, kPL, kTW, kCN, kHK, kSG, kJP, kKR, kKP};
constexpr int kChineseCountries[] = {kCN, kHK, kTW, kSG};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Input in(data, size);
  const uint8_t which = in.Byte();
  const uint8_t country = in.Byte();
  const std::u16string text = in.RestUtf16();
  // An exact-size heap copy, so that a read past the terminator is caught.
  auto street = std::make_unique<char16_t[]>(text.size() + 1);
  text.copy(street.get(), text.size());
  street[text.size()] = 0;

  int start = -1;
  int length = -1;
  switch (which % 4) {
    case 0: KR_Street(street.get(), start, length); break;
    case 1: JP_Street(street.get(), start, length); break;
    case 2:
      TW_CN_Street(street.get(), start, length,
                   kChineseCountries[country % std::size(kChineseCountries)]);
      break;
    default:
      GetStreet(street.get(), start, length,
                kWesternCountries[country % std::size(kWesternCountries)]);
  }
  if (start >= 0 && length > 0 && static_cast<size_t>(start) + length > text.size()) {
    __builtin_trap();
  }
  return 0;
}
