// One timer tick of the main window with the sound on, through the real
// player on SDL's dummy driver: restore, red line, PlayADSR of the
// 17640-sample tone, cross, texts, step. Its period is 500 ms.

#include <benchmark/benchmark.h>

#include <chrono>

#include "program/ProgramWindows.h"
#include "ui/Unit1.h"

namespace {

void TimerTick(benchmark::State& state) {
  TProgramWindows windows;
  TForm1& form = windows.Form();
  form.Timer1->stop();
  form.show();
  form.ScrollBar1->setValue(int(state.range(0)));
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) form.Timer1Timer();
  const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
  state.counters["percent_of_500ms"] = spent.count() / double(state.iterations()) / 0.5 * 100;
}
BENCHMARK(TimerTick)->Arg(20)->Arg(505)->Arg(680)->Unit(benchmark::kMicrosecond);

}  // namespace
