// Speed of the address engine: the in-process pipeline (dispatcher and
// composer, as addrtool and the Java binding run it) per extractor family and
// on the mixed corpus, the Hanja conversion, and the country-name lookup.
#include <benchmark/benchmark.h>

#include <string>

#include "address/core.h"
#include "address/countries.h"
#include "address/hanja.h"
#include "corpus.h"

namespace {

void RunPipeline(const bench::Address& a, char16_t* line) {
  RunAddressPipeline(
      {a.street.c_str(), a.city.c_str(), a.state.c_str(), a.zip.c_str(), a.country.c_str()},
      line);
}

void BM_Pipeline(benchmark::State& state) {
  const auto family = static_cast<bench::Family>(state.range(0));
  const auto& rows = bench::Corpus(family);
  char16_t line[kComposedLineUnits];
  size_t i = 0;
  for (auto _ : state) {
    RunPipeline(rows[i], line);
    benchmark::DoNotOptimize(line[0]);
    if (++i == rows.size()) i = 0;
  }
  state.SetItemsProcessed(state.iterations());
  state.SetLabel(family == bench::kFamilies ? "mixed" : bench::kFamilyNames[family]);
}
BENCHMARK(BM_Pipeline)->DenseRange(0, bench::kFamilies)->ArgName("family");

void BM_HanjeToHangul(benchmark::State& state) {
  // A line of Hanja, Hangul, digits and Latin letters, as Korean cards mix them.
  const std::u16string text =
      u"서울特別市 中區 明洞 1-2 大韓빌딩 3層, 釜山廣域市 海雲臺區 Haeundae-ro 264, 04536";
  std::u16string work;
  for (auto _ : state) {
    work = text;
    HanjeToHangul(work.data());
    benchmark::DoNotOptimize(work.data());
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(text.size()));
  state.SetLabel("UTF-16 units");
}
BENCHMARK(BM_HanjeToHangul);

void BM_CountryNameLookup(benchmark::State& state) {
  const char16_t* names[] = {u"Japan", u"Deutschland", u"大韓民国", u"Россия", u"États-Unis",
                             u"Nowhere Land", u"台灣", u"Brasil"};
  bool languages[64];
  size_t i = 0;
  for (auto _ : state) {
    int index = -1;
    benchmark::DoNotOptimize(GetCtryCodeByCtryName(names[i], index, languages));
    benchmark::DoNotOptimize(index);
    if (++i == std::size(names)) i = 0;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CountryNameLookup);

}  // namespace

BENCHMARK_MAIN();
