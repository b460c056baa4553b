#include "token_tool.h"

#include <cstdio>
#include <string_view>
#include <vector>

#include "scrambler/hex_text.h"
#include "scrambler/scrambler.h"
#include "scrambler/settings.h"

namespace scrambler {

namespace {

// Payloads are unscrambled into a buffer of this size; longer ones are refused.
constexpr std::size_t kUnscrambleBufferSize = 4000;
constexpr int32_t kStampBytes = 5;

enum class Command { kNone, kEncode, kEncodeTimed, kDecode, kDecodeTimed };

struct CommandWord {
  std::string_view word;
  Command command;
};

constexpr CommandWord kCommands[] = {
    {"encode", Command::kEncode},
    {"encodet", Command::kEncodeTimed},
    {"decode", Command::kDecode},
    {"decodet", Command::kDecodeTimed},
};

Command ParseCommand(std::string_view word) {
  for (const auto& c : kCommands) {
    if (c.word == word) return c.command;
  }
  return Command::kNone;
}

std::string Hex(const uint8_t* bytes, int32_t count) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string out;
  for (int32_t k = 0; k < count; ++k) {
    out += kDigits[bytes[k] >> 4];
    out += kDigits[bytes[k] & 0x0F];
  }
  return out;
}

// A token that decode could not take back is refused rather than made.
std::string Scramble(std::string_view hexText) {
  std::vector<uint8_t> data = HexToBytes(hexText);
  if (data.size() + 2 > kUnscrambleBufferSize) return {};
  std::vector<uint8_t> payload(data.size() + 2);
  const int32_t r = ToolEncode(data.data(), static_cast<int32_t>(data.size()), settings::kTokenKey,
                               settings::kTokenKeyLength, payload.data(), payload.size());
  return Hex(payload.data(), r);
}

// Unscrambles into buffer (zero-filled, kUnscrambleBufferSize bytes); returns
// the data length or a failure code.
int32_t Unscramble(std::string_view hexText, std::vector<uint8_t>& buffer) {
  const std::vector<uint8_t> payload = HexToBytes(hexText);
  buffer.assign(kUnscrambleBufferSize, 0);
  if (payload.size() > buffer.size()) return kToolForm.badArgument;
  return ToolDecode(payload.data(), static_cast<int32_t>(payload.size()), settings::kTokenKey,
                    settings::kTokenKeyLength, buffer.data(), buffer.size());
}

// The stamp is packed decimal: its five bytes printed as hex read as the ten
// decimal digits of the time.  Like atoi, the value ends at the first
// character that is not a digit (a byte above 0x99 cannot come from a stamp).
int64_t StampValue(const uint8_t* stamp) {
  int64_t value = 0;
  for (char c : Hex(stamp, kStampBytes)) {
    if (c < '0' || c > '9') break;
    value = value * 10 + (c - '0');
  }
  return value;
}

std::string EncodeTimed(std::string_view hexText, int32_t now) {
  char stamp[16];
  std::snprintf(stamp, sizeof stamp, "%010d", static_cast<int>(now));
  std::string joined = stamp;
  joined += hexText;
  return Scramble(joined);
}

std::string Decode(std::string_view hexText) {
  std::vector<uint8_t> buffer;
  const int32_t r = Unscramble(hexText, buffer);
  return r > 0 ? Hex(buffer.data(), r) : std::string();
}

// The difference is taken in 64 bits, so no stamp value can wrap around into
// the window.
std::string DecodeTimed(std::string_view hexText, int32_t now) {
  std::vector<uint8_t> buffer;
  const int32_t r = Unscramble(hexText, buffer);
  if (r < kStampBytes) return {};
  const int64_t age = static_cast<int64_t>(now) - StampValue(buffer.data());
  if (age > kTokenWindowSeconds || age < -kTokenWindowSeconds) return {};
  return Hex(buffer.data() + kStampBytes, r - kStampBytes);
}

}  // namespace

std::string RunTokenTool(int argc, const char* const* argv, int32_t now) {
  if (argc < 3) return {};
  const std::string_view text = argv[2];
  if (text.empty()) return {};
  switch (ParseCommand(argv[1])) {
    case Command::kEncode: return Scramble(text);
    case Command::kEncodeTimed: return EncodeTimed(text, now);
    case Command::kDecode: return Decode(text);
    case Command::kDecodeTimed: return DecodeTimed(text, now);
    case Command::kNone: break;
  }
  return {};
}

}  // namespace scrambler
