// Temporary: the East-Asian extractors keep the whole street until they land.
#include "address/east_asia.h"

extern "C" void KR_Street(const char16_t*, int&, int&) {}
extern "C" void JP_Street(const char16_t*, int&, int&) {}
extern "C" void TW_CN_Street(const char16_t*, int&, int&, int) {}
