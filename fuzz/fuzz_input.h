// Cutting a fuzzer's byte string into the inputs of one call.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

namespace fuzz {

class Input {
 public:
  Input(const uint8_t* data, size_t size) : p_(data), end_(data + size) {}

  bool empty() const { return p_ == end_; }

  uint8_t Byte() { return p_ < end_ ? *p_++ : 0; }

  int Int(int lo, int hi) {
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v = (v << 8) | Byte();
    // 64-bit, so that the full int range does not overflow.
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(hi) - lo) + 1;
    return static_cast<int>(lo + static_cast<int64_t>(v % span));
  }

  // A UTF-16 string: a length byte, then that many units (two bytes each,
  // low byte first); a zero unit ends the string early as a terminator would.
  std::u16string Utf16(size_t max_units = 255) {
    size_t n = Byte();
    if (n > max_units) n = max_units;
    std::u16string s;
    for (size_t i = 0; i < n && p_ + 1 < end_; ++i, p_ += 2) {
      const char16_t u = static_cast<char16_t>(p_[0] | (p_[1] << 8));
      if (u == 0) break;
      s.push_back(u);
    }
    return s;
  }

  // Whatever is left, as UTF-16 units.
  std::u16string RestUtf16() {
    std::u16string s;
    for (; p_ + 1 < end_; p_ += 2) {
      const char16_t u = static_cast<char16_t>(p_[0] | (p_[1] << 8));
      if (u != 0) s.push_back(u);
    }
    p_ = end_;
    return s;
  }

  std::string RestBytes() {
    std::string s(reinterpret_cast<const char*>(p_), end_ - p_);
    p_ = end_;
    return s;
  }

  std::string Bytes(size_t max) {
    size_t n = Byte();
    if (n > max) n = max;
    if (n > static_cast<size_t>(end_ - p_)) n = end_ - p_;
    std::string s(reinterpret_cast<const char*>(p_), n);
    p_ += n;
    return s;
  }

 private:
  const uint8_t* p_;
  const uint8_t* end_;
};

}  // namespace fuzz
