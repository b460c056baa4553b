/*
 * Turns the address options into one result line. The output is opened before any field is
 * converted, so a path that cannot be opened ends the run early, and success is returned only
 * after both Write and Commit succeed.
 */
#include "single_address.h"

#include "exit_status.h"
#include "jsonl_records.h"
#include "messages.h"
#include "output_file.h"
#include "tsv_records.h"
#include "utf_text.h"

namespace addrnorm {

int RunSingleAddress(const Arguments& args) {
  Output out;
  std::string error;
  if (!(args.output_path == "-" ? out.OpenStdout(error) : out.OpenFile(args.output_path, error))) {
    Say(error);
    return kExitIo;
  }
  CountryNotes countries(args.quiet);
  Address a;
  // The order must match FieldByIndex, because index i selects both the option and the field it
  // fills; an option not given is skipped.
  const std::optional<std::string>* given[] = {&args.street, &args.city, &args.state, &args.zip,
                                               &args.country};
  for (size_t i = 0; i < 5; ++i) {
    if (*given[i] && !Utf8ToUtf16(**given[i], FieldByIndex(a, i))) {
      Say("an address option is not valid UTF-8");
      out.Discard();
      return kExitUsage;
    }
  }
  const Result r = Normalize(a, args.settings.options);
  if (r.unknown_country) countries.Seen(r.country, 0);
  std::string line;
  args.format.value_or(Format::kTsv) == Format::kTsv ? AppendTsv(r, {}, line)
                                                     : AppendJsonLine(r, {}, line);
  if (!out.Write(line) || !out.Commit()) {
    Say(out.ErrorText());
    out.Discard();
    return kExitIo;
  }
  return kExitOk;
}

}  // namespace addrnorm
