/*
 * Passes the command line to the scramble tool, which prints to stdout.
 */
#include "scramble_tool.h"

int main(int argc, char** argv) { return scrambler::RunScrambleTest(argc, argv, stdout); }
