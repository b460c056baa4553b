// Speed of the payload scrambler with the 17-byte URL key, and of RC4 side by
// side with OpenSSL's RC4 on the same data in the same run.
#include <benchmark/benchmark.h>
#include <openssl/rc4.h>

#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

#include "scrambler/easy_encoder.h"
#include "scrambler/pass_kernels.h"
#include "scrambler/rc4.h"
#include "scrambler/settings.h"

namespace {

namespace settings = scrambler::settings;

std::vector<uint8_t> Data(size_t n) {
  std::vector<uint8_t> d(n);
  uint32_t x = 12345;
  for (auto& b : d) b = static_cast<uint8_t>((x = x * 1103515245 + 12345) >> 16);
  return d;
}

void BM_ScramblerEncode(benchmark::State& state) {
  const auto data = Data(state.range(0));
  std::vector<uint8_t> out(data.size() + 2);
  for (auto _ : state) {
    benchmark::DoNotOptimize(EasyEncodeEx_Bin(data.data(), static_cast<int32_t>(data.size()),
                                              settings::kUrlKey, settings::kUrlKeyLength,
                                              out.data()));
  }
  state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ScramblerEncode)->Arg(1 << 10)->Arg(1 << 16)->Arg(1 << 20);

void BM_ScramblerDecode(benchmark::State& state) {
  const auto data = Data(state.range(0));
  std::vector<uint8_t> payload(data.size() + 2), out(data.size() + 2);
  EasyEncodeEx_Bin(data.data(), static_cast<int32_t>(data.size()), settings::kUrlKey,
                   settings::kUrlKeyLength, payload.data());
  for (auto _ : state) {
    benchmark::DoNotOptimize(EasyDecodeEx_Bin(payload.data(), static_cast<int32_t>(payload.size()),
                                              settings::kUrlKey, settings::kUrlKeyLength,
                                              out.data()));
  }
  state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ScramblerDecode)->Arg(1 << 10)->Arg(1 << 16)->Arg(1 << 20);

// The passes alone in each instruction-set form the processor runs: the
// SSSE3 form is what every x86-64-v2 machine gets, the widest is chosen at
// run time.  range(0): 0 encode, 1 decode; range(1): the form.
void BM_ScramblerPassesByForm(benchmark::State& state) {
  const scrambler::detail::Kernels* forms[8];
  const int count = scrambler::detail::SupportedKernels(forms, 8);
  if (state.range(1) >= count) {
    state.SkipWithError("form not supported here");
    return;
  }
  const auto& form = *forms[state.range(1)];
  auto data = Data(1 << 20);
  uint8_t running[settings::kUrlKeyLength];
  for (auto _ : state) {
    for (int k = 0; k < settings::kUrlKeyLength; ++k) running[k] = settings::kUrlKey[k];
    benchmark::DoNotOptimize(
        state.range(0) == 0
            ? scrambler::detail::EncodePasses(data.data(), data.size(), running,
                                              settings::kUrlKeyLength, form)
            : scrambler::detail::DecodePasses(data.data(), data.size(), running,
                                              settings::kUrlKeyLength, form));
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(data.size()));
  state.SetLabel(std::string(state.range(0) == 0 ? "encode " : "decode ") + form.name);
}
BENCHMARK(BM_ScramblerPassesByForm)->ArgsProduct({{0, 1}, {0, 1, 2}});

void BM_RC4Works(benchmark::State& state) {
  auto data = Data(state.range(0));
  _RC4_KEY key;
  RC4Init(settings::kResponseKeyA, settings::kResponseKeyALength, &key);
  for (auto _ : state) {
    RC4Works(data.data(), static_cast<int32_t>(data.size()), &key);
    benchmark::DoNotOptimize(data.data());
  }
  state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_RC4Works)->Arg(1 << 16)->Arg(1 << 20);

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
void BM_OpenSSL_RC4(benchmark::State& state) {
  auto data = Data(state.range(0));
  RC4_KEY key;
  RC4_set_key(&key, settings::kResponseKeyALength, settings::kResponseKeyA);
  for (auto _ : state) {
    RC4(&key, data.size(), data.data(), data.data());
    benchmark::DoNotOptimize(data.data());
  }
  state.SetBytesProcessed(state.iterations() * state.range(0));
}

// The two RC4s in turn, 64 KiB each, many times: both meet the same load of
// the shared machine, so the ratio of their summed CPU times holds where two
// separate runs would not.  Reports ours / OpenSSL's as "time_ratio".
void BM_RC4TimeRatio(benchmark::State& state) {
  auto ours_data = Data(1 << 16);
  auto their_data = ours_data;
  _RC4_KEY ours;
  RC4Init(settings::kResponseKeyA, settings::kResponseKeyALength, &ours);
  RC4_KEY theirs;
  RC4_set_key(&theirs, settings::kResponseKeyALength, settings::kResponseKeyA);
  auto cpu_ns = [] {
    timespec t;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e9 + static_cast<double>(t.tv_nsec);
  };
  double ours_ns = 0, their_ns = 0;
  for (auto _ : state) {
    const double t0 = cpu_ns();
    RC4Works(ours_data.data(), static_cast<int32_t>(ours_data.size()), &ours);
    benchmark::DoNotOptimize(ours_data.data());
    const double t1 = cpu_ns();
    RC4(&theirs, their_data.size(), their_data.data(), their_data.data());
    benchmark::DoNotOptimize(their_data.data());
    their_ns += cpu_ns() - t1;
    ours_ns += t1 - t0;
  }
  state.counters["time_ratio"] = ours_ns / their_ns;
  state.SetBytesProcessed(state.iterations() * 2 * static_cast<int64_t>(ours_data.size()));
}
#pragma GCC diagnostic pop
BENCHMARK(BM_OpenSSL_RC4)->Arg(1 << 16)->Arg(1 << 20);
BENCHMARK(BM_RC4TimeRatio);

}  // namespace

BENCHMARK_MAIN();
