#include "tsv_records.h"

#include <array>
#include <cstring>

#include "utf_text.h"

namespace addrnorm {
namespace {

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
    if (!n.empty() && EqualsNoCase(name, n)) return true;
  }
  return false;
}

}  // namespace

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
  if (!IsValidUtf8(line)) return false;
  if (extra_names != nullptr) extra_names->assign(line);
  return true;
}

bool ParseTsv(std::string_view line, Record& out, std::string& error) {
  line = StripCr(line);
  if (!IsValidUtf8(line)) {
    error = "invalid UTF-8";
    return false;
  }
  if (std::memchr(line.data(), '\0', line.size()) != nullptr) {
    error = "a NUL byte in a field";
    return false;
  }
  // The field ends, found before anything is converted: a line with too few
  // fields is malformed whatever it holds.
  std::array<size_t, 5> ends{};
  size_t count = 0;
  for (size_t at = 0; count < ends.size(); ++count) {
    const void* tab = std::memchr(line.data() + at, '\t', line.size() - at);
    if (tab == nullptr) {
      ends[count++] = line.size();
      break;
    }
    ends[count] = static_cast<size_t>(static_cast<const char*>(tab) - line.data());
    at = ends[count] + 1;
  }
  if (count < kFieldNames.size()) {
    error = "expected 5 tab-separated fields (street, city, state, zip, country), found " +
            std::to_string(count);
    return false;
  }
  size_t begin = 0;
  for (size_t i = 0; i < kFieldNames.size(); ++i) {
    ValidUtf8ToUtf16(line.substr(begin, ends[i] - begin), FieldByIndex(out.address, i));
    begin = ends[i] + 1;
  }
  // The fifth field ends at the first extra column, which keeps its tab.
  out.extra.assign(line.substr(ends[4]));
  return true;
}

void AppendTsv(const Result& r, std::string_view extra, std::string& out) {
  RecordWriter w(out);
  w.TsvEscaped(r.line);
  w.Char('\t');
  w.Int(r.slice_start);
  w.Char('\t');
  w.Int(r.slice_length);
  w.Char('\t');
  w.TsvEscaped(r.country_name);
  w.Char('\t');
  w.Int(r.format_id);
  w.Text(extra);
  w.Char('\n');
}

void AppendTsvError(size_t line_number, std::string_view reason, std::string& out) {
  out += "\terror\t";
  AppendInt(static_cast<long long>(line_number), out);
  out.push_back('\t');
  AppendTsvText(reason, out);
  out += "\t\n";
}

}  // namespace addrnorm
