// Reading UTF-16 strings eight units (16 bytes) a step.  A string's end is
// only known once its terminator is seen, so a block may reach past it; that
// is safe as long as the block lies in one page, which holds for all blocks
// but those within 16 bytes of a page's end (those go unit by unit).  Code
// that reads so must carry __attribute__((no_sanitize_address)): the address
// sanitizer would report the bytes read past the end, though never used.
#pragma once

#include <cstdint>

namespace addr {

// The smallest page of the machines the engine runs on.
inline constexpr std::uintptr_t kPageBytes = 4096;

// Whether the 16 bytes at `p` lie in one page.
inline bool BlockInOnePage(const void* p) {
  return (reinterpret_cast<std::uintptr_t>(p) & (kPageBytes - 1)) <= kPageBytes - 16;
}

}  // namespace addr
