// Export marker for the scrambler's C interface.  The build hides every symbol
// by default; functions declared with SCRAMBLER_API keep default visibility so
// that a shared library linking scrambler_core offers them under their plain
// names (dlsym).
#pragma once

#if defined(_WIN32)
#define SCRAMBLER_API
#else
#define SCRAMBLER_API __attribute__((visibility("default")))
#endif
