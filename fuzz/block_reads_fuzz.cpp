// The block reads of BoundedLength and the script scan against their
// unit-by-unit forms, on the same units, placed at the end or the start of a
// page that has an unreadable page on either side.  The block forms read
// whole aligned blocks, past a string's terminator and before its start;
// this target is built without the address sanitizer (which would turn the
// block forms off), so the guard pages are what catches a read that leaves
// the page, and the comparison what catches a unit past the end that counts.
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "core/bounded_length.h"
#include "core/script_scan.h"
#include "core/unit_blocks.h"

#if !defined(ADDR_READS_BLOCKS)
#error "build this target without the address sanitizer: the block reads are what it tests"
#endif

namespace {

// guard page | text page | guard page
struct Pages {
  std::size_t size;
  unsigned char* text;

  Pages() : size(static_cast<std::size_t>(sysconf(_SC_PAGESIZE))) {
    void* p = mmap(nullptr, 3 * size, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED) std::abort();
    text = static_cast<unsigned char*>(p) + size;
    if (mprotect(text, size, PROT_READ | PROT_WRITE) != 0) std::abort();
  }
};

void Check(bool ok) {
  if (!ok) std::abort();
}

bool Same(const addr::ScriptFlags& a, const addr::ScriptFlags& b) {
  return a.chinese == b.chinese && a.kana == b.kana && a.hangul == b.hangul &&
         a.latin_extended == b.latin_extended && a.cyrillic == b.cyrillic &&
         a.greek == b.greek && a.only_ascii == b.only_ascii;
}

}  // namespace

// Input: one byte of options, then the units (two bytes each, low byte
// first).  Options: bit 0 the string starts at the page's start instead of
// ending at its end, bit 1 no terminator is added after the units (only
// bounded lengths are measured), bits 2-7 the room between the text and the
// page's edge, in units, which sets where the text falls in its blocks.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const Pages pages;
  if (size < 1) return 0;
  const uint8_t options = data[0];
  const bool at_start = (options & 1) != 0;
  const bool terminated = (options & 2) == 0;
  const std::size_t room = options >> 2;
  const std::size_t units = (size - 1) / 2;
  const std::size_t bytes = (units + (terminated ? 1 : 0)) * 2;
  if (bytes + room * 2 > pages.size) return 0;

  std::memset(pages.text, 0xA5, pages.size);  // what lies around the text is not zero
  unsigned char* at =
      at_start ? pages.text + room * 2 : pages.text + pages.size - bytes - room * 2;
  std::memcpy(at, data + 1, units * 2);
  if (terminated) std::memset(at + units * 2, 0, 2);
  const char16_t* s = reinterpret_cast<const char16_t*>(at);

  // Bounds up to the units there are, and, with a terminator, far past them.
  const std::size_t bounds[] = {0, 1, 7, 8, 9, units / 2, units, units + 1, SIZE_MAX / 2};
  for (std::size_t max : bounds) {
    if (!terminated && max > units) continue;
    Check(addr::BoundedLength(s, max) == addr::BoundedLengthOneByOne(s, max));
  }
  if (terminated) Check(Same(addr::ScanScripts(s), addr::ScanScriptsOneByOne(s)));
  return 0;
}
