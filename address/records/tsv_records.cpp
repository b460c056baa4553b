#include "tsv_records.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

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

// The field a header name stands for, or -1.
int FieldOfName(std::string_view name) {
  while (!name.empty() && name.front() == ' ') name.remove_prefix(1);
  while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
  for (size_t field = 0; field < kHeaderNames.size(); ++field) {
    for (std::string_view n : kHeaderNames[field]) {
      if (!n.empty() && EqualsNoCase(name, n)) return static_cast<int>(field);
    }
  }
  return -1;
}

// The ends of a line's first `width` columns, the last of them at the next
// tab or the line's end; returns how many there are, `width` at most.
size_t ColumnEnds(std::string_view line, size_t width, size_t* ends) {
  size_t count = 0;
  for (size_t at = 0; count < width; ++count) {
    const void* tab = std::memchr(line.data() + at, '\t', line.size() - at);
    if (tab == nullptr) {
      ends[count++] = line.size();
      break;
    }
    ends[count] = static_cast<size_t>(static_cast<const char*>(tab) - line.data());
    at = ends[count] + 1;
  }
  return count;
}

bool Clean(std::string_view text) {
  return IsValidUtf8(text) && std::memchr(text.data(), '\0', text.size()) == nullptr;
}

// Why a line whose columns are all there cannot be read.
const char* Fault(std::string_view line) {
  if (!IsValidUtf8(line)) return "invalid UTF-8";
  if (std::memchr(line.data(), '\0', line.size()) != nullptr) return "a NUL byte in a field";
  return nullptr;
}

std::string TooFewColumns(const TsvLayout& layout, size_t found) {
  if (layout.positional) {
    return "expected 5 tab-separated fields (street, city, state, zip, country), found " +
           std::to_string(found);
  }
  return "expected " + std::to_string(layout.width) +
         " tab-separated columns, as the header names them, found " + std::to_string(found);
}

}  // namespace

TsvHeader ReadTsvHeader(std::string_view line, TsvLayout& layout, std::string& extra_names,
                        std::string& error) {
  line = StripCr(line);
  if (!Clean(line)) return TsvHeader::kNone;
  TsvLayout l;
  l.columns.fill(TsvLayout::kAbsent);
  std::string extras;
  size_t named = 0, unknown = 0;
  int twice = -1;
  for (size_t begin = 0, column = 0;; ++column) {
    const size_t tab = line.find('\t', begin);
    const std::string_view name =
        line.substr(begin, tab == std::string_view::npos ? std::string_view::npos : tab - begin);
    const int field = FieldOfName(name);
    if (field < 0) {
      ++unknown;
      extras.push_back('\t');
      extras.append(name);
    } else if (l.columns[field] != TsvLayout::kAbsent) {
      if (twice < 0) twice = field;
    } else {
      l.columns[field] = column;
      ++named;
    }
    if (tab == std::string_view::npos) break;
    begin = tab + 1;
  }
  // Data may hold a field name or two; a line of nothing but field names,
  // or one that names all five, is a header.
  if (named == 0 || (unknown > 0 && named < kFieldNames.size())) return TsvHeader::kNone;
  if (twice >= 0) {
    error = "the header names " + std::string(kFieldNames[twice]) +
            " twice; name each field once";
    return TsvHeader::kFaulty;
  }
  l.width = 0;
  l.positional = true;
  for (size_t field = 0; field < l.columns.size(); ++field) {
    if (l.columns[field] != TsvLayout::kAbsent) l.width = std::max(l.width, l.columns[field] + 1);
    l.positional = l.positional && l.columns[field] == field;
  }
  layout = l;
  extra_names = std::move(extras);
  return TsvHeader::kHeader;
}

bool IsTsvHeader(std::string_view line, std::string* extra_names) {
  TsvLayout layout;
  std::string names, error;
  if (ReadTsvHeader(line, layout, names, error) != TsvHeader::kHeader) return false;
  if (extra_names != nullptr) *extra_names = std::move(names);
  return true;
}

bool ParseTsv(std::string_view line, Record& out, std::string& error) {
  static const TsvLayout kPositional;
  return ParseTsv(line, kPositional, out, error);
}

bool ParseTsv(std::string_view line, const TsvLayout& layout, Record& out, std::string& error) {
  line = StripCr(line);
  out.extra.clear();
  if (layout.positional) {
    // The field ends, found before anything is converted: a line with too
    // few fields is malformed whatever it holds.
    std::array<size_t, 5> ends{};
    const size_t count = ColumnEnds(line, ends.size(), ends.data());
    const char* fault = Fault(line);
    if (fault != nullptr || count < ends.size()) {
      error = fault != nullptr ? std::string(fault) : TooFewColumns(layout, count);
      if (count == ends.size() && Clean(line.substr(ends[4]))) out.extra.assign(line.substr(ends[4]));
      return false;
    }
    // The fifth field ends at the first pass-through column, which keeps its tab.
    const std::string_view extra = line.substr(ends[4]);
    size_t begin = 0;
    for (size_t i = 0; i < kFieldNames.size(); ++i) {
      ValidUtf8ToUtf16(line.substr(begin, ends[i] - begin), FieldByIndex(out.address, i));
      begin = ends[i] + 1;
    }
    out.extra.assign(extra);
    return true;
  }

  // Columns mapped by a header: every column that is not a field passes
  // through, in the order of the line.
  thread_local std::vector<size_t> ends;
  ends.resize(layout.width);
  const size_t count = ColumnEnds(line, layout.width, ends.data());
  const char* fault = Fault(line);
  if (count < layout.width) {
    error = fault != nullptr ? std::string(fault) : TooFewColumns(layout, count);
    return false;
  }
  auto column = [&](size_t c) {
    const size_t begin = c == 0 ? 0 : ends[c - 1] + 1;
    return line.substr(begin, ends[c] - begin);
  };
  for (size_t c = 0; c < layout.width; ++c) {
    bool field = false;
    for (size_t column_of_field : layout.columns) field = field || column_of_field == c;
    if (!field) {
      out.extra.push_back('\t');
      out.extra.append(column(c));
    }
  }
  out.extra.append(line.substr(ends[layout.width - 1]));
  if (fault != nullptr) {
    error = fault;
    if (!Clean(out.extra)) out.extra.clear();
    return false;
  }
  for (size_t i = 0; i < kFieldNames.size(); ++i) {
    std::u16string& field = FieldByIndex(out.address, i);
    if (layout.columns[i] == TsvLayout::kAbsent) {
      field.clear();
    } else {
      ValidUtf8ToUtf16(column(layout.columns[i]), field);
    }
  }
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
  w.Char('\t');  // the error column, empty
  w.Text(extra);
  w.Char('\n');
}

void AppendTsvError(size_t line_number, std::string_view reason, std::string_view extra,
                    std::string& out) {
  out += "\t\t\t\t\tline ";
  AppendInt(static_cast<long long>(line_number), out);
  out += ": ";
  AppendTsvText(reason, out);
  out += extra;
  out.push_back('\n');
}

}  // namespace addrnorm
