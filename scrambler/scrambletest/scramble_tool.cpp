#include "scramble_tool.h"

#include <sys/stat.h>

#include <climits>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <utility>
#include <vector>

#include "scrambler/hex_text.h"
#include "scrambler/scrambler.h"
#include "scrambler/server_response.h"
#include "scrambler/settings.h"

namespace scrambler {

namespace {

// The decode path's work buffer.  The text view reads two bytes per decoded
// byte, so it stops at the end of the buffer; past the data all bytes are
// zero anyway.
constexpr std::size_t kWorkBufferSize = 4000;

// Key bytes are never shown; each one prints as "**" so a trace keeps its shape.
constexpr const char* kHiddenKeyByte = "**";

class Printer {
 public:
  explicit Printer(std::FILE* out) : out_(out) {}

  void Text(std::string_view text) { std::fwrite(text.data(), 1, text.size(), out_); }
  template <typename... Args>
  void Format(const char* format, Args... args) {
    std::fprintf(out_, format, args...);
  }
  void Hex(const uint8_t* bytes, int32_t count, const char* format = "%02X") {
    for (int32_t k = 0; k < count; ++k) std::fprintf(out_, format, bytes[k]);
  }
  void HiddenKey(int32_t keyLen) {
    for (int32_t k = 0; k < keyLen; ++k) Text(kHiddenKeyByte);
  }
  void Raw(const uint8_t* bytes, int32_t count) {
    if (count > 0) std::fwrite(bytes, 1, static_cast<std::size_t>(count), out_);
  }

 private:
  std::FILE* out_;
};

// The scrambler's tool form with the trace printed in front of the work.
int32_t TracedEncode(Printer& p, const uint8_t* data, int32_t iLen, const uint8_t* key,
                     int32_t encLen, uint8_t* output, std::size_t capacity) {
  p.Format("\r\nEasyEncodeEx_Bin leng=%d\r\n", iLen);
  p.Hex(data, iLen);
  p.Format("\r\nEasyEncodeEx_Bin key leng=%d\r\n", encLen);
  p.HiddenKey(encLen);
  p.Text("\r\n");
  return ToolEncode(data, iLen, key, encLen, output, capacity);
}

// The trace of a response run: the scrambler's steps, its result, and the
// RC4 stages.
class ResponseTrace : public ResponseHooks {
 public:
  explicit ResponseTrace(Printer& p) : p_(p) {}
  void OnDecodeStep(DecodeStep step) override {
    switch (step) {
      case DecodeStep::kArgumentsChecked: p_.Text("easydecode bin 1"); break;
      case DecodeStep::kKeyCopied: p_.Text("easydecode bin 2"); break;
      case DecodeStep::kChecksumDiffers: p_.Text("easydecode bin 5"); break;
    }
  }
  void OnResponseStep(ResponseStep step, const uint8_t* work, int32_t result) override {
    switch (step) {
      case ResponseStep::kUnscrambled:
        p_.Format("\r\nrtnLeng =%d\r\n", result);
        p_.Hex(work, result, "%02x");
        p_.Raw(work, result);
        break;
      case ResponseStep::kKeyAReady: p_.Text("\r\n step 1"); break;
      case ResponseStep::kKeyBReady: p_.Text("\r\n step 2"); break;
      case ResponseStep::kLayerBRemoved: p_.Text("\r\n step 3"); break;
      case ResponseStep::kLayerARemoved: p_.Text("\r\n step 4"); break;
      case ResponseStep::kPlain: p_.Text("\r\n step 5"); break;
    }
  }

 private:
  Printer& p_;
};

// A payload that does not fit the work buffer (capacity) is refused like a
// missing output buffer, before anything is written.
int32_t TracedServerResponse(Printer& p, const uint8_t* payload, int32_t inLen, const uint8_t* key,
                             int32_t keyLen, uint8_t* work, std::size_t capacity) {
  p.Format("\r\nEasyDecodeEx_Bin buf=%d\r\n", inLen);
  p.Hex(payload, inLen);
  p.Text("\r\n");
  p.HiddenKey(keyLen);
  p.Format("\r\nEasyEncodeEx_Bin key leng=%d\r\n", keyLen);
  ResponseTrace trace(p);
  return DecodeServerResponse(payload, inLen, key, keyLen, work, capacity, kToolForm, &trace);
}

struct LoadedFile {
  int32_t size = -1;              // -1: could not be opened
  std::vector<uint8_t> contents;  // size + 1 bytes, the last one zero
};

// Files that are not regular files, or too large for a 32-bit size, count as
// files that cannot be opened.
LoadedFile ReadFile(Printer& p, const char* path) {
  LoadedFile file;
  struct stat info {};
  std::FILE* f = nullptr;
  if (stat(path, &info) == 0 && S_ISREG(info.st_mode) && info.st_size < INT32_MAX) {
    f = std::fopen(path, "rb");
  }
  if (f != nullptr) {
    file.size = static_cast<int32_t>(info.st_size);
    file.contents.assign(static_cast<std::size_t>(file.size) + 1, 0);
    const std::size_t got = std::fread(file.contents.data(), 1, static_cast<std::size_t>(file.size), f);
    (void)got;  // a short read leaves zeros behind what was read
    std::fclose(f);
  } else {
    file.contents.assign(1, 0);
  }
  p.Text(path);
  p.Format("\r\npfilesize =%d \r\n", file.size);
  return file;
}

int RunEncode(Printer& p, int operands, const char* const* operand) {
  p.Text("encode\r\n");
  if (operands != 1) return 0;
  std::vector<uint8_t> data = HexToBytes(operand[0]);
  const auto n = static_cast<int32_t>(data.size());
  std::vector<uint8_t> output(3 * data.size(), 0);
  const int32_t r = TracedEncode(p, data.data(), n, settings::kUrlKey, settings::kUrlKeyLength,
                                 output.data(), output.size());
  p.Hex(output.data(), r);
  p.Text("\r\n");
  return 1;
}

// Prints each 16-bit unit's low byte, with line feed and carriage return
// shown as escapes and zero bytes left out.
void PrintTextView(Printer& p, const uint8_t* work, int32_t r) {
  for (int32_t k = 0; k < r && 2 * static_cast<std::size_t>(k) < kWorkBufferSize; ++k) {
    const uint8_t c = work[2 * k];
    if (c == '\n') {
      p.Text("\\n");
    } else if (c == '\r') {
      p.Text("\\r");
    } else if (c != 0) {
      p.Raw(&c, 1);
    }
  }
}

int RunDecode(Printer& p, int operands, const char* const* operand) {
  if (operands < 2) return 0;
  p.Text("\r\ndecode 1");
  const LoadedFile dataFile = ReadFile(p, operand[0]);
  LoadedFile keyFile = ReadFile(p, operand[1]);

  // The key file starts with a two-byte mark; the key follows as big-endian
  // UTF-16 and is turned into the little-endian bytes the Java side passes.
  const int32_t keyLen = keyFile.size - 2;
  uint8_t* key = keyFile.contents.data() + (keyLen > 0 ? 2 : 0);
  p.Format("\r\nonFileSize =%d , nKeyFileSize=%d\r\n", dataFile.size, keyLen);
  if (keyLen > 0 && keyLen % 2 == 0) {
    for (int32_t k = 0; k < keyLen; k += 2) std::swap(key[k], key[k + 1]);
  }
  p.HiddenKey(keyLen);
  if (dataFile.size <= 0 || keyLen <= 0) return 1;
  p.Text("\r\ndecode 6\r\n");

  std::vector<uint8_t> work(kWorkBufferSize, 0);
  const int32_t inLen = dataFile.size / 2;
  // A response the work buffer cannot take is refused before its dump, which
  // for a large file would bury the refusal under megabytes of trace.
  if (static_cast<std::size_t>(inLen) > work.size()) {
    p.Format("\r\nresponse of %d bytes does not fit the work buffer of ", inLen);
    p.Format("%d bytes\r\nrtnLeng =-2\r\n", static_cast<int>(work.size()));
    return 1;
  }
  const auto* text = reinterpret_cast<const char*>(dataFile.contents.data());
  std::vector<uint8_t> payload = HexToBytes(std::string_view(text, std::strlen(text)));
  const int32_t converted = static_cast<int32_t>(payload.size());
  payload.resize(static_cast<std::size_t>(inLen), 0);  // a NUL in the file ends the text early
  int32_t shown = 0;
  while (shown < converted && payload[shown] != 0) ++shown;
  p.Hex(payload.data(), shown);

  const int32_t r =
      TracedServerResponse(p, payload.data(), inLen, key, keyLen, work.data(), work.size());
  if (r <= 0) return 1;
  p.Hex(work.data(), r, "%02x");
  p.Text("\r\n");
  PrintTextView(p, work.data(), r);
  return 1;
}

}  // namespace

int RunScrambleTest(int argc, const char* const* argv, std::FILE* out) {
  Printer p(out);
  p.Text("hello world\r\n");
  for (int i = 1; i < argc; ++i) {
    p.Text(argv[i]);
    p.Text("\r\n");
  }
  if (argc < 2) return 1;
  const std::string_view command = argv[1];
  if (command == "encode") return RunEncode(p, argc - 2, argv + 2);
  if (command == "decode") return RunDecode(p, argc - 2, argv + 2);
  return 1;
}

}  // namespace scrambler
