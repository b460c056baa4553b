#include "corpus.h"

#include <array>
#include <fstream>
#include <stdexcept>

#ifndef CARDADDR_BENCH_CORPUS
#error "CARDADDR_BENCH_CORPUS must name the corpus file"
#endif

namespace bench {
namespace {

std::u16string Utf16(const std::string& s) {
  std::u16string out;
  for (size_t i = 0; i < s.size();) {
    unsigned char c = s[i];
    char32_t cp;
    int n;
    if (c < 0x80) { cp = c; n = 1; }
    else if (c < 0xE0) { cp = c & 0x1F; n = 2; }
    else if (c < 0xF0) { cp = c & 0x0F; n = 3; }
    else { cp = c & 0x07; n = 4; }
    for (int k = 1; k < n && i + k < s.size(); ++k) cp = (cp << 6) | (s[i + k] & 0x3F);
    i += n;
    if (cp >= 0x10000) {
      cp -= 0x10000;
      out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    } else {
      out.push_back(static_cast<char16_t>(cp));
    }
  }
  return out;
}

std::vector<Address> Load() {
  std::ifstream in(CARDADDR_BENCH_CORPUS);
  if (!in) throw std::runtime_error("cannot open " CARDADDR_BENCH_CORPUS);
  std::vector<Address> rows;
  std::string line;
  std::getline(in, line);  // header
  while (std::getline(in, line)) {
    std::array<std::string, 5> f;
    size_t k = 0;
    for (char c : line) {
      if (c == '\t' && k < 4) ++k;
      else f[k].push_back(c);
    }
    rows.push_back({Utf16(f[0]), Utf16(f[1]), Utf16(f[2]), Utf16(f[3]), Utf16(f[4]),
                    static_cast<Family>(rows.size() % kFamilies)});
  }
  return rows;
}

}  // namespace

const std::vector<Address>& Corpus(Family family) {
  static const std::vector<Address> all = Load();
  static const std::array<std::vector<Address>, kFamilies> by_family = [] {
    std::array<std::vector<Address>, kFamilies> f;
    for (const Address& a : all) f[a.family].push_back(a);
    return f;
  }();
  return family == kFamilies ? all : by_family[family];
}

}  // namespace bench
