// addrnorm's records: input cut into lines by the record layer's splitter,
// as the batch reader cuts it (at LF, CR LF or a lone CR, blank lines
// skipped; the same lines whether the text comes whole or in two reads, at
// any line limit), an optional TSV header line, then each line
// parsed, normalised and written back, or written as an error record.  The
// first byte picks the format (bit 0: JSON Lines), whether the first line is
// offered as a header (bit 1) and the limit of the splitting check (the rest).
// Whatever a line holds, its output is one
// line of its format; an error record holds no result key and no result
// column; a result read back as input carries the same pass-through columns
// or members, byte for byte.
#include <simdjson.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "line_splitter.h"
#include "records.h"

namespace {

bool OneLine(const std::string& out) {
  return !out.empty() && out.back() == '\n' && out.find('\n') == out.size() - 1 &&
         out.find('\r') == std::string::npos;
}

// The lines as the record layer's splitter gives them for the text held
// whole, each as "number:content" with "!" for a line cut at `max`.
std::vector<std::string> Lines(std::string_view text, size_t max) {
  std::vector<std::string> lines;
  addrnorm::SplitLines(text, max, [&](std::string_view line, size_t number, bool cut) {
    lines.push_back(std::to_string(number) + ":" + std::string(line) + (cut ? "!" : ""));
    return true;
  });
  return lines;
}

// The same text fed to the splitter in two reads cut at `cut`, the buffer
// kept from the unfinished line on, as a door reading a stream keeps it.
std::vector<std::string> LinesInTwoReads(std::string_view text, size_t cut, size_t max) {
  addrnorm::LineFeeder feed(max);
  std::vector<std::string> lines;
  auto on_line = [&](std::string_view line, const addrnorm::SplitLine& l) {
    lines.push_back(std::to_string(l.number) + ":" + std::string(line) + (l.too_long ? "!" : ""));
    return true;
  };
  feed.Feed(text.substr(0, cut), on_line);
  feed.Feed(text.substr(cut), on_line);
  feed.Finish(on_line);
  return lines;
}

void CheckLine(std::string_view line, bool json, const addrnorm::TsvLayout& layout,
               simdjson::dom::parser& parser) {
  if (line.find_first_of("\r\n") != std::string_view::npos) __builtin_trap();
  addrnorm::Record record;
  std::string error;
  const bool ok = json ? addrnorm::ParseJsonLine(parser, line, record, error)
                       : addrnorm::ParseTsv(line, layout, record, error);
  std::string out;
  if (!ok) {
    if (error.empty()) __builtin_trap();
    json ? addrnorm::AppendJsonError(7, error, record.extra, out)
         : addrnorm::AppendTsvError(7, error, record.extra, out);
    if (!OneLine(out)) __builtin_trap();
    if (json) {
      // The pass-through may hold what the fast parser refuses (1e400), so
      // the record is read back by the record layer itself.
      addrnorm::Record back;
      std::string why;
      if (!addrnorm::ParseJsonLine(parser, std::string_view(out).substr(0, out.size() - 1), back,
                                   why) ||
          back.extra != record.extra || back.dropped_keys != (1u << 5 | 1u << 6)) {
        __builtin_trap();
      }
    } else if (!out.starts_with("\t\t\t\t\tline 7: ")) {
      __builtin_trap();
    }
    return;
  }
  const addrnorm::Result r = addrnorm::Normalize(record.address, {});
  json ? addrnorm::AppendJsonLine(r, record.extra, out) : addrnorm::AppendTsv(r, record.extra, out);
  if (!OneLine(out)) __builtin_trap();

  // Read back: JSON keeps its members; TSV's first five columns are the
  // result's, then come the empty error column and the pass-through columns.
  addrnorm::Record again;
  const std::string_view out_line = std::string_view(out).substr(0, out.size() - 1);
  const bool reread = json ? addrnorm::ParseJsonLine(parser, out_line, again, error)
                           : addrnorm::ParseTsv(out_line, again, error);
  if (!reread) __builtin_trap();
  if (json ? again.extra != record.extra : again.extra != "\t" + record.extra) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const bool json = data[0] & 1;
  const bool offer_header = data[0] & 2;
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  static simdjson::dom::parser parser;

  // Wherever a read ends and whatever the line limit, the lines are the same.
  const size_t max = 1 + data[0] / 4 % 32;
  if (LinesInTwoReads(text, size / 2, max) != Lines(text, max)) __builtin_trap();

  addrnorm::TsvLayout layout;
  std::vector<std::string_view> lines;
  std::vector<std::string> held;
  addrnorm::SplitLines(text, size_t{1} << 20, [&](std::string_view line, size_t, bool) {
    held.emplace_back(line);
    return true;
  });
  for (const std::string& line : held) lines.emplace_back(line);
  size_t first = 0;
  if (!json && offer_header && !lines.empty()) {
    std::string names, error;
    switch (addrnorm::ReadTsvHeader(lines[0], layout, names, error)) {
      case addrnorm::TsvHeader::kHeader:
        if (names.find_first_of("\r\n") != std::string::npos) __builtin_trap();
        if (layout.width == 0 || layout.width > lines[0].size() + 1) __builtin_trap();
        first = 1;
        break;
      case addrnorm::TsvHeader::kFaulty:
        if (error.empty()) __builtin_trap();
        first = 1;
        break;
      case addrnorm::TsvHeader::kNone:
        break;
    }
  }
  for (size_t i = first; i < lines.size(); ++i) CheckLine(lines[i], json, layout, parser);
  return 0;
}
