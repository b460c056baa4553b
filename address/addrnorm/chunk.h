// A chunk of the batch run: a block of input as read, the lines in it (views
// by offset), and after a worker has been over it the output of those lines
// and what must be reported about them.  Chunks are recycled, so their
// buffers keep their capacity and a long run allocates nothing per line.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace addrnorm {

struct LineRef {
  size_t begin;   // offset in the chunk's text
  size_t length;  // without the line end; cut to the line limit when too long
  size_t number;  // 1-based, counting blank lines too
  bool too_long;
  bool bad_header = false;  // a first line that names a field twice
};

// A line the writer must say something about, in line order.
struct Note {
  enum Kind : std::uint8_t { kMalformed, kUnknownCountry, kCut, kDroppedKeys };
  Kind kind;
  std::uint32_t line;  // index in the chunk's lines
  size_t out_begin;    // where the line's output starts
  // The reason in `reasons`, or the code in `codes`; for kDroppedKeys the
  // keys as Record::dropped_keys has them.
  size_t text_begin;
  size_t text_length;
};

struct Chunk {
  // Input bytes: `text.size()` is the capacity, `text_size` what is filled.
  std::string text;
  size_t text_size = 0;
  std::vector<LineRef> lines;

  std::string out;
  std::vector<Note> notes;
  std::string reasons;
  std::u16string codes;
  bool done = false;  // guarded by the workers' lock

  std::string_view Line(const LineRef& l) const { return {text.data() + l.begin, l.length}; }
  std::string_view Reason(const Note& n) const {
    return {reasons.data() + n.text_begin, n.text_length};
  }
  std::u16string_view Code(const Note& n) const {
    return {codes.data() + n.text_begin, n.text_length};
  }

  void Reset() {
    text_size = 0;
    lines.clear();
    out.clear();
    notes.clear();
    reasons.clear();
    codes.clear();
    done = false;
  }
};

}  // namespace addrnorm
