#include <cstdio>
#include <ctime>

#include "token_tool.h"

int main(int argc, char** argv) {
  // The stamp is a signed 32-bit count of seconds; the conversion wraps.
  const auto now = static_cast<int32_t>(static_cast<uint32_t>(std::time(nullptr)));
  const std::string out = scrambler::RunTokenTool(argc, argv, now);
  std::fwrite(out.data(), 1, out.size(), stdout);
  return 0;
}
