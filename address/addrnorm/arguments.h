// addrnorm's command line: what a run reads, writes and does with bad lines.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "normalize.h"
#include "record.h"
#include "tsv_records.h"

namespace addrnorm {

enum class OnError { kRecord, kSkip, kFail };

inline constexpr size_t kDefaultMaxLineBytes = size_t{1} << 20;

// What every line of a run is processed with.
struct Settings {
  Format format = Format::kTsv;
  Options options;
  OnError on_error = OnError::kRecord;
  size_t max_line_bytes = kDefaultMaxLineBytes;
  // TSV: the columns as the header maps them, and why a first line made of
  // field names is no header (it names one twice).
  TsvLayout tsv_layout;
  std::string header_error;
};

struct Arguments {
  std::string input_path = "-";
  std::string output_path = "-";
  std::string errors_path;       // empty: no --errors file
  std::optional<Format> format;  // none: decided by the first non-blank line
  Settings settings;
  std::optional<size_t> max_errors;
  bool quiet = false;
  bool no_progress = false;
  unsigned threads = 1;
  // The single address given as options.
  std::optional<std::string> street, city, state, zip, country;

  bool single() const { return street || city || state || zip || country; }
};

// Fills `args` from the command line.  When the run ends here (help,
// version, a usage error) returns its exit status, having said why.
std::optional<int> ParseArguments(int argc, char** argv, Arguments& args);

}  // namespace addrnorm
