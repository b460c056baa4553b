/*
 * Turns one line of TSV or JSON Lines text into a Record with UTF-16 address fields, and turns a
 * Result, or the reason a line was refused, back into a line of the same format. Parsers check the
 * whole line first, so later steps can use unchecked conversions and simple scans. What the five
 * address fields do not cover travels in `extra` as raw text with its leading separator, a tab or
 * a comma, and the writers paste it in unchanged. Writers only append to `out`, so many lines can
 * share one buffer.
 */
#include "records.h"

#include <simdjson.h>
#include <utf8cpp/utf8.h>

#include <array>
#include <charconv>

namespace addrnorm {
namespace {

// The order is shared with FieldByIndex and kHeaderNames: index i must mean the same field in all
// three. The names are also the JSON keys, which are matched exactly, unlike TSV headers.
constexpr std::array<std::string_view, 5> kFieldNames = {"street", "city", "state", "zip",
                                                         "country"};

// Drops one CR, the rest of a CRLF line end. Otherwise it would stick to the last column or to
// `extra`.
std::string_view StripCr(std::string_view line) {
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return line;
}

std::u16string* FieldByIndex(Address& a, size_t i) {
  std::u16string* fields[] = {&a.street, &a.city, &a.state, &a.zip, &a.country};
  return fields[i];
}

// Folds ASCII letters only, so the result does not depend on the locale.
bool EqualsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x + 32);
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y + 32);
    if (x != y) return false;
  }
  return true;
}

// TSV cannot carry tabs or line breaks inside a field: they are written escaped.
void AppendTsvText(std::string_view text, std::string& out) {
  for (char c : text) {
    switch (c) {
      case '\t': out += "\\t"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\\': out += "\\\\"; break;
      default: out.push_back(c);
    }
  }
}

// Declared early because AppendJsonString calls it before its definition below.
void AppendJsonEscaped(std::string_view text, std::string& out);

void AppendInt(int v, std::string& out) {
  // The longest int, -2147483648, takes 11 characters, so the conversion cannot run out of room.
  char buf[16];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
  out.append(buf, end);
}

}  // namespace

namespace {
// For text already validated as a whole.
void ValidUtf8ToUtf16(std::string_view in, std::u16string& out) {
  out.clear();
  // The unchecked decoder trusts each lead byte and would read past the end on a truncated
  // sequence, hence the need for validated input.
  utf8::unchecked::utf8to16(in.begin(), in.end(), std::back_inserter(out));
}
}  // namespace

// On invalid input `out` is left as it was.
bool Utf8ToUtf16(std::string_view in, std::u16string& out) {
  if (utf8::find_invalid(in.begin(), in.end()) != in.end()) return false;
  ValidUtf8ToUtf16(in, out);
  return true;
}

void AppendUtf8(std::u16string_view in, std::string& out) {
  auto it = std::back_inserter(out);
  for (size_t i = 0; i < in.size(); ++i) {
    char32_t c = in[i];
    // Joins a surrogate pair: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < in.size() && in[i + 1] >= 0xDC00 &&
        in[i + 1] <= 0xDFFF) {
      c = 0x10000 + ((c - 0xD800) << 10) + (in[i + 1] - 0xDC00);
      ++i;
    } else if (c >= 0xD800 && c <= 0xDFFF) {
      // Half a pair has no UTF-8 form and the unchecked append would not notice, so U+FFFD takes
      // its place.
      c = 0xFFFD;
    }
    if (c < 0x80) {
      out.push_back(static_cast<char>(c));
    } else {
      it = utf8::unchecked::append(c, it);
    }
  }
}

namespace {

// Names a header may give each field (compared without regard to case).
constexpr std::array<std::array<std::string_view, 6>, 5> kHeaderNames = {{
    {"street"},
    {"city"},
    {"state"},
    {"zip", "zipcode", "zip_code", "postcode", "post_code", "postal_code"},
    {"country", "country_code"},
}};

bool IsHeaderName(std::string_view name, size_t field) {
  for (std::string_view n : kHeaderNames[field]) {
    // Shorter rows of the table are padded with empty names; without this test an empty column
    // would pass as a header name.
    if (!n.empty() && EqualsNoCase(name, n)) return true;
  }
  return false;
}

}  // namespace

// True only when the first five columns name the fields in order. `extra_names` may be null and is
// set only on success; it gets the further columns with their leading tab, so
// "street,city,state,zip,country,id" with tabs for commas yields a tab and "id".
bool IsTsvHeader(std::string_view line, std::string* extra_names) {
  line = StripCr(line);
  for (size_t i = 0; i < kFieldNames.size(); ++i) {
    const size_t tab = line.find('\t');
    if (!IsHeaderName(line.substr(0, tab), i)) return false;
    if (tab == std::string_view::npos) {
      if (i + 1 != kFieldNames.size()) return false;
      line = {};
    } else {
      line.remove_prefix(i + 1 == kFieldNames.size() ? tab : tab + 1);
    }
  }
  if (utf8::find_invalid(line.begin(), line.end()) != line.end()) return false;
  if (extra_names != nullptr) extra_names->assign(line);
  return true;
}

bool ParseTsv(std::string_view line, Record& out, std::string& error) {
  line = StripCr(line);
  // Checking the whole line is enough for the pieces: a tab is a single ASCII byte, so cutting
  // there never splits a sequence.
  if (utf8::find_invalid(line.begin(), line.end()) != line.end()) {
    error = "invalid UTF-8";
    return false;
  }
  // Normalize passes the fields on as C strings, where a NUL would end the text early.
  if (line.find('\0') != std::string_view::npos) {
    error = "a NUL byte in a field";
    return false;
  }
  // Fields are one more than tabs, so an empty line counts as 1 and is refused.
  size_t count = 1;
  for (char c : line) count += c == '\t';
  if (count < kFieldNames.size()) {
    error = "expected 5 tab-separated fields (street, city, state, zip, country), found " +
            std::to_string(count);
    return false;
  }
  for (size_t i = 0; i < kFieldNames.size(); ++i) {
    const size_t tab = line.find('\t');
    ValidUtf8ToUtf16(line.substr(0, tab), *FieldByIndex(out.address, i));
    // The fifth field ends at the first extra column, which keeps its tab.
    line.remove_prefix(tab == std::string_view::npos ? line.size()
                       : i + 1 == kFieldNames.size() ? tab
                                                      : tab + 1);
  }
  out.extra.assign(line);
  return true;
}

namespace {

// The end of the JSON value that starts at `i` of a text already known to be
// valid JSON.
size_t SkipString(std::string_view t, size_t i) {
  for (++i; i < t.size() && t[i] != '"'; ++i) {
    // Steps over the escaped character, so that \" does not end the string.
    if (t[i] == '\\') ++i;
  }
  return i + 1;
}

size_t SkipValue(std::string_view t, size_t i) {
  if (t[i] == '"') return SkipString(t, i);
  if (t[i] == '{' || t[i] == '[') {
    // One counter serves both kinds of bracket because valid JSON nests them properly. Strings are
    // skipped whole, so brackets inside them do not count.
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
  for (std::string_view k : {"line", "slice_start", "slice_length", "country_name", "format_id",
                             "error"}) {
    if (key == k) return true;
  }
  return false;
}

}  // namespace

bool ParseJsonLine(simdjson::dom::parser& parser, std::string_view line, Record& out,
                   std::string& error) {
  line = StripCr(line);
  // The record is reused from line to line and a key may be absent, so old values must go first.
  for (size_t i = 0; i < kFieldNames.size(); ++i) FieldByIndex(out.address, i)->clear();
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
  // The parser yields members in text order, duplicates included, and `at` moves through the raw
  // line in step with it. In {"id":7,"zip":501} the first member starts at 1, its value at 6, and
  // `at` ends at 8, where "zip" begins.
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
        // The comma comes first so that `extra` can follow format_id directly: here it becomes
        // ,"id":7.
        out.extra.push_back(',');
        out.extra.append(raw_member);
      }
      continue;
    }
    if (value.is_null()) {
      // For a repeated key the last value wins, so a later null must erase an earlier text.
      FieldByIndex(out.address, i)->clear();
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
    Utf8ToUtf16(text, *FieldByIndex(out.address, i));
  }
  return true;
}

void AppendTsv(const Result& r, std::string_view extra, std::string& out) {
  // TSV cannot carry tabs or line breaks inside a field: write them escaped.
  std::string text;
  for (const std::u16string* s : {&r.line, &r.country_name}) {
    text.clear();
    AppendUtf8(*s, text);
    AppendTsvText(text, out);
    // The slice columns belong between the composed line and the country name, so they are written
    // after the first text only.
    if (s == &r.line) {
      out.push_back('\t');
      AppendInt(r.slice_start, out);
      out.push_back('\t');
      AppendInt(r.slice_length, out);
    }
    out.push_back('\t');
  }
  AppendInt(r.format_id, out);
  out.append(extra);
  out.push_back('\n');
}

namespace {
void AppendJsonString(std::u16string_view s, std::string& out) {
  std::string text;
  AppendUtf8(s, text);
  AppendJsonEscaped(text, out);
}
}  // namespace

namespace {
// `text` is valid UTF-8.
void AppendJsonEscaped(std::string_view text, std::string& out) {
  out.push_back('"');
  // Unsigned, so that bytes of multibyte characters compare above 0x20 and are copied as they are.
  for (unsigned char c : text) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (c < 0x20) {
          static constexpr char kHex[] = "0123456789abcdef";
          out += "\\u00";
          out.push_back(kHex[c >> 4]);
          out.push_back(kHex[c & 15]);
        } else {
          out.push_back(static_cast<char>(c));
        }
    }
  }
  out.push_back('"');
}
}  // namespace

// `extra` must be empty or start with a comma, and is not escaped again.
void AppendJsonLine(const Result& r, std::string_view extra, std::string& out) {
  out += "{\"line\":";
  AppendJsonString(r.line, out);
  out += ",\"slice_start\":";
  AppendInt(r.slice_start, out);
  out += ",\"slice_length\":";
  AppendInt(r.slice_length, out);
  out += ",\"country_name\":";
  AppendJsonString(r.country_name, out);
  out += ",\"format_id\":";
  AppendInt(r.format_id, out);
  out.append(extra);
  out += "}\n";
}

// Keeps the five columns of a result: an empty line, "error", the line number, the reason and an
// empty format id.
void AppendTsvError(size_t line_number, std::string_view reason, std::string& out) {
  out += "\terror\t";
  out += std::to_string(line_number);
  out.push_back('\t');
  AppendTsvText(reason, out);
  out += "\t\n";
}

// Here "line" holds the input line's number, whereas in a result it holds the composed text; the
// "error" key tells the two apart.
void AppendJsonError(size_t line_number, std::string_view reason, std::string& out) {
  out += "{\"line\":";
  out += std::to_string(line_number);
  out += ",\"error\":";
  AppendJsonText(reason, out);
  out += "}\n";
}

// Takes any bytes: invalid sequences are replaced first, since the escaping step copies high bytes
// unchecked.
void AppendJsonText(std::string_view bytes, std::string& out) {
  std::string valid;
  utf8::replace_invalid(bytes.begin(), bytes.end(), std::back_inserter(valid));
  AppendJsonEscaped(valid, out);
}

}  // namespace addrnorm
