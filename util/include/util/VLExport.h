// Export marker for the utility classes.  The build hides every symbol by
// default; the classes are exported with C++ linkage from the address JNI
// library, so they are marked for default visibility.
#pragma once

#if defined(_WIN32)
#define VL_API
#else
#define VL_API __attribute__((visibility("default")))
#endif
