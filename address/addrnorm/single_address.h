// One address given as options (--street, --city, ...): its result line, in
// the format asked for (TSV unless told), to standard output or -o.
#pragma once

#include "arguments.h"

namespace addrnorm {

// Returns the exit status.
int RunSingleAddress(const Arguments& args);

}  // namespace addrnorm
