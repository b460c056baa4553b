// addrnorm: the address engine for people and batch jobs.  Reads addresses as
// UTF-8, one per line (TSV or JSON Lines), and writes one result per line in
// the same format, in input order, using several threads.
#include <CLI/CLI.hpp>
#include <simdjson.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <future>
#include <iostream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "normalize.h"
#include "records.h"

namespace {

using addrnorm::Format;

constexpr int kExitOk = 0;
constexpr int kExitSkipped = 1;
constexpr int kExitUsage = 2;

constexpr size_t kLinesPerBatch = 8192;
constexpr size_t kProgressMinLines = 5000;

struct Line {
  size_t number;
  std::string text;
};

struct Outcome {
  std::string output;  // result line(s), or empty when skipped
  std::string error;   // why the line was skipped
};

Outcome ProcessLine(const std::string& text, Format format, const addrnorm::Options& options,
                    simdjson::dom::parser& parser) {
  Outcome o;
  addrnorm::Address address;
  const bool ok = format == Format::kTsv ? addrnorm::ParseTsv(text, address, o.error)
                                         : addrnorm::ParseJsonLine(parser, text, address, o.error);
  if (!ok) return o;
  const addrnorm::Result r = addrnorm::Normalize(address, options);
  if (format == Format::kTsv) {
    addrnorm::AppendTsv(r, o.output);
  } else {
    addrnorm::AppendJsonLine(r, o.output);
  }
  return o;
}

class Progress {
 public:
  Progress(bool enabled, long long total_bytes) : enabled_(enabled), total_(total_bytes) {}
  void Update(size_t lines, long long bytes) {
    if (!enabled_ || lines < kProgressMinLines) return;
    if (total_ > 0) {
      const int width = 40;
      const int done = static_cast<int>(std::min<long long>(width, bytes * width / total_));
      std::fprintf(stderr, "\r[%s%s] %3lld%% %zu lines", std::string(done, '#').c_str(),
                   std::string(width - done, '.').c_str(), bytes * 100 / total_, lines);
    } else {
      std::fprintf(stderr, "\r%zu lines", lines);
    }
    shown_ = true;
  }
  void Finish() {
    if (shown_) std::fputc('\n', stderr);
  }

 private:
  bool enabled_;
  long long total_;
  bool shown_ = false;
};

// Runs the lines of one batch on `threads` threads; outcomes keep input order.
void RunBatch(const std::vector<Line>& lines, std::vector<Outcome>& outcomes, Format format,
              const addrnorm::Options& options, unsigned threads) {
  outcomes.assign(lines.size(), Outcome{});
  const size_t per = (lines.size() + threads - 1) / threads;
  std::vector<std::jthread> workers;
  for (unsigned t = 0; t < threads; ++t) {
    const size_t begin = t * per;
    const size_t end = std::min(lines.size(), begin + per);
    if (begin >= end) break;
    workers.emplace_back([&, begin, end] {
      simdjson::dom::parser parser;
      for (size_t i = begin; i < end; ++i) {
        outcomes[i] = ProcessLine(lines[i].text, format, options, parser);
      }
    });
  }
}

std::optional<Format> ParseFormatName(const std::string& name) {
  if (name == "tsv") return Format::kTsv;
  if (name == "jsonl" || name == "json") return Format::kJsonLines;
  return std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{
      "addrnorm - normalise postal addresses for a map search.\n\n"
      "Reads addresses as UTF-8, one per line, and writes one result per line in the\n"
      "same format and order: the composed map-search line (usable street part, city,\n"
      "state, postal code), the street slice kept (start and length in UTF-16 units),\n"
      "the country name in the card's language and the address format id (1-10).\n\n"
      "Input formats:\n"
      "  tsv    five tab-separated fields: street, city, state, zip, country (a\n"
      "         two-letter upper-case code such as KR, JP, US, UK); an optional first\n"
      "         line naming the fields is a header, and the output then has one too.\n"
      "         Output columns: line, slice_start, slice_length, country_name,\n"
      "         format_id (tabs, line breaks and backslashes in text written as \\t,\n"
      "         \\n, \\r, \\\\).\n"
      "  jsonl  one JSON object per line with the keys street, city, state, zip,\n"
      "         country (strings or null; missing keys are empty; other keys ignored).\n"
      "         Output: {\"line\", \"slice_start\", \"slice_length\", \"country_name\",\n"
      "         \"format_id\"}.\n\n"
      "Malformed lines (invalid UTF-8, wrong field count, bad JSON) are reported on\n"
      "standard error with their line number and skipped.\n\n"
      "Exit status: 0 every line was processed; 1 some lines were skipped; 2 usage\n"
      "or input/output error.\n\n"
      "Examples:\n"
      "  addrnorm addresses.tsv > results.tsv\n"
      "  addrnorm --format jsonl --threads 4 < cards.jsonl\n"
      "  addrnorm --street '1600 Amphitheatre Pkwy' --city 'Mountain View' --state CA\n"
      "           --zip 94043 --country US\n"};
  app.set_help_flag("-h,--help", "Show this help and exit");

  std::string input_path = "-";
  std::string output_path = "-";
  std::string format_name = "auto";
  addrnorm::Options options;
  unsigned threads = std::max(1u, std::thread::hardware_concurrency());
  std::optional<std::string> street, city, state, zip, country;

  app.add_option("input", input_path, "Input file, or - for standard input (default)");
  app.add_option("-o,--output", output_path, "Output file, or - for standard output (default)");
  app.add_option("-f,--format", format_name,
                 "Input and output format: auto (default: JSON Lines when the first line\n"
                 "starts with '{', else TSV), tsv, jsonl")
      ->check(CLI::IsMember({"auto", "tsv", "jsonl", "json"}));
  app.add_option("-l,--language", options.language,
                 "The card's language number (0-63; -1, the default, for none), e.g. 15\n"
                 "for Japanese: decides the language of the country name")
      ->check(CLI::Range(-1, 63));
  app.add_option("--default-language", options.default_language,
                 "Language of the country name when no rule picks one (-1: English)")
      ->check(CLI::Range(-1, 63));
  app.add_option("--second-language", options.second_language,
                 "A second recognised language, used by the format decision when neither\n"
                 "country code nor first language decides")
      ->check(CLI::Range(-1, 63));
  app.add_flag("--english", options.english,
               "Treat cards as written in English (East-Asian countries and Russia then\n"
               "take format 2)");
  app.add_option("-j,--threads", threads, "Worker threads (default: all cores)")
      ->check(CLI::Range(1u, 1024u));
  app.add_option("--street", street, "Normalise this one address instead of reading input");
  app.add_option("--city", city, "City of the single address");
  app.add_option("--state", state, "State of the single address");
  app.add_option("--zip", zip, "Postal code of the single address");
  app.add_option("--country", country, "Two-letter country code of the single address");

  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    std::cout << app.help();
    return kExitOk;
  } catch (const CLI::ParseError& e) {
    std::cerr << "addrnorm: " << e.what() << "\nRun 'addrnorm --help' for the options.\n";
    return kExitUsage;
  }

  std::FILE* out = stdout;
  if (output_path != "-") {
    out = std::fopen(output_path.c_str(), "wb");
    if (out == nullptr) {
      std::perror(("addrnorm: " + output_path).c_str());
      return kExitUsage;
    }
  }
  auto write = [&](const std::string& s) { std::fwrite(s.data(), 1, s.size(), out); };

  // One address given as options.
  if (street || city || state || zip || country) {
    const Format format = format_name == "auto" ? Format::kTsv : *ParseFormatName(format_name);
    addrnorm::Address a;
    const std::optional<std::string>* given[] = {&street, &city, &state, &zip, &country};
    std::u16string* fields[] = {&a.street, &a.city, &a.state, &a.zip, &a.country};
    for (int i = 0; i < 5; ++i) {
      if (*given[i] && !addrnorm::Utf8ToUtf16(**given[i], *fields[i])) {
        std::cerr << "addrnorm: an address option is not valid UTF-8\n";
        return kExitUsage;
      }
    }
    std::string line;
    const addrnorm::Result r = addrnorm::Normalize(a, options);
    format == Format::kTsv ? addrnorm::AppendTsv(r, line) : addrnorm::AppendJsonLine(r, line);
    write(line);
    return std::fclose(out) == 0 ? kExitOk : kExitUsage;
  }

  std::ifstream file;
  std::istream* in = &std::cin;
  long long total_bytes = -1;
  if (input_path != "-") {
    file.open(input_path, std::ios::binary);
    if (!file) {
      std::perror(("addrnorm: " + input_path).c_str());
      return kExitUsage;
    }
    file.seekg(0, std::ios::end);
    total_bytes = file.tellg();
    file.seekg(0, std::ios::beg);
    in = &file;
  }
  std::ios::sync_with_stdio(false);

  Progress progress(isatty(STDERR_FILENO) != 0, total_bytes);
  std::optional<Format> format = ParseFormatName(format_name);
  std::vector<Line> batch;
  std::string text;
  size_t number = 0;
  size_t skipped = 0;
  long long bytes = 0;
  bool first = true;

  // One batch is processed (and its results written, in order) while the
  // next one is read, so reading overlaps the work of the other threads.
  struct Pending {
    std::vector<Line> lines;
    std::vector<Outcome> outcomes;
    std::future<void> done;
  };
  std::optional<Pending> pending;
  auto finish_pending = [&] {
    if (!pending) return;
    pending->done.get();
    std::string output;
    for (size_t i = 0; i < pending->lines.size(); ++i) {
      const Outcome& o = pending->outcomes[i];
      if (!o.error.empty()) {
        ++skipped;
        std::fprintf(stderr, "addrnorm: line %zu skipped: %s\n", pending->lines[i].number,
                     o.error.c_str());
      } else {
        output += o.output;
      }
    }
    write(output);
    pending.reset();
    progress.Update(number, bytes);
  };
  auto flush_batch = [&] {
    finish_pending();
    pending.emplace();
    pending->lines = std::move(batch);
    batch.clear();
    Pending& p = *pending;
    p.done = std::async(std::launch::async, [&p, &format, &options, threads] {
      RunBatch(p.lines, p.outcomes, *format, options, threads);
    });
  };

  while (std::getline(*in, text)) {
    ++number;
    bytes += static_cast<long long>(text.size()) + 1;
    if (first) {
      first = false;
      if (text.rfind("\xEF\xBB\xBF", 0) == 0) text.erase(0, 3);  // a byte-order mark
      if (!format) {
        const size_t p = text.find_first_not_of(" \t");
        format = (p != std::string::npos && text[p] == '{') ? Format::kJsonLines : Format::kTsv;
      }
      if (*format == Format::kTsv && addrnorm::IsTsvHeader(text)) {
        write(std::string(addrnorm::kTsvResultHeader) + "\n");
        continue;
      }
    }
    batch.push_back({number, std::move(text)});
    text.clear();
    if (batch.size() == kLinesPerBatch * std::min(threads, 16u)) flush_batch();
  }
  if (!batch.empty()) flush_batch();
  finish_pending();
  progress.Finish();

  if (std::fflush(out) != 0 || (out != stdout && std::fclose(out) != 0)) {
    std::perror("addrnorm: writing the results");
    return kExitUsage;
  }
  return skipped > 0 ? kExitSkipped : kExitOk;
}
