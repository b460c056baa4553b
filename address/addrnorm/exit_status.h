// addrnorm's exit statuses, as its help text and the README list them.
#pragma once

namespace addrnorm {

inline constexpr int kExitOk = 0;
inline constexpr int kExitMalformed = 1;  // some lines were malformed, the others written
inline constexpr int kExitUsage = 2;
inline constexpr int kExitIo = 3;
inline constexpr int kExitStopped = 4;  // --on-error fail or --max-errors

}  // namespace addrnorm
