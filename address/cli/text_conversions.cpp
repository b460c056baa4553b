#include "text_conversions.h"

#include <cstdlib>
#include <cstring>
#include <cwchar>

namespace {

constexpr char16_t kReplacement = 0xFFFD;

int HexDigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

struct Utf8Lead {
  unsigned char lo, hi;
  int continuation_bytes;
  unsigned char payload_mask;
};

constexpr Utf8Lead kUtf8Leads[] = {
    {0x00, 0x7F, 0, 0x7F},
    {0xC0, 0xDF, 1, 0x1F},
    {0xE0, 0xEF, 2, 0x0F},
    {0xF0, 0xF7, 3, 0x07},
};

const Utf8Lead* FindLead(unsigned char byte) {
  for (const Utf8Lead& lead : kUtf8Leads) {
    if (byte >= lead.lo && byte <= lead.hi) return &lead;
  }
  return nullptr;
}

}  // namespace

unsigned htoi(const char* text) {
  if (text == nullptr) return 0;
  unsigned sum = 0;
  unsigned weight = 1;
  for (std::size_t i = std::strlen(text); i-- > 0;) {
    const int digit = HexDigitValue(text[i]);
    if (digit < 0) continue;
    sum += static_cast<unsigned>(digit) * weight;
    weight *= 16;
  }
  return sum;
}

char16_t* hextowchar(const char* text) {
  const std::size_t length = text == nullptr ? 0 : std::strlen(text);
  const std::size_t groups = (length + 3) / 4;
  auto* out = static_cast<char16_t*>(std::calloc(groups + 1, sizeof(char16_t)));
  if (out == nullptr) return nullptr;
  std::size_t n = 0;
  for (std::size_t at = 0; at < length; at += 4) {
    char group[5] = {};
    std::memcpy(group, text + at, length - at < 4 ? length - at : 4);
    // U+0000 cannot be expressed: such a group adds nothing.
    const unsigned value = htoi(group);
    if (value != 0) out[n++] = static_cast<char16_t>(value);
  }
  return out;
}

// Not the text layer's lenient decoding (address/text/utf_codec.h), on
// purpose: this is the old tool's rule, which takes overlong forms and
// encoded surrogates as the values they spell and replaces a cut sequence
// once with everything it consumed, where the text layer replaces each of
// those.  addrtool's answers for such arguments stay what they were.
char16_t* utf8_to_utf16(const char* utf8) {
  if (utf8 == nullptr) return nullptr;
  const auto* in = reinterpret_cast<const unsigned char*>(utf8);
  // Every byte yields at most one unit, and a pair needs four bytes.
  auto* out = static_cast<char16_t*>(std::calloc(std::strlen(utf8) + 1, sizeof(char16_t)));
  if (out == nullptr) return nullptr;
  std::size_t n = 0;
  std::size_t i = 0;
  while (in[i] != 0) {
    const Utf8Lead* lead = FindLead(in[i]);
    if (lead == nullptr) {
      out[n++] = kReplacement;
      ++i;
      continue;
    }
    char32_t code_point = in[i] & lead->payload_mask;
    int used = 1;
    // The terminator is no continuation byte, so the walk stops at it.
    while (used <= lead->continuation_bytes && (in[i + used] & 0xC0) == 0x80) {
      code_point = (code_point << 6) | (in[i + used] & 0x3F);
      ++used;
    }
    i += used;
    if (used <= lead->continuation_bytes || code_point > 0x10FFFF) {
      out[n++] = kReplacement;
    } else if (code_point > 0xFFFF) {
      code_point -= 0x10000;
      out[n++] = static_cast<char16_t>(0xD800 + (code_point >> 10));
      out[n++] = static_cast<char16_t>(0xDC00 + (code_point & 0x3FF));
    } else {
      out[n++] = static_cast<char16_t>(code_point);
    }
  }
  out[n] = 0;
  return out;
}

void deline(char16_t* text) {
  if (text == nullptr) return;
  for (; *text != 0; ++text) {
    if (*text == u'\r' || *text == u'\n') {
      *text = 0;
      return;
    }
  }
}

int u_getc(std::FILE* file, char buffer[5]) {
  std::memset(buffer, 0, 5);
  if (file == nullptr) return 0;
  const int lead = std::fgetc(file);
  if (lead == EOF || lead == 0xFF) return 0;
  buffer[0] = static_cast<char>(lead);
  int continuation = 0;
  if ((lead & 0xE0) == 0xC0)
    continuation = 1;
  else if ((lead & 0xF0) == 0xE0)
    continuation = 2;
  else if ((lead & 0xF8) == 0xF0)
    continuation = 3;
  int stored = 1;
  for (; stored <= continuation; ++stored) {
    const int c = std::fgetc(file);
    if (c == EOF) break;
    buffer[stored] = static_cast<char>(c);
  }
  return stored;
}

wchar_t* GetWC(const char* text) {
  if (text == nullptr) return nullptr;
  const std::size_t length = std::strlen(text);
  // A character takes at least one byte, so the byte count bounds the result.
  auto* out = static_cast<wchar_t*>(std::calloc(length + 1, sizeof(wchar_t)));
  if (out == nullptr) return nullptr;
  std::mbstate_t state{};
  std::size_t n = 0;
  for (std::size_t i = 0; i < length;) {
    wchar_t wc = 0;
    const std::size_t used = std::mbrtowc(&wc, text + i, length - i, &state);
    if (used == static_cast<std::size_t>(-1) || used == static_cast<std::size_t>(-2) || used == 0) {
      out[n++] = static_cast<wchar_t>(0xFFFD);
      state = std::mbstate_t{};
      ++i;
      continue;
    }
    out[n++] = wc;
    i += used;
  }
  out[n] = 0;
  return out;
}

bool writetxt(std::FILE* file, const char16_t* text, std::size_t count) {
  if (file == nullptr || (text == nullptr && count > 0)) return false;
  if (std::ftell(file) == 0) {
    const char16_t bom = 0xFEFF;
    if (std::fwrite(&bom, sizeof bom, 1, file) != 1) return false;
  }
  return count == 0 || std::fwrite(text, sizeof(char16_t), count, file) == count;
}
