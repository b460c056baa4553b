// The two scrambler tools in-process: vlsubl's token commands on arbitrary
// hex text and times (with round trips that must give the data back), and
// scrambletest's encode and decode on arbitrary arguments and file contents.
#include <unistd.h>

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "fuzz_input.h"
#include "scramble_tool.h"
#include "token_tool.h"

namespace {

std::string Token(const char* command, const std::string& text, int32_t now) {
  const char* argv[] = {"vlsubl", command, text.c_str(), nullptr};
  return scrambler::RunTokenTool(3, argv, now);
}

bool PlainHex(const std::string& text) {
  if (text.empty() || text.size() % 2 != 0) return false;
  for (char c : text)
    if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
  return true;
}

std::string Upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// A file holding `bytes`, removed when done.
class TempFile {
 public:
  explicit TempFile(const std::string& bytes) {
    char name[] = "/tmp/scrambler_tools_fuzz_XXXXXX";
    const int fd = mkstemp(name);
    if (fd < 0) return;
    path_ = name;
    std::FILE* f = fdopen(fd, "wb");
    if (f == nullptr) {
      close(fd);
      return;
    }
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
  }
  ~TempFile() {
    if (!path_.empty()) unlink(path_.c_str());
  }
  const char* path() const { return path_.c_str(); }
  bool ok() const { return !path_.empty(); }

 private:
  std::string path_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Input in(data, size);
  const uint8_t mode = in.Byte();
  const int32_t now = in.Int(INT32_MIN, INT32_MAX);
  const std::string text = in.Bytes(200).c_str();
  const std::string key_file = in.Bytes(64);
  const std::string data_file = in.RestBytes();

  // vlsubl: every command on the text; round trips of plain hex.
  static const char* const kCommands[] = {"encode", "encodet", "decode", "decodet", "bogus"};
  const std::string out = Token(kCommands[mode % 5], text, now);
  if (out.size() % 2 != 0) __builtin_trap();
  if (PlainHex(text)) {
    if (Token("decode", Token("encode", text, now), now) != Upper(text)) __builtin_trap();
    if (now >= 0 && Token("decodet", Token("encodet", text, now), now) != Upper(text)) {
      __builtin_trap();
    }
  }

  // scrambletest: encode the text, or decode the two files.
  char* log = nullptr;
  size_t log_size = 0;
  std::FILE* sink = open_memstream(&log, &log_size);
  if (sink == nullptr) return 0;
  if (mode & 0x10) {
    const char* argv[] = {"scrambletest", "encode", text.c_str(), nullptr};
    scrambler::RunScrambleTest(3, argv, sink);
  } else {
    TempFile hex(data_file), key(key_file);
    if (hex.ok() && key.ok()) {
      const char* argv[] = {"scrambletest", "decode", hex.path(), key.path(), nullptr};
      const int argc = (mode & 0x20) ? 3 : 4;  // a missing key file argument too
      scrambler::RunScrambleTest(argc, argv, sink);
    }
  }
  std::fclose(sink);
  std::free(log);
  return 0;
}
