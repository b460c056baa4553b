// The UTF-8 entry on arbitrary bytes, options and buffer sizes.  Fields and
// output buffers are heap blocks of exactly their size, so a read or write
// past one is caught; every answer must be one the entry documents.
#include <utf8cpp/utf8.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "address/utf8_entry.h"
#include "fuzz_input.h"

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

// A buffer size: mostly one that always suffices, sometimes a small one.
size_t Size(fuzz::Input& in, size_t full) {
  const uint8_t kind = in.Byte();
  return kind % 4 == 0 ? kind / 4 : full;
}

bool IsText(const char* s, size_t length, size_t size) {
  return length < size && s[length] == 0 && std::strlen(s) == length &&
         utf8::is_valid(s, s + length);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Input in(data, size);
  const size_t line_size = Size(in, kAddressUtf8LineBytes);
  const size_t name_size = Size(in, kAddressUtf8CountryNameBytes);
  AddressUtf8Options options;
  options.language = in.Int(-2, 64);
  options.default_language = in.Int(-2, 64);
  options.second_language = in.Int(-2, 64);
  options.english = (in.Byte() & 1) != 0;

  // The country often a known code as exports write it.
  std::string texts[5];
  for (int i = 0; i < 4; ++i) texts[i] = in.Bytes(255);
  const char* codes[] = {"US", "kr", " JP ", "GB", "DE", "xx", "USA", ""};
  const uint8_t pick = in.Byte();
  texts[4] = pick < 128 ? codes[pick % 8] : in.Bytes(8);
  if (!in.empty()) texts[0] += in.RestBytes();  // long streets too

  std::unique_ptr<char[]> copies[5];
  AddressUtf8Text fields[5];
  for (int i = 0; i < 5; ++i) {
    copies[i] = std::make_unique<char[]>(texts[i].size());
    std::memcpy(copies[i].get(), texts[i].data(), texts[i].size());
    fields[i] = {texts[i].empty() ? nullptr : copies[i].get(), texts[i].size()};
  }
  const AddressUtf8Fields all = {fields[0], fields[1], fields[2], fields[3], fields[4]};

  auto line = std::make_unique<char[]>(line_size);
  auto name = std::make_unique<char[]>(name_size);
  AddressUtf8Result r = {};
  r.line = line_size > 0 ? line.get() : nullptr;
  r.line_size = line_size;
  r.country_name = name_size > 0 ? name.get() : nullptr;
  r.country_name_size = name_size;
  const int status = NormalizeAddressUtf8(&all, &options, &r);

  if (line_size == 0 || name_size == 0) {
    Check(status == kAddressUtf8BadArgument);
    return 0;
  }
  if (status == kAddressUtf8Ok) {
    Check(IsText(line.get(), r.line_length, line_size));
    Check(IsText(name.get(), r.country_name_length, name_size));
    Check(r.slice_start >= 0 && r.slice_length >= 0 && r.slice_length <= 1023);
    Check(r.format_id >= 1 && r.format_id <= 10);
    Check(r.bad_field == -1);
    return 0;
  }
  Check(status == kAddressUtf8InvalidText || status == kAddressUtf8FieldsTooLong ||
        status == kAddressUtf8BufferTooSmall);
  Check(line[0] == 0 && name[0] == 0 && r.line_length == 0 && r.country_name_length == 0);
  Check(status == kAddressUtf8InvalidText ? r.bad_field >= 0 && r.bad_field < 5
                                          : r.bad_field == -1);
  // Buffers that always suffice are never too small.
  if (line_size == kAddressUtf8LineBytes && name_size == kAddressUtf8CountryNameBytes) {
    Check(status != kAddressUtf8BufferTooSmall);
  }
  return 0;
}
