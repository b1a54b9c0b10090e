// The λ strip's work for one picture width: one orbit analysis a pixel
// column, beside the exponent alone as the strip took it before (1000
// transient and 2000 counted steps), over the whole k range and over a
// zoomed one around the doubling at sqrt(6), where orbits settle slowest.

#include <benchmark/benchmark.h>

#include "orbit/Orbit.h"

namespace {

constexpr int Columns = 800;

struct TRange {
  double k0, k1;
};
constexpr TRange Ranges[] = {{0, 3}, {2.44, 2.46}};

void StripExponentOnly(benchmark::State& state) {
  const TRange range = Ranges[state.range(0)];
  for (auto _ : state)
    for (int x = 0; x < Columns; ++x)
      benchmark::DoNotOptimize(
          orbit::LyapunovExponent(range.k0 + (x + 0.5) * (range.k1 - range.k0) / Columns, 0.3, 1000, 2000));
}
BENCHMARK(StripExponentOnly)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void StripAnalysis(benchmark::State& state) {
  const TRange range = Ranges[state.range(0)];
  int64_t searched = 0, columns = 0;
  for (auto _ : state)
    for (int x = 0; x < Columns; ++x) {
      const auto a = orbit::AnalyseOrbit(range.k0 + (x + 0.5) * (range.k1 - range.k0) / Columns, 0.3);
      searched += a.searched;
      ++columns;
    }
  state.counters["steps_per_column"] = double(searched) / double(columns);
}
BENCHMARK(StripAnalysis)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
