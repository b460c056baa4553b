// Workloads for instruction counts under callgrind (scripts/bench): each runs
// one engine operation `repeat` times.  scripts/bench runs a workload twice
// with different repeat counts and divides the difference of the two totals,
// so start-up, corpus loading and one-time set-up cancel out and what remains
// is the exact marginal cost of the operation, whatever the inlining.
//
//   instr_count lookup-sample <repeat>   GetCtryCodeByCtryName over 8 sample names
//   instr_count lookup-table <repeat>    ... over every name of the table
//   instr_count street <pattern> <units> <country> <repeat>
//                                         GetStreet on a street of that many units
//   instr_count compose <repeat>         DumpGoogleMapAddr over the mixed corpus
//   instr_count clear <repeat>           the same loop without the composer (its
//                                         line clearing), to subtract
//   instr_count pipeline <repeat>        RunAddressPipeline over the mixed corpus
//
// Prints the number of operations per repeat, so the caller can divide.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "address/core.h"
#include "address/countries.h"
#include "address/western.h"
#include "corpus.h"
#include "countries/country_name_tab.h"

namespace {

volatile int g_sink;

int LookupAll(const std::vector<std::u16string>& names, long repeat) {
  bool languages[64];
  for (long r = 0; r < repeat; ++r) {
    for (const auto& n : names) {
      int index = -1;
      g_sink = GetCtryCodeByCtryName(n.c_str(), index, languages) + index + languages[3];
    }
  }
  return static_cast<int>(names.size());
}

std::vector<std::u16string> SampleNames() {
  // The names of the engine benchmark: hits in several scripts and one miss.
  return {u"Japan", u"Deutschland", u"大韓民国", u"Россия", u"États-Unis", u"Nowhere Land",
          u"台灣", u"Brasil"};
}

std::vector<std::u16string> TableNames() {
  std::vector<std::u16string> names;
  for (int length = 1; length <= addr::countries::kMaxCountryNameLength; ++length) {
    for (int p = addr::countries::CtryLenPos[length]; p < addr::countries::CtryLenPos[length + 1];
         p += length + addr::countries::kEntryOverhead) {
      names.emplace_back(addr::countries::CountryNameTab + p, length);
    }
  }
  return names;
}

std::u16string Street(const std::string& pattern, long units) {
  std::u16string unit;
  if (pattern == "separators") unit = u" , ";
  else if (pattern == "english") unit = u"12 Main St, ";
  else if (pattern == "european") unit = u"Rue de la Paix 5, ";
  else if (pattern == "words") unit = u"Suite 100 Floor 3 Main Street ";
  else {
    std::fprintf(stderr, "unknown street pattern %s\n", pattern.c_str());
    std::exit(2);
  }
  std::u16string s;
  while (static_cast<long>(s.size()) < units) s += unit;
  s.resize(units);
  return s;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string what = argc > 1 ? argv[1] : "";
  if ((what == "lookup-sample" || what == "lookup-table") && argc == 3) {
    const long repeat = std::atol(argv[2]);
    const auto names = what == "lookup-sample" ? SampleNames() : TableNames();
    std::printf("%d\n", LookupAll(names, repeat));
    return 0;
  }
  if (what == "street" && argc == 6) {
    const std::u16string street = Street(argv[2], std::atol(argv[3]));
    const char16_t code[3] = {static_cast<char16_t>(argv[4][0]), static_cast<char16_t>(argv[4][1]),
                              0};
    const int country = GetCountryCodeIndex(code);
    const long repeat = std::atol(argv[5]);
    for (long r = 0; r < repeat; ++r) {
      int start = -1, length = -1;
      GetStreet(street.c_str(), start, length, country);
      g_sink = start + length;
    }
    std::printf("%zu\n", street.size());
    return 0;
  }
  if ((what == "compose" || what == "clear") && argc == 3) {
    const auto& rows = bench::Corpus();
    std::vector<std::pair<int, int>> slices;
    for (const auto& a : rows) {
      int start = -1, length = -1;
      if (!a.street.empty() && !a.country.empty()) {
        StreetProcessing(a.street.c_str(), a.country.c_str(), start, length);
      }
      slices.emplace_back(start, length);
    }
    const long repeat = std::atol(argv[2]);
    char16_t line[kComposedLineUnits];
    for (long r = 0; r < repeat; ++r) {
      for (std::size_t i = 0; i < rows.size(); ++i) {
        const auto& a = rows[i];
        std::memset(line, 0, sizeof line);
        if (what == "compose") {
          DumpGoogleMapAddr(a.street.c_str(), a.city.c_str(), a.state.c_str(), a.zip.c_str(),
                            a.country.c_str(), slices[i].first, slices[i].second, line);
        }
        g_sink = line[0];
      }
    }
    std::printf("%zu\n", rows.size());
    return 0;
  }
  if (what == "pipeline" && argc == 3) {
    const auto& rows = bench::Corpus();
    const long repeat = std::atol(argv[2]);
    char16_t line[kComposedLineUnits];
    for (long r = 0; r < repeat; ++r) {
      for (const auto& a : rows) {
        const StreetSlice slice = RunAddressPipeline(
            {a.street.c_str(), a.city.c_str(), a.state.c_str(), a.zip.c_str(), a.country.c_str()},
            line);
        g_sink = line[0] + slice.length;
      }
    }
    std::printf("%zu\n", rows.size());
    return 0;
  }
  std::fprintf(stderr, "usage: see the comment at the top of bench/instr_count.cpp\n");
  return 2;
}
