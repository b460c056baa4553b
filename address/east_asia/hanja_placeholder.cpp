// Temporary: the line stays unconverted until the reading table lands.
#include "address/hanja.h"

extern "C" void HanjeToHangul(char16_t*) {}
