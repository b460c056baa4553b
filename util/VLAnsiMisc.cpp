#include "util/VLAnsiMisc.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <new>
#include <string>
#include <string_view>
#include <vector>

namespace {

const char kBlanks[] = " \t\r\n";

VLCStringA Trimmed(const char* text) {
  VLCStringA s(text);
  s.TrimLeft(kBlanks);
  s.TrimRight(kBlanks);
  return s;
}

// Splits at one separator, skipping empty pieces.  It keeps its place in
// local state, so it neither disturbs nor is disturbed by any other split
// running in the process.
std::vector<std::string> SplitSkippingEmpty(std::string_view text, char separator) {
  std::vector<std::string> pieces;
  std::size_t from = 0;
  while (from <= text.size()) {
    std::size_t at = text.find(separator, from);
    if (at == std::string_view::npos) at = text.size();
    if (at > from) pieces.emplace_back(text.substr(from, at - from));
    from = at + 1;
  }
  return pieces;
}

}  // namespace

// ---- text and numbers ---------------------------------------------------------

// A length of 0 or below gives "" (nothing of the query is looked at).
VLCStringA VLAnsiMisc::GetQueryString(const char* query, int queryLength, const char* key) {
  if (!query || queryLength <= 0) return VLCStringA("");
  const std::size_t limit = std::min(queryLength, 2048);
  const std::string_view window(query, strnlen(query, limit));
  for (const std::string& rawPiece : SplitSkippingEmpty(window, '&')) {
    const VLCStringA piece = Trimmed(rawPiece.c_str());
    const int equals = piece.Find("=", 0);
    if (equals <= 0) continue;
    const VLCStringA name = Trimmed(piece.Left(equals).GetBuffer());
    if (name.CompareNoCase(key) == 0) return piece.Right(piece.GetLength() - equals - 1);
  }
  return VLCStringA("");
}

VLCStringA VLAnsiMisc::SortDQString(const VLCStringA& text) {
  std::deque<int> values;
  for (const std::string& rawPiece : SplitSkippingEmpty(text.GetBuffer(), ',')) {
    const VLCStringA piece = Trimmed(rawPiece.c_str());
    if (piece.GetLength() > 0) values.push_back(std::atoi(piece.GetBuffer()));
  }
  SortDQ(values);
  std::string joined;
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (i > 0) joined += ',';
    joined += std::to_string(values[i]);
  }
  return VLCStringA(joined.c_str());
}

// Ascending, each value once: the same list as repeatedly taking the
// smallest value and dropping its copies.
void VLAnsiMisc::SortDQ(std::deque<int>& queue) {
  std::sort(queue.begin(), queue.end());
  queue.erase(std::unique(queue.begin(), queue.end()), queue.end());
}

uint32_t VLAnsiMisc::VLCStringA2Value(const VLCStringA& text, int base) {
  return static_cast<uint32_t>(std::strtoul(text.GetBuffer(), nullptr, base));
}

uint32_t VLAnsiMisc::GetTotalV(const VLCStringA& text) {
  uint32_t total = 0;
  for (const char* p = text.GetBuffer(); *p; ++p) total += static_cast<uint32_t>(static_cast<signed char>(*p));
  return total;
}

unsigned long VLAnsiMisc::AngleTransform(unsigned long angle) {
  return (angle == 90 || angle == 180 || angle == 270) ? angle * 100 : 0;
}

int VLAnsiMisc::AngleTransform(int angle) { return (angle == 90 || angle == 180 || angle == 270) ? angle : 0; }

VLCStringA VLAnsiMisc::ConvertWChars2Hex_UTF8(const VLCStringA& text) {
  VLCStringA s = Trimmed(text.GetBuffer());
  if (s.GetLength() == 0) return VLCStringA("''");
  s.Replace("'", "''");
  return "'" + s + "'";
}

// Removing "..", "\" and "/" once can join pieces into a new ".." ("./."
// gives ".."), so the removal repeats until none of them is left and the
// result is always a plain name.
VLCStringA VLAnsiMisc::GetSaveURLFileName(const VLCStringA& name) {
  VLCStringA s(name);
  for (;;) {
    int removed = s.Replace("..", "");
    removed += s.Replace("\\", "");
    removed += s.Replace("/", "");
    if (removed == 0) return s;
  }
}

char* VLAnsiMisc::GetCStrBufferA(const VLCStringA& text) {
  const std::size_t length = static_cast<std::size_t>(text.GetLength());
  char* copy = new (std::nothrow) char[length + 2];
  if (!copy) return nullptr;
  std::memcpy(copy, text.GetBuffer(), length);
  copy[length] = copy[length + 1] = '\0';
  return copy;
}

void VLAnsiMisc::FreeGetCStrBufferA(char* buffer) { delete[] buffer; }

VLCStringA VLAnsiMisc::GenerateUuID() {
  unsigned bytes[8];
  for (int i = 0; i < 4; ++i) bytes[i] = static_cast<unsigned>(std::rand() % 255);
  const unsigned long long t =
      static_cast<unsigned long long>(std::time(nullptr)) + static_cast<unsigned long long>(std::clock());
  bytes[4] = (t >> 8) & 0xFF;
  bytes[5] = t & 0xFF;
  unsigned sum = 0;
  for (int i = 0; i < 6; ++i) sum += bytes[i];
  bytes[6] = (sum >> 8) % 255;
  bytes[7] = sum % 255;
  char text[17];
  for (int i = 0; i < 8; ++i) std::snprintf(text + 2 * i, 3, "%02x", bytes[i]);
  return VLCStringA(text);
}

// ---- byte buffers and files ---------------------------------------------------

int VLAnsiMisc::FindInMemoryBinary(const void* data, int dataLength, const void* pattern, int patternLength) {
  if (!data || !pattern || patternLength <= 0 || dataLength < patternLength) return -1;
  const auto* d = static_cast<const unsigned char*>(data);
  for (int i = 0; i + patternLength <= dataLength; ++i)
    if (std::memcmp(d + i, pattern, patternLength) == 0) return i;
  return -1;
}

int VLAnsiMisc::FindReverseInMemoryBinary(const void* data, int dataLength, const void* pattern,
                                          int patternLength) {
  if (!data || !pattern || patternLength <= 0 || dataLength < patternLength) return -1;
  const auto* d = static_cast<const unsigned char*>(data);
  for (int i = dataLength - patternLength; i >= 0; --i)
    if (std::memcmp(d + i, pattern, patternLength) == 0) return i;
  return -1;
}

// A position outside the data reads nothing and moves to the data's end.
int VLAnsiMisc::GetOneAnsiLine(const char* data, int dataLength, int& position, char* destination,
                               int destinationSize) {
  if (!data || dataLength < 0 || position < 0 || position >= dataLength) {
    position = dataLength < 0 ? 0 : dataLength;
    return 0;
  }
  const int room = destination ? std::max(destinationSize, 0) : 0;
  int copied = 0;
  int p = position;
  for (; p < dataLength; ++p) {
    const char c = data[p];
    if (c == '\r' || c == '\n') {
      ++p;
      if (p < dataLength && data[p] == '\n') ++p;
      position = p;
      return copied;
    }
    if (copied < room) destination[copied++] = c;
  }
  position = dataLength;
  return copied;
}

int VLAnsiMisc::CreateEmptyFile(const char* path, long long size) {
  if (!path || size < 0) return 0;
  std::FILE* file = std::fopen(path, "wb");
  if (!file) return 0;
  const int written = internal_WriteEmptyDatas(file, size);
  const bool closed = std::fclose(file) == 0;  // a failed flush is a short write too
  return written && closed ? 1 : 0;
}

int VLAnsiMisc::internal_WriteEmptyDatas(std::FILE* file, long long size) {
  static const char kZeros[32768] = {};
  if (!file || size < 0) return 0;
  for (long long chunk = 0; chunk < size / 32768; ++chunk)
    if (std::fwrite(kZeros, 1, sizeof kZeros, file) != sizeof kZeros) return 0;
  const std::size_t rest = static_cast<std::size_t>(size % 32768);
  if (rest > 0 && std::fwrite(kZeros, 1, rest, file) != rest) return 0;
  return 1;
}

// Only regular files are loaded: a directory or a device opens but has no
// size that can be read whole.
unsigned char* VLAnsiMisc::LoadFile2Buffer(const VLCStringA& path, long long& size) {
  size = 0;
  std::FILE* file = std::fopen(path.GetBuffer(), "rb");
  if (!file) return nullptr;
  unsigned char* data = nullptr;
  struct stat info;
  if (fstat(fileno(file), &info) == 0 && S_ISREG(info.st_mode) && std::fseek(file, 0, SEEK_END) == 0) {
    const long length = std::ftell(file);
    if (length > 0 && std::fseek(file, 0, SEEK_SET) == 0) {
      data = new (std::nothrow) unsigned char[static_cast<std::size_t>(length) + 1];
      if (data && std::fread(data, 1, static_cast<std::size_t>(length), file) != static_cast<std::size_t>(length)) {
        delete[] data;
        data = nullptr;
      }
      if (data) size = length;
    }
  }
  std::fclose(file);
  return data;
}

void VLAnsiMisc::FreeLoadFile2Buffer(unsigned char* buffer) { delete[] buffer; }

VLCStringA VLAnsiMisc::CheckFormat(const void* bytes, int length) {
  if (!bytes || length <= 10) return VLCStringA("unknow");
  const auto* b = static_cast<const unsigned char*>(bytes);
  if ((b[0] == 'I' && b[1] == 'I') || (b[0] == 'M' && b[1] == 'M')) return VLCStringA("tiff");
  if (b[0] == 0xFF && b[1] == 0xD8 && b[2] == 0xFF) return VLCStringA("jpg");
  return VLCStringA("unknow");
}

// ---- Unicode and JSON ---------------------------------------------------------
//
// These stay written here rather than over the address engine's text layer
// (address/text/utf_codec.h): they give other bytes than it does, and host
// code relies on them as they are.  Each UTF-16 unit is encoded on its own
// (a surrogate pair becomes two three-byte sequences), UnicodeToUTF8 writes
// the five- and six-byte forms up to 0x7FFFFFFF, and the JSON escapes are the
// old set ("/" escaped, \b and \f, other control characters as they are),
// where the text layer pairs surrogates, stops at U+10FFFF and writes \u00XX.
// The library is also installed on its own for C++ hosts, without the
// engine's libraries.

// The escaped text is measured first and built in an array of exactly its
// size, so texts of any length are escaped whole.
char16_t* VLAnsiMisc::Convert2JSON_CompU(const char16_t* text) {
  auto escapeOf = [](char16_t u) -> char16_t {
    switch (u) {
      case u'"': return u'"';
      case u'\\': return u'\\';
      case u'/': return u'/';
      case 0x08: return u'b';
      case 0x0C: return u'f';
      case 0x0A: return u'n';
      case 0x0D: return u'r';
      case 0x09: return u't';
      default: return 0;
    }
  };
  std::size_t length = 0;
  for (const char16_t* p = text; p && *p; ++p) length += escapeOf(*p) ? 2 : 1;
  char16_t* out = new (std::nothrow) char16_t[length + 2];
  if (!out) return nullptr;
  std::size_t n = 0;
  for (const char16_t* p = text; p && *p; ++p) {
    if (const char16_t e = escapeOf(*p)) {
      out[n++] = u'\\';
      out[n++] = e;
    } else {
      out[n++] = *p;
    }
  }
  out[n] = out[n + 1] = 0;
  return out;
}

VLCStringA VLAnsiMisc::Convert2JSON_UTF8(const char16_t* text) {
  char16_t* escaped = Convert2JSON_CompU(text);
  if (!escaped) return VLCStringA("");
  std::size_t units = 0;
  while (escaped[units]) ++units;
  // Each unit takes at most three bytes; one more for the NUL.
  std::vector<unsigned char> work(3 * units + 1);
  const int written = TransUnicodeToUTF8(escaped, work.data(), static_cast<int>(units));
  delete[] escaped;
  if (written < 0) return VLCStringA("");
  return VLCStringA(reinterpret_cast<const char*>(work.data()));
}

int VLAnsiMisc::UnicodeToUTF8(unsigned char* destination, uint32_t c, int destinationSize) {
  struct Form { uint32_t max; unsigned char lead; };
  static constexpr Form kForms[] = {
      {0x7F, 0x00}, {0x7FF, 0xC0}, {0xFFFF, 0xE0}, {0x1FFFFF, 0xF0}, {0x3FFFFFF, 0xF8}, {0x7FFFFFFF, 0xFC},
  };
  int length = 0;
  while (length < 6 && c > kForms[length].max) ++length;
  if (length == 6) return 0;
  ++length;
  if (!destination || destinationSize < length) return 0;
  for (int i = length - 1; i > 0; --i) {
    destination[i] = static_cast<unsigned char>(0x80 | (c & 0x3F));
    c >>= 6;
  }
  destination[0] = static_cast<unsigned char>(kForms[length - 1].lead | c);
  return length;
}

int VLAnsiMisc::TransUnicodeToUTF8(const char16_t* units, unsigned char* destination, int unitCount) {
  if (!destination || (!units && unitCount > 0)) return -1;
  int total = 0;
  for (int i = 0; i < unitCount; ++i) {
    const int n = UnicodeToUTF8(destination + total, units[i], 3);
    if (n == 0) return -1;
    total += n;
  }
  destination[total] = 0;
  return total;
}

// ---- hex ----------------------------------------------------------------------

int VLAnsiMisc::CheckVaild(const char* text, int length) {
  if (!text || length < 0 || length % 2 != 0) return 0;
  for (int i = 0; i < length; ++i) {
    const char c = text[i];
    const bool hex = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
    if (!hex) return 0;
  }
  return 1;
}

int VLAnsiMisc::Hex2Value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'z') return c - 'a' + 10;
  if (c >= 'A' && c <= 'Z') return c - 'A' + 10;
  return static_cast<unsigned char>(c);
}

unsigned char* VLAnsiMisc::GetString2Byte(const char* hex, int length, int& byteCount) {
  byteCount = 0;
  if (!CheckVaild(hex, length)) return nullptr;
  auto* bytes = new (std::nothrow) unsigned char[2 * static_cast<std::size_t>(length) + 10]();
  if (!bytes) return nullptr;
  byteCount = length / 2;
  for (int i = 0; i < byteCount; ++i)
    bytes[i] = static_cast<unsigned char>(Hex2Value(hex[2 * i]) * 16 + Hex2Value(hex[2 * i + 1]));
  return bytes;
}
