// scrambletest: runs the two payload paths of the Java binding from the
// command line, with a trace of every step.
//   scrambletest encode <hex data>
//   scrambletest decode <hex data file> <UTF-16 key file>
#pragma once

#include <cstdio>

namespace scrambler {

// Runs one command with the program's arguments, writing to out; returns the
// exit status.
int RunScrambleTest(int argc, const char* const* argv, std::FILE* out);

}  // namespace scrambler
