#include "records.h"

#include <simdjson.h>
#include <utf8cpp/utf8.h>

#include <array>
#include <charconv>

namespace addrnorm {
namespace {

constexpr std::array<std::string_view, 5> kFieldNames = {"street", "city", "state", "zip",
                                                         "country"};

std::string_view StripCr(std::string_view line) {
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return line;
}

std::u16string* FieldByIndex(Address& a, size_t i) {
  std::u16string* fields[] = {&a.street, &a.city, &a.state, &a.zip, &a.country};
  return fields[i];
}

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

void AppendInt(int v, std::string& out) {
  char buf[16];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
  out.append(buf, end);
}

}  // namespace

namespace {
// For text already validated as a whole.
void ValidUtf8ToUtf16(std::string_view in, std::u16string& out) {
  out.clear();
  utf8::unchecked::utf8to16(in.begin(), in.end(), std::back_inserter(out));
}
}  // namespace

bool Utf8ToUtf16(std::string_view in, std::u16string& out) {
  if (utf8::find_invalid(in.begin(), in.end()) != in.end()) return false;
  ValidUtf8ToUtf16(in, out);
  return true;
}

void AppendUtf8(std::u16string_view in, std::string& out) {
  auto it = std::back_inserter(out);
  for (size_t i = 0; i < in.size(); ++i) {
    char32_t c = in[i];
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < in.size() && in[i + 1] >= 0xDC00 &&
        in[i + 1] <= 0xDFFF) {
      c = 0x10000 + ((c - 0xD800) << 10) + (in[i + 1] - 0xDC00);
      ++i;
    } else if (c >= 0xD800 && c <= 0xDFFF) {
      c = 0xFFFD;
    }
    if (c < 0x80) {
      out.push_back(static_cast<char>(c));
    } else {
      it = utf8::unchecked::append(c, it);
    }
  }
}

bool IsTsvHeader(std::string_view line) {
  line = StripCr(line);
  for (size_t i = 0; i < kFieldNames.size(); ++i) {
    const size_t tab = line.find('\t');
    const std::string_view name = line.substr(0, tab);
    if (!EqualsNoCase(name, kFieldNames[i])) return false;
    if ((tab == std::string_view::npos) != (i + 1 == kFieldNames.size())) return false;
    if (tab != std::string_view::npos) line.remove_prefix(tab + 1);
  }
  return true;
}

bool ParseTsv(std::string_view line, Address& out, std::string& error) {
  line = StripCr(line);
  if (utf8::find_invalid(line.begin(), line.end()) != line.end()) {
    error = "invalid UTF-8";
    return false;
  }
  size_t count = 1;
  for (char c : line) count += c == '\t';
  if (count != kFieldNames.size()) {
    error = "expected 5 tab-separated fields (street, city, state, zip, country), found " +
            std::to_string(count);
    return false;
  }
  for (size_t i = 0; i < kFieldNames.size(); ++i) {
    const size_t tab = line.find('\t');
    ValidUtf8ToUtf16(line.substr(0, tab), *FieldByIndex(out, i));
    if (tab != std::string_view::npos) line.remove_prefix(tab + 1);
  }
  return true;
}

bool ParseJsonLine(simdjson::dom::parser& parser, std::string_view line, Address& out,
                   std::string& error) {
  line = StripCr(line);
  for (size_t i = 0; i < kFieldNames.size(); ++i) FieldByIndex(out, i)->clear();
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
  for (auto [key, value] : object) {
    size_t i = 0;
    while (i < kFieldNames.size() && key != kFieldNames[i]) ++i;
    if (i == kFieldNames.size() || value.is_null()) continue;  // other keys are not ours
    std::string_view text;
    if (auto e = value.get_string().get(text); e) {
      error = "bad JSON: \"" + std::string(key) + "\" must be a string or null";
      return false;
    }
    Utf8ToUtf16(text, *FieldByIndex(out, i));
  }
  return true;
}

void AppendTsv(const Result& r, std::string& out) {
  // TSV cannot carry tabs or line breaks inside a field: write them escaped.
  std::string text;
  for (const std::u16string* s : {&r.line, &r.country_name}) {
    text.clear();
    AppendUtf8(*s, text);
    for (char c : text) {
      switch (c) {
        case '\t': out += "\\t"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\\': out += "\\\\"; break;
        default: out.push_back(c);
      }
    }
    if (s == &r.line) {
      out.push_back('\t');
      AppendInt(r.slice_start, out);
      out.push_back('\t');
      AppendInt(r.slice_length, out);
    }
    out.push_back('\t');
  }
  AppendInt(r.format_id, out);
  out.push_back('\n');
}

namespace {
void AppendJsonString(std::u16string_view s, std::string& out) {
  std::string text;
  AppendUtf8(s, text);
  out.push_back('"');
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

void AppendJsonLine(const Result& r, std::string& out) {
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
  out += "}\n";
}

}  // namespace addrnorm
