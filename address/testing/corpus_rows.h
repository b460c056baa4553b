// The address corpus (bench/data/addresses.tsv) as the engine's tests read
// it: the five fields of each row as UTF-8, the header skipped, rows of
// another width passed over.
#pragma once

#include <array>
#include <fstream>
#include <string>
#include <vector>

namespace addr::test_support {

// street, city, state, zip, country
using CorpusRow = std::array<std::string, 5>;

inline std::vector<CorpusRow> CorpusRows(const char* path) {
  std::ifstream in(path);
  std::vector<CorpusRow> rows;
  std::string line;
  std::getline(in, line);
  while (std::getline(in, line)) {
    std::vector<std::string> cells(1);
    for (char c : line) {
      if (c == '\t') cells.emplace_back();
      else cells.back() += c;
    }
    if (cells.size() == 5) rows.push_back({cells[0], cells[1], cells[2], cells[3], cells[4]});
  }
  return rows;
}

}  // namespace addr::test_support
