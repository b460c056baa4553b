// VLAnsiMisc's text, buffer, JSON, UTF-8 and hex helpers on arbitrary bytes.
// Inputs and outputs are heap blocks of exactly the given lengths (a query or
// a line buffer without terminator included), so no helper may read or write
// past what it was told.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "fuzz_input.h"
#include "util/VLAnsiMisc.h"

namespace {

// Heap copy of exactly the given bytes, with no terminator added, so a helper that looks for a NUL
// past its length reads outside the block. Empty input still gets one zeroed byte, which keeps the
// pointer usable for a length of 0.
std::unique_ptr<char[]> Exact(const std::string& bytes) {
  auto block = std::make_unique<char[]>(std::max<size_t>(bytes.size(), 1));
  std::memcpy(block.get(), bytes.data(), bytes.size());
  return block;
}

// Both searches are compared with std::string, which works by length and so also handles NUL bytes
// inside the data. For data "abab" and pattern "ab" the forward search must give 0 and the reverse
// one 2.
void CheckSearches(const std::string& data, const std::string& pattern) {
  auto d = Exact(data);
  auto p = Exact(pattern);
  const int n = static_cast<int>(data.size()), m = static_cast<int>(pattern.size());
  const int first = VLAnsiMisc::FindInMemoryBinary(d.get(), n, p.get(), m);
  const int last = VLAnsiMisc::FindReverseInMemoryBinary(d.get(), n, p.get(), m);
  const size_t f = data.find(pattern), l = data.rfind(pattern);
  // The empty pattern is settled first because std::string disagrees with the helpers here: find
  // gives 0 and rfind gives the data size, while both helpers must return -1.
  if (m == 0) {
    if (first != -1 || last != -1) __builtin_trap();
    return;
  }
  if (first != (f == std::string::npos ? -1 : static_cast<int>(f))) __builtin_trap();
  if (last != (l == std::string::npos ? -1 : static_cast<int>(l))) __builtin_trap();
}

// Walks the data line by line and keeps two positions in step: the one the helper advances and the
// one the model computes. With "ab\r\ncd" and room 1 the calls keep "a" and then "c", while the
// position goes 0, 4, 6: what does not fit is dropped, not left for the next call.
void CheckLines(const std::string& data, int room) {
  auto d = Exact(data);
  auto line = std::make_unique<char[]>(std::max(room, 1));
  const int n = static_cast<int>(data.size());
  int position = 0;
  size_t expected_at = 0;
  // A call must move the position forward by at least one byte, so n bytes need at most n calls
  // and the count cannot cut a correct run short.
  for (int calls = 0; position < n && calls <= n; ++calls) {
    const int before = position;
    const int copied = VLAnsiMisc::GetOneAnsiLine(d.get(), n, position, line.get(), room);
    if (position <= before || position > n) __builtin_trap();
    // The model: up to the next CR or LF, which is consumed with one LF
    // right after it (so LF LF is one line end), at most `room` bytes kept.
    size_t end = data.find_first_of("\r\n", expected_at);
    if (end == std::string::npos) end = data.size();
    const std::string whole = data.substr(expected_at, end - expected_at);
    const std::string kept = whole.substr(0, std::min<size_t>(whole.size(), room));
    if (copied != static_cast<int>(kept.size()) || std::memcmp(line.get(), kept.data(), kept.size()) != 0) {
      __builtin_trap();
    }
    expected_at = end;
    // At the end of the data there is no line end to consume. Otherwise one CR or LF goes, plus
    // one LF after it, so "a\r\n\nb" gives "a", then an empty line, then "b", and "\r\r" counts as
    // two line ends.
    if (end < data.size()) {
      ++expected_at;
      if (expected_at < data.size() && data[expected_at] == '\n') ++expected_at;
    }
    if (position != static_cast<int>(expected_at)) __builtin_trap();
  }
  // A start beyond the data must copy nothing and pull the position back to n, so that a caller
  // looping on position < n stops.
  int outside = n + 3;
  if (VLAnsiMisc::GetOneAnsiLine(d.get(), n, outside, line.get(), room) != 0 || outside != n) __builtin_trap();
}

// The text must hold no NUL unit: the helpers receive it as a terminated string, and the
// comparison at the end is with its full length.
void CheckJson(const std::u16string& text) {
  char16_t* escaped = VLAnsiMisc::Convert2JSON_CompU(text.c_str());
  if (escaped == nullptr) __builtin_trap();
  // Undoing the escapes gives the text back.
  std::u16string back;
  for (const char16_t* p = escaped; *p; ++p) {
    if (*p != u'\\') {
      back += *p;
      continue;
    }
    // A lone backslash at the end puts p on the terminator, which falls into the default case and
    // traps before the loop could step past the string.
    ++p;
    switch (*p) {
      case u'b': back += u'\b'; break;
      case u'f': back += u'\f'; break;
      case u'n': back += u'\n'; break;
      case u'r': back += u'\r'; break;
      case u't': back += u'\t'; break;
      case u'"': case u'\\': case u'/': back += *p; break;
      default: __builtin_trap();
    }
  }
  if (back != text) __builtin_trap();
  // The escaped text comes from new[] and belongs to the caller.
  delete[] escaped;
  // The UTF-8 form is only checked for size, at most six bytes for each unit of input, so 10 units
  // may give no more than 60 bytes.
  const VLCStringA utf8 = VLAnsiMisc::Convert2JSON_UTF8(text.c_str());
  if (utf8.GetLength() > static_cast<int>(6 * text.size())) __builtin_trap();
}

void CheckUtf8(const std::u16string& units, uint32_t code) {
  // A destination of exactly the size the code point needs, and one less.
  const int need = code < 0x80 ? 1 : code < 0x800 ? 2 : code < 0x10000 ? 3 : code < 0x200000 ? 4
                 : code < 0x4000000 ? 5 : code < 0x80000000u ? 6 : 0;
  auto exact = std::make_unique<unsigned char[]>(std::max(need, 1));
  if (VLAnsiMisc::UnicodeToUTF8(exact.get(), code, need) != need) __builtin_trap();
  // With one byte too few the helper must report 0 and not a partial length. A need of 1 is left
  // out, as that would mean a room of 0.
  if (need > 1 && VLAnsiMisc::UnicodeToUTF8(exact.get(), code, need - 1) != 0) __builtin_trap();

  // Each unit alone: at most three bytes each and the terminator.
  auto out = std::make_unique<unsigned char[]>(3 * units.size() + 1);
  const int n = VLAnsiMisc::TransUnicodeToUTF8(units.data(), out.get(), static_cast<int>(units.size()));
  // Each unit gives at least one byte, and a surrogate counts as a unit of its own with up to
  // three, so two units give 2 to 6 bytes. The terminator is not part of n.
  if (n < static_cast<int>(units.size()) || n > static_cast<int>(3 * units.size())) __builtin_trap();
  if (out[n] != 0) __builtin_trap();
}

// Decoding and the validity check must agree: a block is returned exactly when CheckVaild gives 1.
// For "1aFf" the result is two bytes, 0x1a and 0xff.
void CheckHex(const std::string& hex) {
  auto h = Exact(hex);
  const int n = static_cast<int>(hex.size());
  // A value no correct call leaves behind, which shows that the count is written on success and on
  // failure alike.
  int count = -5;
  unsigned char* bytes = VLAnsiMisc::GetString2Byte(h.get(), n, count);
  const bool valid = VLAnsiMisc::CheckVaild(h.get(), n) == 1;
  if (valid != (bytes != nullptr)) __builtin_trap();
  if (!valid) {
    if (count != 0) __builtin_trap();
    return;
  }
  if (count != n / 2) __builtin_trap();
  for (int i = 0; i < count; ++i) {
    // stoul throws on a pair that does not start like a number, so this line relies on the
    // validity check having passed.
    if (bytes[i] != std::stoul(hex.substr(2 * i, 2), nullptr, 16)) __builtin_trap();
  }
  delete[] bytes;
}

}  // namespace

// The pieces are read in a fixed order and the rest comes last, because it takes whatever input is
// left. Changing the order changes what a saved input means.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Input in(data, size);
  const std::string key = in.Bytes(16).c_str();
  const std::string pattern = in.Bytes(8);
  const int room = in.Int(0, 40);
  // The full signed range cast to unsigned reaches all 32-bit codes, including those above
  // 0x7FFFFFFF that have no encoding.
  const uint32_t code = static_cast<uint32_t>(in.Int(INT32_MIN, INT32_MAX));
  const std::u16string units = in.Utf16(64);
  const std::string rest = in.RestBytes();

  // Query strings: the query is not terminated within its length.
  {
    auto q = Exact(rest);
    const VLCStringA value = VLAnsiMisc::GetQueryString(q.get(), static_cast<int>(rest.size()), key.c_str());
    if (value.GetLength() > static_cast<int>(rest.size())) __builtin_trap();
  }
  // The helpers below take terminated strings, so they see the data only up to its first NUL.
  const std::string text = rest.c_str();
  {
    const VLCStringA name = VLAnsiMisc::GetSaveURLFileName(text.c_str());
    const std::string plain = name.GetBuffer();
    // A saved file name must not be able to leave its directory, hence no ".." and no separator of
    // either kind.
    if (plain.find("..") != std::string::npos || plain.find_first_of("/\\") != std::string::npos) __builtin_trap();
    const VLCStringA quoted = VLAnsiMisc::ConvertWChars2Hex_UTF8(text.c_str());
    // Even empty text must give at least two characters, the first being a quote.
    if (quoted.GetLength() < 2 || quoted.GetAt(0) != '\'') __builtin_trap();
    const VLCStringA sorted = VLAnsiMisc::SortDQString(text.c_str());
    (void)VLAnsiMisc::VLCStringA2Value(text.c_str(), room <= 1 ? 0 : std::min(room, 36));
    (void)VLAnsiMisc::GetTotalV(text.c_str());
    char* copy = VLAnsiMisc::GetCStrBufferA(text.c_str());
    if (copy == nullptr || std::strcmp(copy, text.c_str()) != 0) __builtin_trap();
    // The copy goes back through the function paired with the one that made it, not through a
    // plain delete.
    VLAnsiMisc::FreeGetCStrBufferA(copy);
  }
  CheckSearches(rest, pattern);
  CheckLines(rest, room);
  {
    auto b = Exact(rest);
    const VLCStringA kind = VLAnsiMisc::CheckFormat(b.get(), static_cast<int>(rest.size()));
    const std::string k = kind.GetBuffer();
    // The spelling "unknow" is what the helper returns and has to match exactly.
    if (k != "tiff" && k != "jpg" && k != "unknow") __builtin_trap();
  }
  CheckJson(units);
  CheckUtf8(units, code);
  CheckHex(key);
  return 0;
}
