// The batch run: lines from a file or standard input, results in input order
// to standard output or -o, with error records, a progress bar and a summary.
#pragma once

#include "arguments.h"

namespace addrnorm {

// Returns the exit status.
int RunBatch(const Arguments& args);

}  // namespace addrnorm
