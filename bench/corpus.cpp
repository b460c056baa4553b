/*
 * Loads the benchmark corpus on the first call to Corpus and keeps it until the program ends. Load
 * parses the rows and gives each a family by its position; Corpus then copies them into one list
 * per family and hands out references to these lists or to the full one.
 */
#include "corpus.h"

#include <array>
#include <fstream>
#include <stdexcept>

#include "record_format.h"

#ifndef CARDADDR_BENCH_CORPUS
#error "CARDADDR_BENCH_CORPUS must name the corpus file"
#endif

namespace bench {
namespace {

// Read as the batch front-end reads it: the header maps the columns, each row
// goes through the record layer's TSV reader (and its UTF-8 decoding).
std::vector<Address> Load() {
  std::ifstream in(CARDADDR_BENCH_CORPUS);
  // The message is joined from adjacent literals, so the macro must expand to a string literal.
  if (!in) throw std::runtime_error("cannot open " CARDADDR_BENCH_CORPUS);
  std::vector<Address> rows;
  std::string line, extra_names, error;
  std::getline(in, line);
  addrnorm::TsvLayout layout;
  if (addrnorm::ReadTsvHeader(line, layout, extra_names, error) != addrnorm::TsvHeader::kHeader) {
    throw std::runtime_error(CARDADDR_BENCH_CORPUS " has no header line");
  }
  addrnorm::TsvRecords format(layout);
  addrnorm::Record record;
  while (std::getline(in, line)) {
    if (line.empty()) continue;
    if (!format.Read(line, record, error)) {
      throw std::runtime_error(CARDADDR_BENCH_CORPUS ": line " + std::to_string(rows.size() + 2) +
                               ": " + error);
    }
    const addrnorm::Address& a = record.address;
    // The size before the push is the row's own index: row 0 gets family 0 and row 7 gets 7 % 6 =
    // 1. Adding or removing a row in the middle of the file shifts the family of all later rows.
    rows.push_back({a.street, a.city, a.state, a.zip, a.country,
                    static_cast<Family>(rows.size() % kFamilies)});
  }
  return rows;
}

}  // namespace

const std::vector<Address>& Corpus(Family family) {
  static const std::vector<Address> all = Load();
  // Must stay below `all`, which it reads while being built.
  static const std::array<std::vector<Address>, kFamilies> by_family = [] {
    std::array<std::vector<Address>, kFamilies> f;
    for (const Address& a : all) f[a.family].push_back(a);
    return f;
  }();
  // kFamilies is one past the last list, so it has to be caught before indexing.
  return family == kFamilies ? all : by_family[family];
}

}  // namespace bench
