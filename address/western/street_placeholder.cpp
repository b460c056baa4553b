// Temporary: western streets are kept whole until the driver lands.
#include "address/western.h"

extern "C" void GetStreet(const char16_t*, int&, int&, int) {}
