#include "arguments.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cerrno>
#include <iostream>
#include <thread>

#include "exit_status.h"
#include "messages.h"

#ifndef ADDRNORM_VERSION
#define ADDRNORM_VERSION "unknown"
#endif

namespace addrnorm {
namespace {

std::string Lower(std::string s) {
  for (char& c : s) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return s;
}

std::optional<Format> ParseFormatName(const std::string& name) {
  const std::string n = Lower(name);
  if (n == "tsv") return Format::kTsv;
  if (n == "jsonl" || n == "json") return Format::kJsonLines;
  return std::nullopt;
}

const char kHelpIntro[] =
    "addrnorm - normalise postal addresses for a map search.\n\n"
    "Reads addresses as UTF-8, one per line, and writes one line per input line in\n"
    "the same format and order: the composed map-search line (usable street part,\n"
    "city, state, postal code), the street slice kept (start and length in UTF-16\n"
    "units), the country name in the card's language and the address format id\n"
    "(1-10).  Blank lines are skipped.\n\n"
    "Input formats:\n"
    "  tsv    five tab-separated fields: street, city, state, zip, country (a\n"
    "         two-letter code such as KR, JP, US; GB is read as UK; blanks around\n"
    "         it and lower case are accepted).  Further columns pass through to\n"
    "         the end of the result line unchanged.  An optional first line naming\n"
    "         the fields is a header (zip may be called postcode, postal_code or\n"
    "         zip_code, country country_code), and the output then has one too.\n"
    "         Output columns: line, slice_start, slice_length, country_name,\n"
    "         format_id, then the extra columns (tabs, line breaks and backslashes\n"
    "         in text written as \\t, \\n, \\r, \\\\).\n"
    "  jsonl  one JSON object per line with the keys street, city, state, zip,\n"
    "         country (strings, numbers or null; missing keys are empty).  Output:\n"
    "         {\"line\", \"slice_start\", \"slice_length\", \"country_name\",\n"
    "         \"format_id\"}, then the input's other members unchanged (except\n"
    "         members named like a result key).\n\n"
    "A composed line holds at most 1023 UTF-16 units and is cut there; when the cut\n"
    "splits a surrogate pair, the lone first half is written as U+FFFD.\n\n"
    "Malformed lines (invalid UTF-8, fewer than five fields, bad JSON, a NUL byte, a\n"
    "line over --max-line-bytes) are reported on standard error with their line\n"
    "number and, by default, give an error record in place of the result:\n"
    "  tsv    <empty> TAB error TAB <line number> TAB <reason> TAB <empty>\n"
    "  jsonl  {\"line\":<line number>,\"error\":\"<reason>\"}\n"
    "UTF-16 input is refused; convert it first (iconv -f UTF-16 -t UTF-8).\n\n"
    "Exit status: 0 every line was processed; 1 some lines were malformed (all\n"
    "others were written); 2 usage error; 3 input or output error (with -o the\n"
    "output file is left as it was); 4 stopped by --on-error fail or --max-errors.\n\n"
    "Examples:\n"
    "  addrnorm addresses.tsv -o results.tsv\n"
    "  addrnorm --format jsonl --threads 4 < cards.jsonl\n"
    "  addrnorm --street '1600 Amphitheatre Pkwy' --city 'Mountain View' --state CA\n"
    "           --zip 94043 --country US\n";

}  // namespace

std::optional<int> ParseArguments(int argc, char** argv, Arguments& args) {
  CLI::App app{kHelpIntro};
  app.set_help_flag("-h,--help", "Show this help and exit");

  std::string format_name = "auto";
  std::string on_error_name = "record";
  bool version = false;
  Settings& settings = args.settings;
  args.threads = std::max(1u, std::thread::hardware_concurrency());

  app.add_option("input", args.input_path, "Input file, or - for standard input (default)");
  app.add_option("-o,--output", args.output_path,
                 "Output file, or - for standard output (default); written in full or\n"
                 "not at all");
  app.add_option("-f,--format", format_name,
                 "Input and output format: auto (default: JSON Lines when the first\n"
                 "non-blank line starts with '{', else TSV), tsv, jsonl")
      ->check(CLI::IsMember({"auto", "tsv", "jsonl", "json"}, CLI::ignore_case));
  app.add_option("--on-error", on_error_name,
                 "What a malformed line gives: record (default: an error record in its\n"
                 "place), skip (nothing), fail (stop the run)")
      ->check(CLI::IsMember({"record", "skip", "fail"}, CLI::ignore_case));
  app.add_option("--max-errors", args.max_errors,
                 "Stop the run when more than N lines are malformed");
  app.add_option("--errors", args.errors_path,
                 "Write each malformed line to FILE as a JSON line: line number, reason\n"
                 "and the input");
  app.add_option("--max-line-bytes", settings.max_line_bytes,
                 "A longer line is malformed (default 1048576)")
      ->check(CLI::Range(size_t{1}, size_t{1} << 30));
  app.add_option("-l,--language", settings.options.language,
                 "The card's language number (0-63; -1, the default, for none), e.g. 15\n"
                 "for Japanese: decides the language of the country name")
      ->check(CLI::Range(-1, 63));
  app.add_option("--default-language", settings.options.default_language,
                 "Language of the country name when no rule picks one (-1: English)")
      ->check(CLI::Range(-1, 63));
  app.add_option("--second-language", settings.options.second_language,
                 "A second recognised language, used by the format decision when neither\n"
                 "country code nor first language decides")
      ->check(CLI::Range(-1, 63));
  app.add_flag("--english", settings.options.english,
               "Treat cards as written in English (East-Asian countries and Russia then\n"
               "take format 2)");
  app.add_option("-j,--threads", args.threads,
                 "Threads that process lines, the reading thread among them (default: all cores)")
      ->check(CLI::Range(1u, 1024u));
  app.add_flag("-q,--quiet", args.quiet, "No progress, no per-line reports, no summary");
  app.add_flag("--no-progress", args.no_progress, "No progress bar");
  app.add_flag("--version", version, "Show the version and exit");
  app.add_option("--street", args.street, "Normalise this one address instead of reading input");
  app.add_option("--city", args.city, "City of the single address");
  app.add_option("--state", args.state, "State of the single address");
  app.add_option("--zip", args.zip, "Postal code of the single address");
  app.add_option("--country", args.country, "Country code of the single address");

  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    std::cout << app.help() << std::flush;
    if (std::cout) return kExitOk;
    Say("writing standard output: " + Reason(errno));
    return kExitIo;
  } catch (const CLI::ParseError& e) {
    std::cerr << "addrnorm: " << e.what() << "\nRun 'addrnorm --help' for the options.\n";
    return kExitUsage;
  }
  if (version) {
    std::cout << "addrnorm " ADDRNORM_VERSION "\n" << std::flush;
    if (std::cout) return kExitOk;
    Say("writing standard output: " + Reason(errno));
    return kExitIo;
  }
  if (args.single() && args.input_path != "-") {
    Say("address options (--street, --city, --state, --zip, --country) and an input file\n"
        "exclude each other; run 'addrnorm --help' for the options.");
    return kExitUsage;
  }
  on_error_name = Lower(on_error_name);
  settings.on_error = on_error_name == "skip"   ? OnError::kSkip
                      : on_error_name == "fail" ? OnError::kFail
                                                : OnError::kRecord;

  args.format = ParseFormatName(format_name);
  return std::nullopt;
}

}  // namespace addrnorm
