/*
 * Turns the command line into Arguments by way of one table of options, which serves both the
 * parser and the help text. Each entry carries a handler that checks its value and writes it
 * straight into args or into a local of ParseArguments. The scan runs over the whole line before
 * --help, --version and the clash of address options with an input file are looked at, so a usage
 * error anywhere wins over them. Format and error policy stay text until the end and become enum
 * values last. The caller goes on only when no exit status comes back.
 */
#include "arguments.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <functional>
#include <iostream>
#include <string_view>
#include <thread>
#include <vector>

#include "exit_status.h"
#include "messages.h"
#include "utf_text.h"

#ifndef ADDRNORM_VERSION
// Must be a quoted string literal, also when the build defines it, since the version output joins
// it to the literals beside it.
#define ADDRNORM_VERSION "unknown"
#endif

namespace addrnorm {
namespace {

// Changes ASCII letters alone, whatever the locale, so the bytes of UTF-8 text stay as they are.
std::string Lower(std::string s) {
  for (char& c : s) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return s;
}

// "auto" matches neither test and gives none, which leaves the format open in args. "json" is
// another name for JSON Lines.
std::optional<Format> ParseFormatName(const std::string& name) {
  const std::string n = Lower(name);
  if (n == "tsv") return Format::kTsv;
  if (n == "jsonl" || n == "json") return Format::kJsonLines;
  return std::nullopt;
}

// Fixed text that repeats facts decided elsewhere, such as the 1023-unit cut and the exit
// statuses, so a change there has to be made here as well. It ends with the "Options:" heading
// because Help adds the table's rows straight after it.
const char kHelpIntro[] =
    "addrnorm - normalise postal addresses for a map search.\n\n"
    "Reads addresses as UTF-8, one per line, and writes one line per input line in\n"
    "the same format and order: the composed map-search line (usable street part,\n"
    "city, state, postal code), the street slice kept (start and length in UTF-16\n"
    "units), the country name in the card's language and the address format id\n"
    "(1-10).  Lines end at LF, CR LF or a lone CR; blank lines are skipped.\n\n"
    "Input formats:\n"
    "  tsv    five tab-separated fields: street, city, state, zip, country (a\n"
    "         two-letter code such as KR, JP, US; GB is read as UK; blanks around\n"
    "         it and lower case are accepted).  Further columns pass through to\n"
    "         the end of the result line unchanged.  A first line naming the\n"
    "         fields is a header, in any order (zip may be called postcode,\n"
    "         postal_code or zip_code, country country_code): columns are then\n"
    "         mapped by name, other named columns pass through, and the output\n"
    "         has a header too.  Output columns: line, slice_start, slice_length,\n"
    "         country_name, format_id, error (empty for a result), then the\n"
    "         pass-through columns (tabs, line breaks and backslashes in text\n"
    "         written as \\t, \\n, \\r, \\\\).\n"
    "  jsonl  one JSON object per line with the keys street, city, state, zip,\n"
    "         country (strings, numbers or null; missing keys are empty).  Output:\n"
    "         {\"line\", \"slice_start\", \"slice_length\", \"country_name\",\n"
    "         \"format_id\"}, then the input's other members unchanged (except\n"
    "         members named like a result key).\n\n"
    "A composed line holds at most 1023 UTF-16 units and is cut there; when the cut\n"
    "splits a surrogate pair, the lone first half is written as U+FFFD.\n\n"
    "Malformed lines (invalid UTF-8, too few fields, bad JSON, a NUL byte, a line\n"
    "over --max-line-bytes) are reported on standard error with their line number\n"
    "and, by default, give an error record in place of the result, with the\n"
    "pass-through columns or members where they could be read:\n"
    "  tsv    five empty result columns, then the error column: line N: <reason>\n"
    "  jsonl  {\"error\":\"<reason>\",\"input_line\":N, ...}\n"
    "UTF-16 input is refused; convert it first (iconv -f UTF-16 -t UTF-8).\n\n"
    "Exit status: 0 every line was processed; 1 some lines were malformed (all\n"
    "others were written); 2 usage error; 3 input or output error (with -o the\n"
    "output file is left as it was); 4 stopped by --on-error fail or --max-errors.\n\n"
    "Examples:\n"
    "  addrnorm addresses.tsv -o results.tsv\n"
    "  addrnorm --format jsonl --threads 4 < cards.jsonl\n"
    "  addrnorm --street '1600 Amphitheatre Pkwy' --city 'Mountain View' --state CA\n"
    "           --zip 94043 --country US\n\n"
    "Options:\n";

// One option of the command line: its names, the name of its value (none
// for a flag), its help text, and what it does with the value given.  A
// handler returns the message for a value it cannot take, or empty.
struct OptionSpec {
  const char* short_name;  // "-o", or null
  const char* long_name;   // "--output"
  // Null here is what makes the parser treat the option as a flag, take no value for it and allow
  // it in a group such as -qh.
  const char* value_name;  // "FILE", or null for a flag
  const char* help;
  // Gets an empty view for a flag. A non-empty result ends the run as a usage error, with that
  // text as the message.
  std::function<std::string(std::string_view)> take;
};

// A whole decimal number in [low, high], or none.
template <typename T>
std::optional<T> Number(std::string_view text, T low, T high) {
  T v{};
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  // Three ways to fail: no number or one too large for T, characters left over as in "12x", or a
  // value out of range. For an unsigned T from_chars takes no minus sign, so "-1" fails rather
  // than wrapping to a huge count.
  if (ec != std::errc() || end != text.data() + text.size() || v < low || v > high) {
    return std::nullopt;
  }
  return v;
}

// T is deduced from the target and from both bounds, so they must have the same type; hence
// size_t{1} and 1u in the table. The handler keeps a reference to target, which must outlive it,
// and leaves it unchanged when the value is refused.
template <typename T>
std::function<std::string(std::string_view)> NumberInto(const char* name, T& target, T low,
                                                         T high) {
  return [name, &target, low, high](std::string_view v) -> std::string {
    if (const std::optional<T> n = Number(v, low, high)) {
      target = *n;
      return {};
    }
    return std::string(name) + " needs a number from " + std::to_string(low) + " to " +
           std::to_string(high) + ", not '" + std::string(v) + "'";
  };
}

// Any text will do, the empty one too. An option given twice overwrites, so the last one stands.
std::function<std::string(std::string_view)> TextInto(std::string& target) {
  return [&target](std::string_view v) {
    target.assign(v);
    return std::string();
  };
}

// Emplacing even an empty text keeps "--option=" apart from an option that was not given at all.
std::function<std::string(std::string_view)> TextInto(std::optional<std::string>& target) {
  return [&target](std::string_view v) {
    target.emplace(v);
    return std::string();
  };
}

// A flag can be switched on but not off again; repeating it changes nothing.
std::function<std::string(std::string_view)> FlagInto(bool& target) {
  return [&target](std::string_view) {
    target = true;
    return std::string();
  };
}

// The name a person typed the program by, without the folders before it.
std::string ProgramName(const char* argv0) {
  // argv[0] may be null or empty, as the starting process chooses it, and a name ending in a slash
  // leaves nothing after the cut; in these cases "addrnorm" is shown.
  std::string_view name = argv0 != nullptr && *argv0 != '\0' ? argv0 : "addrnorm";
  if (const size_t slash = name.rfind('/'); slash != std::string_view::npos) {
    name.remove_prefix(slash + 1);
  }
  std::string shown;
  // The name comes from outside, so it goes through AppendPrintable before it reaches the
  // terminal, with line feeds not kept.
  AppendPrintable(name.empty() ? "addrnorm" : name, shown, /*keep_line_feeds=*/false);
  return shown;
}

std::string Help(const std::string& program, const std::vector<OptionSpec>& options) {
  std::string text = "Usage: " + program + " [OPTIONS] [INPUT]\n\n" + kHelpIntro;
  for (const OptionSpec& o : options) {
    std::string names = "  ";
    // Four blanks stand in for "-o, ", so that the long names line up.
    names += o.short_name != nullptr ? std::string(o.short_name) + ", " : "    ";
    names += o.long_name;
    if (o.value_name != nullptr) names += std::string(" ") + o.value_name;
    text += names;
    // The help text starts in its own column, on the next line when the
    // names reach it; its line breaks keep that column.
    constexpr size_t kColumn = 26;
    // At least two blanks must part names and help. "--max-line-bytes N" comes to 24 characters
    // with its indent, and 24 + 2 just fits the column of 26; "--second-language N" comes to 25
    // and sends its help to the next line.
    text += names.size() + 2 <= kColumn ? std::string(kColumn - names.size(), ' ')
                                   : "\n" + std::string(kColumn, ' ');
    for (const char* h = o.help; *h != '\0'; ++h) {
      text.push_back(*h);
      if (*h == '\n') text += std::string(kColumn, ' ');
    }
    text.push_back('\n');
  }
  return text;
}

}  // namespace

// Returns the exit status when the program should end here, after help, version or an error, and
// none when it should run. With a status returned, args may be filled in part, since handlers
// write as the scan goes.
std::optional<int> ParseArguments(int argc, char** argv, Arguments& args) {
  std::string format_name = "auto";
  std::string on_error_name = "record";
  bool version = false, help = false;
  Settings& settings = args.settings;
  // hardware_concurrency may return 0 when the count is unknown, and there must be one thread at
  // least.
  args.threads = std::max(1u, std::thread::hardware_concurrency());
  Options& engine = settings.options;

  auto one_of = [](const char* name, std::string& target, std::vector<std::string_view> allowed) {
    // The list is copied into the handler because the parameter is gone once one_of returns; its
    // views point at string literals, which last.
    return [name, &target, allowed](std::string_view v) -> std::string {
      for (std::string_view a : allowed) {
        if (Lower(std::string(v)) == a) {
          // Stores the spelling of the list, not the one typed: "Skip" becomes "skip", so the
          // comparisons further down can be exact.
          target.assign(a);
          return {};
        }
      }
      std::string list;
      for (size_t i = 0; i < allowed.size(); ++i) {
        // Three choices read "record, skip or fail": nothing before the first, " or " before the
        // last, a comma before those between.
        list += i == 0 ? "" : i + 1 == allowed.size() ? " or " : ", ";
        list += allowed[i];
      }
      return std::string(name) + " needs " + list + ", not '" + std::string(v) + "'";
    };
  };
  // The help shows the entries in this order. The handlers hold references to args and to locals
  // of this function, so the table must not outlive the call. Defaults named in the help texts,
  // such as 1048576, are typed by hand and have to follow the real ones.
  const std::vector<OptionSpec> options = {
      {"-o", "--output", "FILE",
       "Output file, or - for standard output (default); written in full or\nnot at all",
       TextInto(args.output_path)},
      {"-f", "--format", "FORMAT",
       "Input and output format: auto (default: JSON Lines when the first\n"
       "non-blank line starts with '{', else TSV), tsv, jsonl",
       one_of("--format", format_name, {"auto", "tsv", "jsonl", "json"})},
      {nullptr, "--on-error", "WHAT",
       "What a malformed line gives: record (default: an error record in its\n"
       "place), skip (nothing), fail (stop the run)",
       one_of("--on-error", on_error_name, {"record", "skip", "fail"})},
      {nullptr, "--max-errors", "N", "Stop the run when more than N lines are malformed",
       [&](std::string_view v) {
         // Reads into a local first, so that max_errors is set only by a valid number and 0
         // remains distinct from no limit given.
         size_t n = 0;
         std::string why = NumberInto("--max-errors", n, size_t{0}, SIZE_MAX)(v);
         if (why.empty()) args.max_errors = n;
         return why;
       }},
      {nullptr, "--errors", "FILE",
       "Write each malformed line to FILE as a JSON line: line number, reason\n"
       "and the input, byte for byte (see the README)",
       TextInto(args.errors_path)},
      {nullptr, "--max-line-bytes", "N", "A longer line is malformed (default 1048576)",
       NumberInto("--max-line-bytes", settings.max_line_bytes, size_t{1}, size_t{1} << 30)},
      {"-l", "--language", "N",
       "The card's language number (0-63; -1, the default, for none), e.g. 15\n"
       "for Japanese: decides the language of the country name",
       NumberInto("--language", engine.language, -1, 63)},
      {nullptr, "--default-language", "N",
       "Language of the country name when no rule picks one (-1: English)",
       NumberInto("--default-language", engine.default_language, -1, 63)},
      {nullptr, "--second-language", "N",
       "A second recognised language, used by the format decision when neither\n"
       "country code nor first language decides",
       NumberInto("--second-language", engine.second_language, -1, 63)},
      {nullptr, "--english", nullptr,
       "Treat cards as written in English (East-Asian countries and Russia then\n"
       "take format 2)",
       FlagInto(engine.english)},
      {"-j", "--threads", "N",
       "Threads that process lines, the reading thread among them (default: all\ncores)",
       NumberInto("--threads", args.threads, 1u, 1024u)},
      {"-q", "--quiet", nullptr, "No progress, no per-line reports, no summary",
       FlagInto(args.quiet)},
      {nullptr, "--no-progress", nullptr, "No progress bar", FlagInto(args.no_progress)},
      {nullptr, "--version", nullptr, "Show the version and exit", FlagInto(version)},
      {"-h", "--help", nullptr, "Show this help and exit", FlagInto(help)},
      {nullptr, "--street", "TEXT", "Normalise this one address instead of reading input",
       TextInto(args.street)},
      {nullptr, "--city", "TEXT", "City of the single address", TextInto(args.city)},
      {nullptr, "--state", "TEXT", "State of the single address", TextInto(args.state)},
      {nullptr, "--zip", "TEXT", "Postal code of the single address", TextInto(args.zip)},
      {nullptr, "--country", "CODE", "Country code of the single address",
       TextInto(args.country)},
  };

  auto usage_error = [](const std::string& why) {
    Say(why + "\nRun 'addrnorm --help' for the options.");
    return kExitUsage;
  };
  // Names must match in full, as no abbreviations are tried. The pointer leads into the table,
  // which does not change during the scan.
  auto find = [&](std::string_view name) -> const OptionSpec* {
    for (const OptionSpec& o : options) {
      if (name == o.long_name || (o.short_name != nullptr && name == o.short_name)) return &o;
    }
    return nullptr;
  };
  // A value that is really the next option: the one before it lacks its value.
  auto looks_like_option = [](std::string_view a) {
    // A lone "-" and a minus followed by a digit count as values, so "--language -1" works.
    // "--street -x" is refused for lack of a value; "--street=-x" gets past this test.
    return a.size() > 1 && a[0] == '-' && !(a[1] >= '0' && a[1] <= '9');
  };

  bool input_given = false, options_end = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    // A lone "-" and an empty argument count as the input path too. After "--" everything does,
    // which lets a file name begin with a minus sign.
    if (options_end || arg == "-" || !arg.starts_with('-')) {
      if (input_given) return usage_error("unexpected argument '" + std::string(arg) + "'");
      args.input_path.assign(arg);
      input_given = true;
      continue;
    }
    if (arg == "--") {
      options_end = true;
      continue;
    }
    // --name=value, --name value, -x value, -xvalue; flags alone or -qh.
    std::string_view name = arg, attached;
    // Kept apart from attached because "--street=" has a value, an empty one.
    bool has_attached = false;
    if (arg.starts_with("--")) {
      // Cuts at the first "=", so "--street=a=b" gives "a=b". The short form has no such sign:
      // "-j4" gives "4", while "-o=x" gives "=x".
      if (const size_t eq = arg.find('='); eq != std::string_view::npos) {
        name = arg.substr(0, eq);
        attached = arg.substr(eq + 1);
        has_attached = true;
      }
    } else if (arg.size() > 2) {
      name = arg.substr(0, 2);
      attached = arg.substr(2);
      has_attached = true;
    }
    const OptionSpec* o = find(name);
    if (o == nullptr) return usage_error("unknown option " + std::string(name));
    std::string why;
    if (o->value_name == nullptr) {
      // Tests has_attached, not the text, so "--quiet=" is refused as well.
      if (has_attached && arg.starts_with("--")) {
        return usage_error(std::string(o->long_name) + " takes no value");
      }
      why = o->take({});
      // Further flags written together with this one (-qh).
      for (size_t k = 0; has_attached && why.empty() && k < attached.size(); ++k) {
        const std::string flag = std::string("-") + attached[k];
        const OptionSpec* more = find(flag);
        if (more == nullptr) return usage_error("unknown option " + flag);
        if (more->value_name != nullptr) {
          return usage_error(flag + " needs a value of its own: write it apart");
        }
        why = more->take({});
      }
    } else if (has_attached) {
      why = o->take(attached);
    } else if (i + 1 < argc && !looks_like_option(argv[i + 1])) {
      // The increment uses up the value, so the scan does not meet it again as an argument.
      why = o->take(argv[++i]);
    } else {
      return usage_error(std::string(o->long_name) + " needs a value");
    }
    if (!why.empty()) return usage_error(why);
  }

  if (help) {
    std::cout << Help(ProgramName(argc > 0 ? argv[0] : nullptr), options) << std::flush;
    // The flush comes before this test so that a failed write, as to a full disk, shows in the
    // stream's state and gives kExitIo instead of success.
    if (std::cout) return kExitOk;
    Say("writing standard output: " + Reason(errno));
    return kExitIo;
  }
  if (version) {
    std::cout << "addrnorm " ADDRNORM_VERSION "\n" << std::flush;
    if (std::cout) return kExitOk;
    Say("writing standard output: " + Reason(errno));
    return kExitIo;
  }
  // Tests the path, not input_given, so a lone "-" beside the address options is let through.
  if (args.single() && args.input_path != "-") {
    Say("address options (--street, --city, --state, --zip, --country) and an input file\n"
        "exclude each other; run 'addrnorm --help' for the options.");
    return kExitUsage;
  }
  // one_of has already limited the names, so the last branch stands for "record", given or by
  // default.
  settings.on_error = on_error_name == "skip"   ? OnError::kSkip
                      : on_error_name == "fail" ? OnError::kFail
                                                : OnError::kRecord;

  args.format = ParseFormatName(format_name);
  return std::nullopt;
}

}  // namespace addrnorm
