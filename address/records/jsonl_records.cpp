#include "jsonl_records.h"

#include "utf_text.h"

namespace addrnorm {
namespace {

// The end of the JSON value that starts at `i` of a text already known to be
// valid JSON.
size_t SkipString(std::string_view t, size_t i) {
  for (++i; i < t.size() && t[i] != '"'; ++i) {
    if (t[i] == '\\') ++i;
  }
  return i + 1;
}

size_t SkipValue(std::string_view t, size_t i) {
  if (t[i] == '"') return SkipString(t, i);
  if (t[i] == '{' || t[i] == '[') {
    int depth = 0;
    while (i < t.size()) {
      const char c = t[i];
      if (c == '"') {
        i = SkipString(t, i);
        continue;
      }
      if (c == '{' || c == '[') ++depth;
      if (c == '}' || c == ']') {
        if (--depth == 0) return i + 1;
      }
      ++i;
    }
    return i;
  }
  while (i < t.size() && std::string_view(",}] \t\r\n").find(t[i]) == std::string_view::npos) ++i;
  return i;
}

size_t SkipBlanks(std::string_view t, size_t i) {
  while (i < t.size() && (t[i] == ' ' || t[i] == '\t' || t[i] == '\r' || t[i] == '\n')) ++i;
  return i;
}

// Keys of a result (and of an error record): an input member of that name
// would give the output line the key twice, so it is not repeated.
bool IsResultKey(std::string_view key) {
  for (std::string_view k :
       {"line", "slice_start", "slice_length", "country_name", "format_id", "error"}) {
    if (key == k) return true;
  }
  return false;
}

}  // namespace

bool ParseJsonLine(simdjson::dom::parser& parser, std::string_view line, Record& out,
                   std::string& error) {
  line = StripCr(line);
  for (size_t i = 0; i < kFieldNames.size(); ++i) FieldByIndex(out.address, i).clear();
  out.extra.clear();
  // The parser reads up to SIMDJSON_PADDING bytes past the text; one buffer
  // per thread holds the line with that much room behind it.
  thread_local std::string scratch;
  scratch.assign(line);
  scratch.resize(line.size() + simdjson::SIMDJSON_PADDING);
  simdjson::dom::element doc;
  if (auto e = parser.parse(scratch.data(), line.size(), false).get(doc); e) {
    error = std::string("bad JSON: ") + simdjson::error_message(e);
    return false;
  }
  simdjson::dom::object object;
  if (auto e = doc.get_object().get(object); e) {
    error = "bad JSON: a line must hold one object";
    return false;
  }
  // The members in the order of the text, for the raw text of numbers and of
  // the members that pass through.
  size_t at = SkipBlanks(line, 0) + 1;  // past '{'
  for (auto [key, value] : object) {
    at = SkipBlanks(line, at);
    const size_t member_start = at;
    at = SkipBlanks(line, SkipString(line, at)) + 1;  // past ':'
    at = SkipBlanks(line, at);
    const size_t value_start = at;
    at = SkipValue(line, at);
    const std::string_view raw_value = line.substr(value_start, at - value_start);
    const std::string_view raw_member = line.substr(member_start, at - member_start);
    at = SkipBlanks(line, at) + 1;  // past ',' or '}'

    size_t i = 0;
    while (i < kFieldNames.size() && key != kFieldNames[i]) ++i;
    if (i == kFieldNames.size()) {
      if (!IsResultKey(key)) {
        out.extra.push_back(',');
        out.extra.append(raw_member);
      }
      continue;
    }
    if (value.is_null()) {
      FieldByIndex(out.address, i).clear();
      continue;
    }
    std::string_view text;
    if (value.is_number()) {
      text = raw_value;  // a postal code written as a number keeps its digits as written
    } else if (auto e = value.get_string().get(text); e) {
      error = "bad JSON: \"" + std::string(key) + "\" must be a string, a number or null";
      return false;
    }
    if (text.find('\0') != std::string_view::npos) {
      error = "a NUL character in \"" + std::string(key) + "\"";
      return false;
    }
    // The parser has checked the whole line's UTF-8.
    ValidUtf8ToUtf16(text, FieldByIndex(out.address, i));
  }
  return true;
}

void AppendJsonLine(const Result& r, std::string_view extra, std::string& out) {
  RecordWriter w(out);
  w.Text("{\"line\":\"");
  w.JsonEscaped(r.line);
  w.Text("\",\"slice_start\":");
  w.Int(r.slice_start);
  w.Text(",\"slice_length\":");
  w.Int(r.slice_length);
  w.Text(",\"country_name\":\"");
  w.JsonEscaped(r.country_name);
  w.Text("\",\"format_id\":");
  w.Int(r.format_id);
  w.Text(extra);
  w.Text("}\n");
}

void AppendJsonError(size_t line_number, std::string_view reason, std::string& out) {
  out += "{\"line\":";
  AppendInt(static_cast<long long>(line_number), out);
  out += ",\"error\":";
  AppendJsonText(reason, out);
  out += "}\n";
}

}  // namespace addrnorm
