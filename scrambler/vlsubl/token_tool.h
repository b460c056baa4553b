// vlsubl: makes and reads scrambled tokens, optionally time-stamped.
//   vlsubl encode|encodet|decode|decodet <hex text>
// The output is the result as upper-case hex without a line end; every
// failure gives empty output.
#pragma once

#include <cstdint>
#include <string>

namespace scrambler {

// Seconds a time-stamped token stays acceptable, in either direction.
inline constexpr int64_t kTokenWindowSeconds = 7200;

// Runs one command with the program's arguments; now is the current time in
// seconds since 1970 as a signed 32-bit number.  Returns what to print.
std::string RunTokenTool(int argc, const char* const* argv, int32_t now);

}  // namespace scrambler
