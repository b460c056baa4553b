// addrnorm: the address engine for people and batch jobs.  Reads addresses as
// UTF-8, one per line (TSV or JSON Lines), and writes one result per line in
// the same format, in input order, using several threads.
//
// A batch tool ends up in scripts and services, so it must never lose results
// quietly: every read and write is checked, -o is written beside its target
// and renamed into place only when the run succeeded, and every input line
// that is not blank gets exactly one output line.
#include "arguments.h"
#include "batch_runner.h"
#include "output_file.h"
#include "single_address.h"

int main(int argc, char** argv) {
  addrnorm::GuardStandardDescriptors();
  addrnorm::Arguments args;
  if (const std::optional<int> status = addrnorm::ParseArguments(argc, argv, args)) return *status;
  return args.single() ? addrnorm::RunSingleAddress(args) : addrnorm::RunBatch(args);
}
