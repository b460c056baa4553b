// GetCtnNumLen with arbitrary bounds inside a buffer, both directions and
// every mode, and IsValidNumber on what it reports.
#include <cstdint>
#include <memory>
#include <string>

#include "address/core.h"
#include "fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Input in(data, size);
  const uint8_t mode = in.Byte() % 4;
  const std::u16string separators = in.Utf16(8);
  const int a = in.Int(0, 1 << 16);
  const int b = in.Int(0, 1 << 16);
  const std::u16string text = in.RestUtf16();
  if (text.empty()) return 0;
  // No terminator is added, so reading even one unit past the text leaves the heap block.
  auto buf = std::make_unique<char16_t[]>(text.size());
  text.copy(buf.get(), text.size());
  const int n = static_cast<int>(text.size());
  // The empty-text return above keeps n nonzero; the remainders put both bounds in 0..n-1.
  const int start = a % n;
  const int limit = b % n;
  const bool forward = mode & 1;
  if (forward ? limit < start : limit > start) return 0;

  int16_t groups[5] = {7, 7, 7, 7, 7};
  const int len = GetCtnNumLen(buf.get() + start, buf.get() + limit, mode, groups,
                               separators.empty() ? nullptr : separators.c_str());
  // Both bounds count: forward from 2 to 5 leaves room for 4 units.
  const int room = forward ? limit - start + 1 : start - limit + 1;
  if (len < 0 || len > room) __builtin_trap();
  // The result is dropped; the call only has to run on whatever groups now holds.
  IsValidNumber(groups, 1, 4, 8);
  return 0;
}
