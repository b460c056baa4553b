// addrtool's argument decoding and text helpers on arbitrary bytes: hex
// arguments, UTF-8 arguments, line cutting, reading UTF-8 characters from a
// file, locale decoding and the UTF-16 file writer.
#include <clocale>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <string>

#include "fuzz_input.h"
#include "text_conversions.h"

namespace {

// Spelled-out ranges take a negative char, as bytes from 0x80 up are where char is signed;
// std::isxdigit has no defined result for one.
bool IsHexDigit(char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

// The value of the last eight hex digits of `text`, read by the C library.
unsigned ReferenceHex(const std::string& text) {
  // Characters that are not hex digits are skipped rather than ending the number, so "0x1G2" gives
  // the digits "012" and the value 0x12.
  std::string digits;
  for (char c : text) {
    if (IsHexDigit(c)) digits.push_back(c);
  }
  // Keeps the value within 32 bits: "123456789" is read as 0x23456789.
  if (digits.size() > 8) digits.erase(0, digits.size() - 8);
  return digits.empty() ? 0 : static_cast<unsigned>(std::strtoul(digits.c_str(), nullptr, 16));
}

void CheckHex(const std::string& arg) {
  if (htoi(arg.c_str()) != ReferenceHex(arg)) __builtin_trap();

  // The result is a malloc-style block that the caller frees.
  char16_t* units = hextowchar(arg.c_str());
  if (units == nullptr) __builtin_trap();
  std::u16string expected;
  // Each group of four characters, not four digits, makes one unit, and the last group may be
  // shorter: "00412G" splits into "0041" and "2G", giving 0x0041 and 0x0002.
  for (size_t at = 0; at < arg.size(); at += 4) {
    const unsigned value = ReferenceHex(arg.substr(at, 4));
    // A group worth zero is expected to leave no unit behind, so the expected text has no
    // terminator inside it and can be compared whole.
    if (value != 0) expected.push_back(static_cast<char16_t>(value));
  }
  if (std::u16string(units) != expected) __builtin_trap();
  std::free(units);
}

// UTF-16 to UTF-8 for text without lone surrogates.
std::string EncodeUtf8(const std::u16string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    char32_t c = text[i];
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
        text[i + 1] <= 0xDFFF) {
      // D83D DE00 becomes 0x10000 + (0x3D << 10) + 0x200 = 0x1F600; the increment consumes the low
      // half so that it is not encoded again.
      c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
    }
    if (c < 0x80) {
      out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (c >> 6)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
      // U+20AC, for example, becomes E2 82 AC.
      out.push_back(static_cast<char>(0xE0 | (c >> 12)));
      out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xF0 | (c >> 18)));
      out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
  }
  return out;
}

bool HasLoneSurrogate(const std::u16string& text) {
  for (size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    if (c >= 0xD800 && c <= 0xDBFF) {
      if (i + 1 >= text.size() || text[i + 1] < 0xDC00 || text[i + 1] > 0xDFFF) return true;
      // Steps over the low half of a valid pair, which the next turn would otherwise report as
      // lone.
      ++i;
    } else if (c >= 0xDC00 && c <= 0xDFFF) {
      return true;
    }
  }
  return false;
}

void CheckUtf8(const std::string& bytes, const std::u16string& units) {
  // Arbitrary bytes: at most one unit per byte, and the string ends.
  char16_t* decoded = utf8_to_utf16(bytes.c_str());
  if (decoded == nullptr) __builtin_trap();
  if (std::char_traits<char16_t>::length(decoded) > std::strlen(bytes.c_str())) __builtin_trap();

  // deline cuts at the first line end and nowhere else.
  std::u16string before(decoded);
  // Cuts in place, which is why the text was copied first.
  deline(decoded);
  const std::u16string after(decoded);
  const size_t cut = before.find_first_of(u"\r\n");
  // With no line end, cut is npos and substr returns the whole text, so nothing may have changed.
  if (after != before.substr(0, cut)) __builtin_trap();
  std::free(decoded);

  // Well-formed UTF-8 comes back unit for unit.
  if (!HasLoneSurrogate(units)) {
    const std::string utf8 = EncodeUtf8(units);
    char16_t* back = utf8_to_utf16(utf8.c_str());
    if (back == nullptr || std::u16string(back) != units) __builtin_trap();
    std::free(back);
  }
}

void CheckReader(const std::string& bytes) {
  if (bytes.empty()) return;
  // The cast is harmless because the stream is opened for reading only.
  std::FILE* file = fmemopen(const_cast<char*>(bytes.data()), bytes.size(), "rb");
  if (file == nullptr) return;
  size_t consumed = 0;
  char buffer[5];
  for (;;) {
    const int n = u_getc(file, buffer);
    // The buffer is never initialised here, so u_getc itself must set the fifth byte to zero on
    // each call, including the one that returns 0.
    if (n < 0 || n > 4 || buffer[4] != 0) __builtin_trap();
    if (n == 0) break;
    if (std::memcmp(buffer, bytes.data() + consumed, n) != 0) __builtin_trap();
    consumed += n;
    if (consumed > bytes.size()) __builtin_trap();
  }
  // Reading stops at the end or at a 0xFF lead byte.
  if (consumed < bytes.size() && static_cast<unsigned char>(bytes[consumed]) != 0xFF) {
    __builtin_trap();
  }
  std::fclose(file);
}

void CheckLocaleDecoding(const std::string& bytes) {
  wchar_t* wide = GetWC(bytes.c_str());
  if (wide == nullptr) __builtin_trap();
  // Each wide character takes at least one byte of input, so the byte count up to the first zero
  // is an upper bound.
  if (std::wcslen(wide) > std::strlen(bytes.c_str())) __builtin_trap();
  std::free(wide);
}

void CheckWriter(const std::u16string& units) {
  char* data = nullptr;
  size_t length = 0;
  std::FILE* file = open_memstream(&data, &length);
  if (file == nullptr) return;
  // Written twice: only the first write starts with the byte-order mark.
  if (!writetxt(file, units.data(), units.size())) __builtin_trap();
  if (!writetxt(file, units.data(), units.size())) __builtin_trap();
  // open_memstream guarantees data and length only after a flush or close, so the stream is closed
  // before they are compared; the block then remains ours to free.
  std::fclose(file);
  // Three units, for example, must give 1 + 3 + 3 = 7 units, 14 bytes in the machine's own byte
  // order.
  std::u16string expected = u"\uFEFF" + units + units;
  if (length != expected.size() * sizeof(char16_t) ||
      std::memcmp(data, expected.data(), length) != 0) {
    __builtin_trap();
  }
  std::free(data);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // libFuzzer calls this once before the first input; GetWC's decoding then runs under a UTF-8
  // locale instead of the startup "C" locale.
  std::setlocale(LC_ALL, "C.UTF-8");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Input in(data, size);
  const std::string hex = in.Bytes(64);
  const std::u16string units = in.Utf16(64);
  const std::string rest = in.RestBytes();
  // Cut at the first zero byte, because htoi sees only a C string while ReferenceHex would go on
  // to count digits after it.
  CheckHex(std::string(hex.c_str()));
  CheckUtf8(rest, units);
  CheckReader(rest);
  CheckLocaleDecoding(rest);
  CheckWriter(units);
  // A null argument must give 0 or null, not an empty allocated string, so there is nothing to
  // free here.
  if (htoi(nullptr) != 0 || utf8_to_utf16(nullptr) != nullptr || GetWC(nullptr) != nullptr) {
    __builtin_trap();
  }
  return 0;
}
