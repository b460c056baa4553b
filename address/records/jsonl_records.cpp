#include "jsonl_records.h"

#include "field_checks.h"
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

// The bit of a result key in Record::dropped_keys, or 0 for another key.
unsigned ResultKeyBit(std::string_view key) {
  for (size_t i = 0; i < kResultKeys.size(); ++i) {
    if (key == kResultKeys[i]) return 1u << i;
  }
  return 0;
}

int FieldIndex(std::string_view key) {
  for (size_t i = 0; i < kFieldNames.size(); ++i) {
    if (key == kFieldNames[i]) return static_cast<int>(i);
  }
  return -1;
}

std::string NotTextError(size_t field) {
  return "bad JSON: \"" + std::string(kFieldNames[field]) + "\" must be a string, a number or null";
}

// A second reader for the lines the fast parser refuses.  Some of them are
// JSON all the same: numbers past what a double or a 64-bit integer holds
// (1e400, thirty digits), escaped lone surrogates ("\udc00").  Nothing reads
// the members that pass through, so they must not make a line malformed;
// this reader checks the grammar alone and keeps their text as written.
class LenientReader {
 public:
  explicit LenientReader(std::string_view text) : t_(text) {}

  // False when the line is not one JSON object.  Otherwise `out` is filled
  // and `error` says what makes the line malformed all the same (a field of
  // another type), or stays empty.
  bool Object(Record& out, std::string& error) {
    Blanks();
    if (!Take('{')) return false;
    Blanks();
    if (Take('}')) return AtEnd();
    for (;;) {
      Blanks();
      const size_t member_start = i_;
      if (!String(&key_)) return false;
      Blanks();
      if (!Take(':')) return false;
      Blanks();
      const size_t value_start = i_;
      const int field = FieldIndex(Ascii(key_));
      if (field < 0) {
        if (!Value()) return false;
        if (const unsigned bit = ResultKeyBit(Ascii(key_))) {
          out.dropped_keys |= bit;
        } else {
          out.extra.push_back(',');
          out.extra.append(t_.substr(member_start, i_ - member_start));
        }
      } else {
        std::u16string& value = FieldByIndex(out.address, static_cast<size_t>(field));
        if (Peek() == '"') {
          if (!String(&value)) return false;
          if (HasNul(value) && error.empty()) error = NulInFieldReason(static_cast<size_t>(field));
        } else if (Peek() == '-' || (Peek() >= '0' && Peek() <= '9')) {
          if (!Number()) return false;
          ValidUtf8ToUtf16(t_.substr(value_start, i_ - value_start), value);
        } else if (Word("null")) {
          value.clear();
        } else {
          if (!Value()) return false;
          if (error.empty()) error = NotTextError(static_cast<size_t>(field));
        }
      }
      Blanks();
      if (Take(',')) continue;
      if (Take('}')) return AtEnd();
      return false;
    }
  }

 private:
  // Deeper values are refused, as the fast parser refuses them.
  static constexpr size_t kMaxDepth = 1024;

  char Peek() const { return i_ < t_.size() ? t_[i_] : '\0'; }
  bool Take(char c) {
    if (Peek() != c || i_ >= t_.size()) return false;
    ++i_;
    return true;
  }
  void Blanks() { i_ = SkipBlanks(t_, i_); }
  bool AtEnd() {
    Blanks();
    return i_ == t_.size();
  }
  bool Word(std::string_view w) {
    if (t_.substr(i_, w.size()) != w) return false;
    i_ += w.size();
    return true;
  }
  bool Digits() {
    const size_t start = i_;
    while (Peek() >= '0' && Peek() <= '9') ++i_;
    return i_ > start;
  }
  bool Number() {
    Take('-');
    if (!Take('0') && !Digits()) return false;
    if (Take('.') && !Digits()) return false;
    if (Take('e') || Take('E')) {
      if (!Take('+')) Take('-');
      if (!Digits()) return false;
    }
    return true;
  }

  // A key as the field and result names are written, or empty.
  std::string_view Ascii(const std::u16string& key) {
    ascii_.clear();
    for (char16_t c : key) {
      if (c == 0 || c >= 0x80) return {};
      ascii_.push_back(static_cast<char>(c));
    }
    return ascii_;
  }

  // A string from its opening quote to past its closing one, decoded into
  // `decoded` unless null.  The line is valid UTF-8, checked as a whole.
  bool String(std::u16string* decoded) {
    if (!Take('"')) return false;
    if (decoded != nullptr) decoded->clear();
    size_t run = i_;
    auto flush = [&] {
      if (decoded == nullptr || i_ == run) return;
      ValidUtf8ToUtf16(t_.substr(run, i_ - run), part_);
      decoded->append(part_);
    };
    while (i_ < t_.size()) {
      const unsigned char c = static_cast<unsigned char>(t_[i_]);
      if (c < 0x20) return false;
      if (c == '"') {
        flush();
        ++i_;
        return true;
      }
      if (c != '\\') {
        ++i_;
        continue;
      }
      flush();
      if (i_ + 1 >= t_.size()) return false;
      char16_t unit = 0;
      switch (t_[i_ + 1]) {
        case '"': unit = u'"'; break;
        case '\\': unit = u'\\'; break;
        case '/': unit = u'/'; break;
        case 'b': unit = u'\b'; break;
        case 'f': unit = u'\f'; break;
        case 'n': unit = u'\n'; break;
        case 'r': unit = u'\r'; break;
        case 't': unit = u'\t'; break;
        case 'u':
          if (t_.size() - i_ < 6) return false;
          for (size_t k = 2; k < 6; ++k) {
            const char h = t_[i_ + k];
            const int v = h >= '0' && h <= '9'   ? h - '0'
                          : h >= 'a' && h <= 'f' ? h - 'a' + 10
                          : h >= 'A' && h <= 'F' ? h - 'A' + 10
                                                 : -1;
            if (v < 0) return false;
            unit = static_cast<char16_t>(unit * 16 + v);
          }
          i_ += 4;  // the hex digits; the escape's two bytes below
          break;
        default:
          return false;
      }
      i_ += 2;
      // Each unit as it is written: a pair gives its two halves, a lone
      // half stays alone.
      if (decoded != nullptr) decoded->push_back(unit);
      run = i_;
    }
    return false;
  }

  // Any value, objects and arrays walked without recursion.
  bool Value() {
    std::string closers;
    auto key = [&] {
      Blanks();
      if (!String(nullptr)) return false;
      Blanks();
      return Take(':');
    };
    for (;;) {
      Blanks();
      const char c = Peek();
      if (c == '{' || c == '[') {
        if (closers.size() >= kMaxDepth) return false;
        closers.push_back(c == '{' ? '}' : ']');
        ++i_;
        Blanks();
        if (!Take(closers.back())) {
          if (closers.back() == '}' && !key()) return false;
          continue;
        }
        closers.pop_back();
      } else if (c == '"') {
        if (!String(nullptr)) return false;
      } else if (c == '-' || (c >= '0' && c <= '9')) {
        if (!Number()) return false;
      } else if (!Word("true") && !Word("false") && !Word("null")) {
        return false;
      }
      // After a value: a comma and the next one, or the end of what holds it.
      for (;;) {
        if (closers.empty()) return true;
        Blanks();
        if (Take(',')) {
          if (closers.back() == '}' && !key()) return false;
          break;
        }
        if (!Take(closers.back())) return false;
        closers.pop_back();
      }
    }
  }

  std::string_view t_;
  size_t i_ = 0;
  std::u16string key_, part_;
  std::string ascii_;
};

}  // namespace

bool ParseJsonLine(simdjson::dom::parser& parser, std::string_view line, Record& out,
                   std::string& error) {
  line = StripCr(line);
  for (size_t i = 0; i < kFieldNames.size(); ++i) FieldByIndex(out.address, i).clear();
  out.extra.clear();
  out.dropped_keys = 0;
  // The parser reads up to SIMDJSON_PADDING bytes past the text; one buffer
  // per thread holds the line with that much room behind it.
  thread_local std::string scratch;
  scratch.assign(line);
  scratch.resize(line.size() + simdjson::SIMDJSON_PADDING);
  simdjson::dom::element doc;
  if (auto e = parser.parse(scratch.data(), line.size(), false).get(doc); e) {
    std::string why;
    if (IsValidUtf8(line) && LenientReader(line).Object(out, why)) {
      if (why.empty()) return true;
      error = std::move(why);
      return false;
    }
    for (size_t i = 0; i < kFieldNames.size(); ++i) FieldByIndex(out.address, i).clear();
    out.extra.clear();
    out.dropped_keys = 0;
    error = std::string("bad JSON: ") + simdjson::error_message(e);
    return false;
  }
  simdjson::dom::object object;
  if (auto e = doc.get_object().get(object); e) {
    error = "bad JSON: a line must hold one object";
    return false;
  }
  // The members in the order of the text, for the raw text of numbers and of
  // the members that pass through.  A field of another type makes the line
  // malformed, but the members after it are still read for the error record.
  bool ok = true;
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

    const int field = FieldIndex(key);
    if (field < 0) {
      if (const unsigned bit = ResultKeyBit(key)) {
        out.dropped_keys |= bit;
      } else {
        out.extra.push_back(',');
        out.extra.append(raw_member);
      }
      continue;
    }
    const size_t i = static_cast<size_t>(field);
    if (value.is_null()) {
      FieldByIndex(out.address, i).clear();
      continue;
    }
    std::string_view text;
    if (value.is_number()) {
      text = raw_value;  // a postal code written as a number keeps its digits as written
    } else if (auto e = value.get_string().get(text); e) {
      if (ok) error = NotTextError(i);
      ok = false;
      continue;
    }
    if (text.find('\0') != std::string_view::npos) {
      if (ok) error = NulInFieldReason(i);
      ok = false;
      continue;
    }
    // The parser has checked the whole line's UTF-8.
    ValidUtf8ToUtf16(text, FieldByIndex(out.address, i));
  }
  return ok;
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

void AppendJsonError(size_t line_number, std::string_view reason, std::string_view extra,
                     std::string& out) {
  out += "{\"error\":";
  AppendJsonText(reason, out);
  out += ",\"input_line\":";
  AppendInt(static_cast<long long>(line_number), out);
  out += extra;
  out += "}\n";
}

}  // namespace addrnorm
