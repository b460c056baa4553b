// addrnorm: the address engine for people and batch jobs.  Reads addresses as
// UTF-8, one per line (TSV or JSON Lines), and writes one result per line in
// the same format, in input order, using several threads.
//
// A batch tool ends up in scripts and services, so it must never lose results
// quietly: every read and write is checked, -o is written beside its target
// and renamed into place only when the run succeeded, and every input line
// that is not blank gets exactly one output line.
#include <CLI/CLI.hpp>
#include <fcntl.h>
#include <poll.h>
#include <simdjson.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <functional>
#include <future>
#include <iostream>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "normalize.h"
#include "records.h"

#ifndef ADDRNORM_VERSION
#define ADDRNORM_VERSION "unknown"
#endif

namespace {

using addrnorm::Format;

constexpr int kExitOk = 0;
constexpr int kExitMalformed = 1;
constexpr int kExitUsage = 2;
constexpr int kExitIo = 3;
constexpr int kExitStopped = 4;

// A batch closes at this many lines per worker thread or this many bytes of
// input, whichever comes first; two batches are in memory at a time.
constexpr size_t kLinesPerThreadBatch = 8192;
constexpr size_t kBatchBytes = size_t{4} << 20;
constexpr size_t kDefaultMaxLineBytes = size_t{1} << 20;
constexpr size_t kProgressMinLines = 5000;
// How long a pause in the input may last before the pending results are
// written anyway (a co-process or a person waits for them).
constexpr int kIdleFlushMs = 50;

enum class OnError { kRecord, kSkip, kFail };

std::string Reason(int error) { return std::strerror(error); }

// ---- Standard error ------------------------------------------------------------

class Progress {
 public:
  Progress(bool enabled, long long total_bytes) : enabled_(enabled), total_(total_bytes) {}

  void Update(size_t lines, long long bytes) {
    if (!enabled_ || lines < kProgressMinLines) return;
    const int columns = TerminalColumns();
    char tail[64];
    std::string text;
    if (total_ > 0) {
      const long long percent = std::min<long long>(100, bytes * 100 / total_);
      std::snprintf(tail, sizeof tail, " %3lld%% %zu lines", percent, lines);
      // The bar takes what the terminal leaves beside the figures.
      const int width = std::clamp(columns - 3 - static_cast<int>(std::strlen(tail)), 0, 50);
      if (width >= 10) {
        const int done = static_cast<int>(std::min<long long>(width, bytes * width / total_));
        text = "[" + std::string(done, '#') + std::string(width - done, '.') + "]";
      }
      text += width >= 10 ? tail : tail + 1;
    } else {
      std::snprintf(tail, sizeof tail, "%zu lines", lines);
      text = tail;
    }
    if (static_cast<int>(text.size()) >= columns) text.resize(std::max(0, columns - 1));
    std::fprintf(stderr, "\r%s\033[K", text.c_str());
    std::fflush(stderr);
    shown_ = true;
  }

  // Erases the bar, so that a message starts on a clean line.
  void Clear() {
    if (!shown_) return;
    std::fputs("\r\033[K", stderr);
    std::fflush(stderr);
    shown_ = false;
  }

 private:
  static int TerminalColumns() {
    winsize ws{};
    if (ioctl(STDERR_FILENO, TIOCGWINSZ, &ws) == 0 && ws.ws_col > 0) return ws.ws_col;
    return 80;
  }

  bool enabled_;
  long long total_;
  bool shown_ = false;
};

Progress* g_progress = nullptr;

void Say(const std::string& text) {
  if (g_progress != nullptr) g_progress->Clear();
  std::fprintf(stderr, "addrnorm: %s\n", text.c_str());
  std::fflush(stderr);
}

// ---- Standard descriptors --------------------------------------------------------

// A standard descriptor closed at start would be handed out by the next
// open(), and results meant for standard output could land in a file opened
// for reading.  The slot is filled with /dev/null and remembered as closed.
std::array<bool, 3> g_std_closed{};

void GuardStandardDescriptors() {
  for (int fd = 0; fd < 3; ++fd) {
    if (fcntl(fd, F_GETFD) == -1 && errno == EBADF) {
      g_std_closed[fd] = true;
      const int filler = open("/dev/null", O_RDWR);
      if (filler >= 0 && filler != fd) close(filler);
    }
  }
}

bool SameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// ---- Output ----------------------------------------------------------------------

// The temporary file of -o, removed when a signal ends the run so that an
// interrupted run leaves nothing behind and the old output as it was.
char g_temp_path[4096];

extern "C" void RemoveTempAndDie(int sig) {
  if (g_temp_path[0] != 0) unlink(g_temp_path);
  signal(sig, SIG_DFL);
  raise(sig);
}

class Output {
 public:
  // Standard output.
  bool OpenStdout(std::string& error) {
    name_ = "standard output";
    if (g_std_closed[1]) {
      error = "writing standard output: " + Reason(EBADF);
      return false;
    }
    fd_ = STDOUT_FILENO;
    return true;
  }

  // A file: a regular one (or a new one) is written as a temporary file in
  // the same folder and renamed over it by Commit(); a device or FIFO is
  // written directly, and so is a log (`in_place`), which is worth keeping
  // whatever becomes of the run.
  bool OpenFile(const std::string& path, std::string& error, bool in_place = false) {
    name_ = path;
    target_ = path;
    struct stat st{};
    if (in_place) {
      fd_ = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
      if (fd_ < 0) {
        error = path + ": " + Reason(errno);
        return false;
      }
      owned_ = true;
      return true;
    }
    if (stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
      if (S_ISDIR(st.st_mode)) {
        error = path + ": " + Reason(EISDIR);
        return false;
      }
      fd_ = open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
      if (fd_ < 0) {
        error = path + ": " + Reason(errno);
        return false;
      }
      owned_ = true;
      return true;
    }
    // A link is followed, so that the file it names is replaced, not the link.
    mode_t mode = 0;
    if (lstat(path.c_str(), &st) == 0) {
      if (S_ISLNK(st.st_mode)) {
        char* real = realpath(path.c_str(), nullptr);
        if (real != nullptr) {
          target_ = real;
          std::free(real);
        }
      }
      if (stat(target_.c_str(), &st) == 0) mode = st.st_mode & 07777;
    } else {
      const mode_t mask = umask(0);
      umask(mask);
      mode = 0666 & ~mask;
    }
    const size_t slash = target_.rfind('/');
    const std::string dir = slash == std::string::npos ? "." : target_.substr(0, slash + 1);
    const std::string base = slash == std::string::npos ? target_ : target_.substr(slash + 1);
    std::string temp = (slash == std::string::npos ? "" : dir) + "." + base + ".addrnorm-XXXXXX";
    if (temp.size() >= sizeof g_temp_path) {
      error = path + ": " + Reason(ENAMETOOLONG);
      return false;
    }
    std::copy(temp.begin(), temp.end(), g_temp_path);
    g_temp_path[temp.size()] = 0;
    struct sigaction sa{};
    sa.sa_handler = RemoveTempAndDie;
    sigemptyset(&sa.sa_mask);
    for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) sigaction(sig, &sa, nullptr);
    fd_ = mkostemp(g_temp_path, O_CLOEXEC);
    if (fd_ < 0) {
      const int e = errno;
      g_temp_path[0] = 0;
      error = path + ": cannot create a file in " + dir + ": " + Reason(e);
      return false;
    }
    temp_ = g_temp_path;
    fchmod(fd_, mode);
    owned_ = true;
    return true;
  }

  const std::string& name() const { return name_; }
  bool failed() const { return error_ != 0; }
  std::string ErrorText() const { return "writing " + name_ + ": " + Reason(error_); }

  bool Write(std::string_view data) {
    if (error_ != 0) return false;
    while (!data.empty()) {
      const ssize_t n = write(fd_, data.data(), data.size());
      if (n < 0) {
        if (errno == EINTR) continue;
        error_ = errno;
        return false;
      }
      data.remove_prefix(static_cast<size_t>(n));
    }
    return true;
  }

  // Puts the results in place; false (with error_ set) when that failed.
  bool Commit() {
    if (error_ != 0) return false;
    if (!owned_) return true;
    if (close(fd_) != 0) {
      error_ = errno;
      fd_ = -1;
      Discard();
      return false;
    }
    fd_ = -1;
    if (temp_.empty()) return true;
    // No signal may remove the file between its rename and the end.
    sigset_t all, old;
    sigfillset(&all);
    pthread_sigmask(SIG_BLOCK, &all, &old);
    const bool renamed = rename(temp_.c_str(), target_.c_str()) == 0;
    const int e = errno;
    if (renamed) g_temp_path[0] = 0;
    pthread_sigmask(SIG_SETMASK, &old, nullptr);
    if (!renamed) {
      error_ = e;
      Discard();
      return false;
    }
    temp_.clear();
    return true;
  }

  // A failed run: an existing output file stays as it was.
  void Discard() {
    if (owned_ && fd_ >= 0) close(fd_);
    fd_ = -1;
    if (!temp_.empty()) {
      unlink(temp_.c_str());
      g_temp_path[0] = 0;
      temp_.clear();
    }
  }

 private:
  int fd_ = -1;
  bool owned_ = false;
  int error_ = 0;
  std::string name_, target_, temp_;
};

// ---- Input -----------------------------------------------------------------------

class LineReader {
 public:
  enum Status { kLine, kEnd, kError };

  // `wait_first`: input that can pause (pipe, terminal, socket); before a
  // read that would block, `idle` is called once the pause is long enough,
  // and the input counts as ended when it returns false.
  LineReader(int fd, size_t max_line_bytes, bool wait_first)
      : fd_(fd), max_(max_line_bytes), wait_first_(wait_first), buffer_(size_t{256} << 10) {}

  // The next line without its line feed; a last line without one counts.  A
  // line longer than the limit comes back cut to it, with `too_long` set.
  Status Next(std::string& line, bool& too_long, const std::function<bool()>& idle) {
    line.clear();
    too_long = false;
    bool any = false;
    for (;;) {
      if (begin_ < end_) {
        any = true;
        const char* start = buffer_.data() + begin_;
        const char* nl = static_cast<const char*>(std::memchr(start, '\n', end_ - begin_));
        const size_t n = nl != nullptr ? static_cast<size_t>(nl - start) : end_ - begin_;
        Keep(line, start, n, too_long);
        consumed_ += n;
        begin_ += n;
        if (nl != nullptr) {
          ++begin_;
          ++consumed_;
          return kLine;
        }
      }
      begin_ = end_ = 0;
      if (eof_) return any ? kLine : kEnd;
      if (!Fill(idle)) return kError;
    }
  }

  int error() const { return error_; }
  long long consumed() const { return consumed_; }

 private:
  void Keep(std::string& line, const char* p, size_t n, bool& too_long) {
    const size_t room = max_ - std::min(max_, line.size());
    if (n > room) {
      too_long = true;
      n = room;
    }
    line.append(p, n);
  }

  bool Fill(const std::function<bool()>& idle) {
    if (wait_first_) {
      pollfd p{fd_, POLLIN, 0};
      int r;
      while ((r = poll(&p, 1, kIdleFlushMs)) < 0 && errno == EINTR) {
      }
      if (r == 0 && !idle()) {
        eof_ = true;
        return true;
      }
    }
    for (;;) {
      const ssize_t n = read(fd_, buffer_.data(), buffer_.size());
      if (n < 0) {
        if (errno == EINTR) continue;
        error_ = errno;
        return false;
      }
      if (n == 0) eof_ = true;
      end_ = static_cast<size_t>(n);
      return true;
    }
  }

  int fd_;
  size_t max_;
  bool wait_first_;
  std::vector<char> buffer_;
  size_t begin_ = 0, end_ = 0;
  bool eof_ = false;
  int error_ = 0;
  long long consumed_ = 0;
};

bool IsBlank(std::string_view line) {
  return line.find_first_not_of(" \r\f\v") == std::string_view::npos;
}

// A byte-order mark of UTF-16, or NUL bytes between the first characters.
bool LooksLikeUtf16(std::string_view line) {
  if (line.starts_with("\xFF\xFE") || line.starts_with("\xFE\xFF")) return true;
  if (line.size() < 2) return false;
  bool low_first = line[0] != 0 && line[1] == 0;
  bool high_first = line[0] == 0 && line[1] != 0;
  if (line.size() >= 4) {
    low_first = low_first && line[2] != 0 && line[3] == 0;
    high_first = high_first && line[2] == 0 && line[3] != 0;
  }
  return low_first || high_first;
}

// ---- Work ------------------------------------------------------------------------

struct Line {
  size_t number;
  std::string text;
  bool too_long = false;
};

struct Outcome {
  std::string output;  // the result or the error record; empty when skipped
  std::string error;   // why the line is malformed
  std::u16string unknown_country;
};

struct Settings {
  Format format = Format::kTsv;
  addrnorm::Options options;
  OnError on_error = OnError::kRecord;
  size_t max_line_bytes = kDefaultMaxLineBytes;
};

void AppendResult(const addrnorm::Result& r, std::string_view extra, Format format,
                  std::string& out) {
  format == Format::kTsv ? addrnorm::AppendTsv(r, extra, out)
                         : addrnorm::AppendJsonLine(r, extra, out);
}

Outcome ProcessLine(const Line& line, const Settings& s, simdjson::dom::parser& parser) {
  Outcome o;
  addrnorm::Record record;
  bool ok = false;
  if (line.too_long) {
    o.error = "line longer than " + std::to_string(s.max_line_bytes) + " bytes";
  } else if (s.format == Format::kTsv) {
    ok = addrnorm::ParseTsv(line.text, record, o.error);
  } else {
    ok = addrnorm::ParseJsonLine(parser, line.text, record, o.error);
  }
  if (!ok) {
    if (s.on_error == OnError::kRecord) {
      s.format == Format::kTsv ? addrnorm::AppendTsvError(line.number, o.error, o.output)
                               : addrnorm::AppendJsonError(line.number, o.error, o.output);
    }
    return o;
  }
  const addrnorm::Result r = addrnorm::Normalize(record.address, s.options);
  if (r.unknown_country) o.unknown_country = r.country;
  AppendResult(r, record.extra, s.format, o.output);
  return o;
}

// Runs the lines of one batch on `threads` threads; outcomes keep input order.
void RunBatch(const std::vector<Line>& lines, std::vector<Outcome>& outcomes, const Settings& s,
              unsigned threads) {
  outcomes.assign(lines.size(), Outcome{});
  const size_t per = (lines.size() + threads - 1) / threads;
  std::vector<std::jthread> workers;
  for (unsigned t = 0; t < threads; ++t) {
    const size_t begin = t * per;
    const size_t end = std::min(lines.size(), begin + per);
    if (begin >= end) break;
    workers.emplace_back([&, begin, end] {
      simdjson::dom::parser parser;
      for (size_t i = begin; i < end; ++i) outcomes[i] = ProcessLine(lines[i], s, parser);
    });
  }
}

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

std::string Utf8(std::u16string_view s) {
  std::string out;
  addrnorm::AppendUtf8(s, out);
  return out;
}

// Reports each unknown country code once, at the first line that has it.
class CountryNotes {
 public:
  explicit CountryNotes(bool quiet) : quiet_(quiet) {}
  void Seen(const std::u16string& code, size_t line_number) {
    if (code.empty() || !reported_.insert(code).second || quiet_) return;
    const std::string where = line_number > 0 ? "line " + std::to_string(line_number) + ": " : "";
    Say(where + "unknown country code \"" + Utf8(code) +
        "\" (reported once); its streets are kept whole");
  }

 private:
  bool quiet_;
  std::set<std::u16string> reported_;
};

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

int main(int argc, char** argv) {
  GuardStandardDescriptors();

  CLI::App app{kHelpIntro};
  app.set_help_flag("-h,--help", "Show this help and exit");

  std::string input_path = "-";
  std::string output_path = "-";
  std::string errors_path;
  std::string format_name = "auto";
  std::string on_error_name = "record";
  Settings settings;
  std::optional<size_t> max_errors;
  bool quiet = false;
  bool no_progress = false;
  bool version = false;
  unsigned threads = std::max(1u, std::thread::hardware_concurrency());
  std::optional<std::string> street, city, state, zip, country;

  app.add_option("input", input_path, "Input file, or - for standard input (default)");
  app.add_option("-o,--output", output_path,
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
  app.add_option("--max-errors", max_errors, "Stop the run when more than N lines are malformed");
  app.add_option("--errors", errors_path,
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
  app.add_option("-j,--threads", threads, "Worker threads (default: all cores)")
      ->check(CLI::Range(1u, 1024u));
  app.add_flag("-q,--quiet", quiet, "No progress, no per-line reports, no summary");
  app.add_flag("--no-progress", no_progress, "No progress bar");
  app.add_flag("--version", version, "Show the version and exit");
  app.add_option("--street", street, "Normalise this one address instead of reading input");
  app.add_option("--city", city, "City of the single address");
  app.add_option("--state", state, "State of the single address");
  app.add_option("--zip", zip, "Postal code of the single address");
  app.add_option("--country", country, "Country code of the single address");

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
  const bool single = street || city || state || zip || country;
  if (single && input_path != "-") {
    Say("address options (--street, --city, --state, --zip, --country) and an input file\n"
        "exclude each other; run 'addrnorm --help' for the options.");
    return kExitUsage;
  }
  on_error_name = Lower(on_error_name);
  settings.on_error = on_error_name == "skip"   ? OnError::kSkip
                      : on_error_name == "fail" ? OnError::kFail
                                                : OnError::kRecord;

  // The input first: the output must not be its own input.
  int in_fd = STDIN_FILENO;
  const std::string in_name = input_path == "-" ? "standard input" : input_path;
  struct stat in_st{};
  if (!single) {
    if (input_path != "-") {
      in_fd = open(input_path.c_str(), O_RDONLY | O_CLOEXEC);
      if (in_fd < 0) {
        Say(input_path + ": " + Reason(errno));
        return kExitIo;
      }
    } else if (g_std_closed[0]) {
      Say("reading standard input: " + Reason(EBADF));
      return kExitIo;
    }
    if (fstat(in_fd, &in_st) != 0) {
      Say(in_name + ": " + Reason(errno));
      return kExitIo;
    }
    if (S_ISDIR(in_st.st_mode)) {
      Say("reading " + in_name + ": " + Reason(EISDIR));
      return kExitIo;
    }
    // The same file, or the same pipe (-o /dev/stdin): the results would be
    // read back as input.  A terminal may serve as both.
    auto is_input = [&](const struct stat& st) {
      return !S_ISCHR(in_st.st_mode) && SameFile(st, in_st);
    };
    struct stat st{};
    for (const std::string* path : {&output_path, &errors_path}) {
      if (path->empty()) continue;
      const bool to_stdout = *path == "-";
      if ((to_stdout ? fstat(STDOUT_FILENO, &st) : stat(path->c_str(), &st)) == 0 &&
          is_input(st)) {
        Say((to_stdout ? std::string("standard output") : *path) + " is the input file " +
            in_name + "; write the results to another file");
        return kExitUsage;
      }
    }
  }

  Output out;
  std::string error;
  if (!(output_path == "-" ? out.OpenStdout(error) : out.OpenFile(output_path, error))) {
    Say(error);
    return kExitIo;
  }
  auto fail_output = [&] {
    Say(out.ErrorText());
    out.Discard();
    return kExitIo;
  };
  CountryNotes countries(quiet);

  // One address given as options.
  if (single) {
    const Format format = format_name == "auto" ? Format::kTsv : *ParseFormatName(format_name);
    addrnorm::Address a;
    const std::optional<std::string>* given[] = {&street, &city, &state, &zip, &country};
    std::u16string* fields[] = {&a.street, &a.city, &a.state, &a.zip, &a.country};
    for (int i = 0; i < 5; ++i) {
      if (*given[i] && !addrnorm::Utf8ToUtf16(**given[i], *fields[i])) {
        Say("an address option is not valid UTF-8");
        out.Discard();
        return kExitUsage;
      }
    }
    const addrnorm::Result r = addrnorm::Normalize(a, settings.options);
    if (r.unknown_country) countries.Seen(r.country, 0);
    std::string line;
    AppendResult(r, {}, format, line);
    if (!out.Write(line) || !out.Commit()) return fail_output();
    return kExitOk;
  }

  Output errors_out;
  if (!errors_path.empty() && !errors_out.OpenFile(errors_path, error, /*in_place=*/true)) {
    Say(error);
    out.Discard();
    return kExitIo;
  }

  // The bar is drawn only where a person watches it and the results do not
  // share its terminal.
  struct stat err_st{}, out_st{};
  const bool same_terminal = isatty(STDOUT_FILENO) && fstat(STDOUT_FILENO, &out_st) == 0 &&
                             fstat(STDERR_FILENO, &err_st) == 0 &&
                             out_st.st_rdev == err_st.st_rdev;
  Progress progress(!quiet && !no_progress && isatty(STDERR_FILENO) && !same_terminal,
                    S_ISREG(in_st.st_mode) ? static_cast<long long>(in_st.st_size) : -1);
  g_progress = &progress;

  std::optional<Format> format = ParseFormatName(format_name);
  LineReader reader(in_fd, settings.max_line_bytes, !S_ISREG(in_st.st_mode));
  const size_t lines_per_batch = kLinesPerThreadBatch * std::min(threads, 16u);

  std::vector<Line> batch;
  size_t batch_bytes = 0;
  size_t number = 0, results = 0, records = 0, malformed = 0, blank = 0;
  bool seen_content = false, stopped = false, failed = false;

  auto report = [&](const Line& line, const std::string& why) {
    if (!quiet) Say("line " + std::to_string(line.number) + ": " + why);
    if (errors_path.empty() || errors_out.failed()) return;
    std::string j = "{\"line\":" + std::to_string(line.number) + ",\"error\":";
    addrnorm::AppendJsonText(why, j);
    j += ",\"input\":";
    addrnorm::AppendJsonText(line.text, j);
    j += "}\n";
    errors_out.Write(j);
  };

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
    for (size_t i = 0; i < pending->lines.size() && !stopped; ++i) {
      const Outcome& o = pending->outcomes[i];
      if (!o.error.empty()) {
        ++malformed;
        report(pending->lines[i], o.error);
        if (settings.on_error == OnError::kFail || (max_errors && malformed > *max_errors)) {
          stopped = true;
          break;
        }
        if (!o.output.empty()) ++records;
      } else {
        ++results;
        countries.Seen(o.unknown_country, pending->lines[i].number);
      }
      output += o.output;
    }
    if (!failed && !out.Write(output)) failed = true;
    if (errors_out.failed()) failed = true;
    pending.reset();
    progress.Update(number, reader.consumed());
  };
  auto flush_batch = [&] {
    finish_pending();
    if (batch.empty() || stopped || failed) return;
    pending.emplace();
    pending->lines = std::move(batch);
    batch.clear();
    batch_bytes = 0;
    Pending& p = *pending;
    p.done = std::async(std::launch::async,
                        [&p, &settings, threads] { RunBatch(p.lines, p.outcomes, settings, threads); });
  };
  // The input paused: what has been read is worth writing now.  A run that
  // can no longer write stops here rather than wait for more input.
  auto idle = [&] {
    if (!batch.empty() || pending) {
      flush_batch();
      finish_pending();
    }
    return !stopped && !failed;
  };

  std::string text;
  bool too_long = false;
  bool read_failed = false;
  while (!stopped && !failed) {
    const LineReader::Status status = reader.Next(text, too_long, idle);
    if (status == LineReader::kEnd) break;
    if (status == LineReader::kError) {
      read_failed = true;
      break;
    }
    ++number;
    if (number == 1 && text.starts_with("\xEF\xBB\xBF")) text.erase(0, 3);  // a byte-order mark
    if (!too_long && IsBlank(text)) {
      ++blank;
      continue;
    }
    if (!seen_content) {
      seen_content = true;
      if (LooksLikeUtf16(text)) {
        Say(in_name +
            " looks like UTF-16 (a byte-order mark or NUL bytes between the characters);\n"
            "convert it to UTF-8 first, for example: iconv -f UTF-16 -t UTF-8");
        out.Discard();
        errors_out.Discard();
        return kExitIo;
      }
      if (!format) {
        const size_t p = text.find_first_not_of(" \t");
        format = (p != std::string::npos && text[p] == '{') ? Format::kJsonLines : Format::kTsv;
      }
      settings.format = *format;
      std::string extra_names;
      if (*format == Format::kTsv && !too_long && addrnorm::IsTsvHeader(text, &extra_names)) {
        if (!out.Write(std::string(addrnorm::kTsvResultHeader) + extra_names + "\n")) {
          failed = true;
        }
        continue;
      }
    }
    batch_bytes += text.size();
    batch.push_back({number, std::move(text), too_long});
    text = std::string();
    if (batch.size() >= lines_per_batch || batch_bytes >= kBatchBytes) flush_batch();
  }
  if (!failed && !stopped) flush_batch();
  finish_pending();
  progress.Clear();

  int status = kExitOk;
  if (read_failed) {
    Say("reading " + in_name + ": " + Reason(reader.error()));
    status = kExitIo;
  } else if (out.failed()) {
    Say(out.ErrorText());
    status = kExitIo;
  } else if (errors_out.failed()) {
    Say(errors_out.ErrorText());
    status = kExitIo;
  } else if (stopped) {
    Say(settings.on_error == OnError::kFail
            ? "stopped at the first malformed line (--on-error fail)"
            : "stopped after more than " + std::to_string(*max_errors) +
                  " malformed lines (--max-errors)");
    status = kExitStopped;
  }
  if (status == kExitOk || status == kExitStopped) {
    if (!errors_path.empty() && !errors_out.Commit()) {
      Say(errors_out.ErrorText());
      status = kExitIo;
    }
  } else {
    errors_out.Discard();
  }
  if (status == kExitOk) {
    if (!out.Commit()) {
      Say(out.ErrorText());
      status = kExitIo;
    }
  } else {
    out.Discard();
  }
  if (status == kExitOk && malformed > 0) status = kExitMalformed;

  if (!quiet) {
    std::string summary = std::to_string(number) + (number == 1 ? " line" : " lines") +
                          " read, " + std::to_string(results) + " results written";
    if (malformed > 0) {
      summary += ", " + std::to_string(malformed) + " malformed (" + std::to_string(records) +
                 " error records written)";
    }
    if (blank > 0) summary += ", " + std::to_string(blank) + " blank";
    if (status >= kExitUsage) {
      summary += output_path == "-" ? "; the results are incomplete"
                                    : "; " + output_path + " was not changed";
    }
    Say(summary);
  }
  return status;
}
