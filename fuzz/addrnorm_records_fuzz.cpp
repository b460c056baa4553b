// addrnorm's records: one input line (TSV or JSON Lines, chosen by the first
// byte) parsed, normalised and written back, or written as an error record.
// Whatever the line holds, the output is one line of its format, and a result
// read back as input carries the same pass-through columns or members.
#include <simdjson.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "records.h"

namespace {

bool OneLine(const std::string& out) {
  return !out.empty() && out.back() == '\n' && out.find('\n') == out.size() - 1;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const bool json = data[0] & 1;
  const std::string_view line(reinterpret_cast<const char*>(data + 1), size - 1);
  // The reader splits the input at line feeds; no line holds one.
  if (line.find('\n') != std::string_view::npos) return 0;
  static simdjson::dom::parser parser;

  std::string names;
  if (addrnorm::IsTsvHeader(line, &names) && names.find('\n') != std::string::npos) {
    __builtin_trap();
  }

  addrnorm::Record record;
  std::string error;
  const bool ok = json ? addrnorm::ParseJsonLine(parser, line, record, error)
                       : addrnorm::ParseTsv(line, record, error);
  std::string out;
  if (!ok) {
    if (error.empty()) __builtin_trap();
    json ? addrnorm::AppendJsonError(7, error, out) : addrnorm::AppendTsvError(7, error, out);
    if (!OneLine(out)) __builtin_trap();
    if (json) {
      simdjson::dom::element doc;
      int64_t number = 0;
      std::string_view reason;
      if (parser.parse(out).get(doc) || doc["line"].get(number) || number != 7 ||
          doc["error"].get(reason)) {
        __builtin_trap();
      }
    }
    return 0;
  }
  const addrnorm::Result r = addrnorm::Normalize(record.address, {});
  json ? addrnorm::AppendJsonLine(r, record.extra, out) : addrnorm::AppendTsv(r, record.extra, out);
  if (!OneLine(out)) __builtin_trap();

  addrnorm::Record again;
  std::string out_line = out.substr(0, out.size() - 1);
  const bool reread = json ? addrnorm::ParseJsonLine(parser, out_line, again, error)
                           : addrnorm::ParseTsv(out_line, again, error);
  // A carriage return closing the input line is dropped, so one that the
  // extra columns end with is read back as that line end.
  std::string_view extra = record.extra;
  if (!json && again.extra.size() + 1 == extra.size() && extra.ends_with('\r')) {
    extra.remove_suffix(1);
  }
  if (!reread || again.extra != extra) __builtin_trap();
  return 0;
}
