// The density picture in process beside its floor, on the program's pool (one
// thread a core): the whole view and a chaotic one at 1920 × 1080, S 4,
// T 1000, N 10000. The floor is the bare iteration, the same vector stepping
// counting nothing; "unskipped" counts every step (cycle skipping off), to
// show what skipping saves and that a chaotic view loses nothing by it. The
// CPU column is the whole process's, all threads.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "bench/density_peers.h"
#include "density/DensityRender.h"

using namespace density;

namespace {

constexpr TDensityView Chaotic{2.9, 3.0, -0.1, 1.4};
constexpr TDensitySettings Full{1920, 1080, 4, 1000, 10000};

const TDensityView& ViewOf(const benchmark::State& state) { return state.range(0) ? Chaotic : WholeView; }

void Label(benchmark::State& state) {
  state.SetLabel(state.range(0) ? "chaotic k 2.9 … 3, p −0.1 … 1.4" : "whole view");
  // Samples × steps a second, the rate the floor is compared by.
  state.counters["steps/s"] = benchmark::Counter(double(Full.Width) * Full.Subcolumns * (Full.Transient + Full.Steps),
                                                 benchmark::Counter::kIsIterationInvariantRate);
}

void Render(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(RenderDensity(ViewOf(state), Full).data());
  Label(state);
  TCountStats stats;
  std::vector<std::uint32_t> counts(static_cast<std::size_t>(Full.Height) * 64);
  for (int x0 = 0; x0 < Full.Width; x0 += 64) {
    std::fill(counts.begin(), counts.end(), 0);
    CountColumns(ViewOf(state), Full, x0, std::min(Full.Width, x0 + 64), counts.data(), {}, {}, &stats);
  }
  state.counters["columns skipped"] = double(stats.ColumnsSkipped);
  state.counters["steps skipped"] = double(stats.StepsSkipped);
}

// The render's blocks counted and shaded on the pool without skipping.
void Unskipped(benchmark::State& state) {
  const TDensityView view = ViewOf(state);
  const int width = BlockColumns(Full), blocks = (Full.Width + width - 1) / width;
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(Full.Width) * Full.Height);
  for (auto _ : state) {
    TWorkPool::Shared().Start(blocks, [&](int block, std::stop_token) {
      const int x0 = block * width, x1 = std::min(Full.Width, x0 + width);
      std::vector<std::uint32_t> counts(static_cast<std::size_t>(x1 - x0) * Full.Height);
      CountColumns(view, Full, x0, x1, counts.data(), {}, {TKernel::Best, false});
      for (int x = x0; x < x1; ++x)
        ShadeColumn(counts.data() + static_cast<std::size_t>(x - x0) * Full.Height, Full.Height, pixels.data() + x,
                    Full.Width);
    })->Wait();
    benchmark::DoNotOptimize(pixels.data());
  }
  Label(state);
}

void Floor(benchmark::State& state) {
  const TDensityView view = ViewOf(state);
  const densitypeers::TArgs a{Full.Width, Full.Height, Full.Subcolumns, Full.Transient, Full.Steps, nullptr,
                              view.K0,    view.K1,     view.P0,         view.P1};
  const int samples = a.W * a.S, sets = (samples + 15) / 16;
  std::vector<double> sums(static_cast<std::size_t>(sets));
  for (auto _ : state) {
    TWorkPool::Shared().Start(sets, [&](int set, std::stop_token) {
      double k[16];
      for (int j = 0; j < 16; ++j) k[j] = densitypeers::SampleK(a, std::min(set * 16 + j, samples - 1));
      sums[static_cast<std::size_t>(set)] = densitypeers::FloorSteps(k, a.T + a.N);
    })->Wait();
    benchmark::DoNotOptimize(sums.data());
  }
  Label(state);
}

}  // namespace

BENCHMARK(Render)->ArgName("chaotic")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();
BENCHMARK(Unskipped)->ArgName("chaotic")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();
BENCHMARK(Floor)->ArgName("chaotic")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();
