// The mixed benchmark corpus (bench/data/addresses.tsv) as UTF-16 fields.
// make_corpus.py writes the families in turn, so row i belongs to family i % 6.
#pragma once

#include <string>
#include <vector>

namespace bench {

enum Family { kKorean, kJapanese, kChinese, kEnglish, kEuropean, kLatinAsian, kFamilies };

inline constexpr const char* kFamilyNames[kFamilies] = {"Korean",  "Japanese", "Chinese",
                                                        "English", "European", "LatinAsian"};

struct Address {
  std::u16string street, city, state, zip, country;
  Family family;
};

// All rows of the corpus, or those of one family (kFamilies for all).
const std::vector<Address>& Corpus(Family family = kFamilies);

}  // namespace bench
