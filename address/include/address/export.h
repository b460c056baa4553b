// Export marker for the engine's C interface.  The build hides every symbol by
// default; functions declared with ADDR_API are the ones a native host may
// find by name (dlsym) in the shared libraries.
#pragma once

#if defined(_WIN32)
#define ADDR_API
#else
#define ADDR_API __attribute__((visibility("default")))
#endif
