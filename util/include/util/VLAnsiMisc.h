// VLAnsiMisc: stand-alone helpers for host programs (query strings, number
// lists, byte search, lines, files, image sniffing, JSON escaping and UTF-8,
// quoting, identifiers, hex text and the allocating payload scrambler).  The
// class holds no data.
#pragma once

#include <cstdint>
#include <cstdio>
#include <deque>

#include "util/VLCStringA.h"
#include "util/VLExport.h"

// The helpers are static and need no object. Parameters of type VLCStringA also accept a plain C
// string, through that class's implicit constructor.
class VL_API VLAnsiMisc {
 public:
  VLAnsiMisc() {}
  ~VLAnsiMisc() {}

  // ---- text and numbers
  static VLCStringA GetQueryString(const char* query, int queryLength, const char* key);
  static VLCStringA SortDQString(const VLCStringA& text);
  // Works on the caller's own deque through a non-const reference, whereas SortDQString takes its
  // text as const and returns a separate string.
  static void SortDQ(std::deque<int>& queue);
  static uint32_t VLCStringA2Value(const VLCStringA& text, int base);
  static uint32_t GetTotalV(const VLCStringA& text);
  static int VLMin(int a, int b) { return a < b ? a : b; }
  static int VLMax(int a, int b) { return a > b ? a : b; }
  // The argument type picks the overload: 90UL selects this one and 90 the int one. A long or
  // unsigned int argument converts equally well to both, so it needs a cast to compile.
  static unsigned long AngleTransform(unsigned long angle);
  static int AngleTransform(int angle);
  static VLCStringA ConvertWChars2Hex_UTF8(const VLCStringA& text);
  static VLCStringA GetSaveURLFileName(const VLCStringA& name);
  static char* GetCStrBufferA(const VLCStringA& text);
  // Takes back the pointer from GetCStrBufferA, a bare char* that no destructor releases.
  static void FreeGetCStrBufferA(char* buffer);
  static VLCStringA GenerateUuID();

  // ---- byte buffers and files
  static int FindInMemoryBinary(const void* data, int dataLength, const void* pattern, int patternLength);
  static int FindReverseInMemoryBinary(const void* data, int dataLength, const void* pattern, int patternLength);
  static int GetOneAnsiLine(const char* data, int dataLength, int& position, char* destination,
                            int destinationSize);
  static int CreateEmptyFile(const char* path, long long size);
  static int internal_WriteEmptyDatas(std::FILE* file, long long size);
  static unsigned char* LoadFile2Buffer(const VLCStringA& path, long long& size);
  static void FreeLoadFile2Buffer(unsigned char* buffer);
  static VLCStringA CheckFormat(const void* bytes, int length);

  // ---- Unicode and JSON
  static char16_t* Convert2JSON_CompU(const char16_t* text);
  static VLCStringA Convert2JSON_UTF8(const char16_t* text);
  // c is 32 bits wide, so it can hold a code point above U+FFFF, which takes two units in UTF-16
  // text.
  static int UnicodeToUTF8(unsigned char* destination, uint32_t c, int destinationSize);
  static int TransUnicodeToUTF8(const char16_t* units, unsigned char* destination, int unitCount);

  // ---- hex and scrambler
  static int CheckVaild(const char* text, int length);
  static int Hex2Value(char c);
  static unsigned char* GetString2Byte(const char* hex, int length, int& byteCount);
  // The payload's length comes back through the last argument, since binary data has no terminator
  // to measure by. Keep it, because EasyDecodeEx_Bin asks for it as payloadLength.
  static unsigned char* EasyEncodeEx_Bin(const unsigned char* data, int32_t length, const unsigned char* key,
                                         int32_t keyLength, int32_t& payloadLength);
  static unsigned char* EasyDecodeEx_Bin(const unsigned char* payload, int32_t payloadLength,
                                         const unsigned char* key, int32_t keyLength, int32_t& dataLength);
};
