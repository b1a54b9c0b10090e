// Building wave images beside two floors: one std::sin per sample, and a
// memset of a freshly allocated block of the image's size (page faults and all).

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <malloc.h>

#include "tests/support/recording_sound.h"
#include "tests/support/tonegen_inspector.h"

using namespace tonegen;

namespace {

// The program's tone: 400 ms, 8-bit, 44100 Hz, sustain 100, enveloped, at 100 Hz.
void ConfigureProgramTone(TToneGen& tone) {
  tone.SetFrequency(100);
  tone.SetDuration(400);
  tone.SetSustain(100);
  tone.SetResolution(tg8Bit);
  tone.SetQuality(tgLoQ);
}

// The largest image: 32767 ms, 16-bit, 96000 Hz sine.
void ConfigureLargest(TToneGen& tone) {
  tone.SetFrequency(440);
  tone.SetDuration(32767);
  tone.SetResolution(tg16Bit);
  tone.SetQuality(tgHiQ);
}

constexpr int64_t ProgramSamples = 17640;
constexpr int64_t LargestBytes = 2LL * 32767 * 960 / 10;

template <void (*Configure)(TToneGen&), bool Envelope>
void BuildWave(benchmark::State& state) {
  platform::TRecordingSound sound;
  platform::InstallSoundSystem(&sound);
  {
    TToneGen tone(nullptr);
    Configure(tone);
    for (auto _ : state) {
      TToneGenInspector::BuildWave(tone, Envelope);
      benchmark::DoNotOptimize(tone.WaveImage());
      sound.Clear();
    }
  }
  platform::InstallSoundSystem(nullptr);
}
BENCHMARK(BuildWave<ConfigureProgramTone, true>)->Name("BuildWaveEnveloped/program_tone")->Unit(benchmark::kMicrosecond);
BENCHMARK(BuildWave<ConfigureLargest, false>)->Name("BuildWave/largest")->Unit(benchmark::kMillisecond);

void SinPerSample(benchmark::State& state) {
  const int64_t samples = state.range(0);
  std::vector<uint8_t> out(static_cast<size_t>(samples));
  for (auto _ : state) {
    const double step = 2 * M_PI / 441;
    for (int64_t i = 0; i < samples; ++i) out[size_t(i)] = uint8_t((std::sin(double(i) * step) + 1) / 2 * 255);
    benchmark::DoNotOptimize(out.data());
  }
}
BENCHMARK(SinPerSample)->Name("SinPerSample/program_tone")->Arg(ProgramSamples)->Unit(benchmark::kMicrosecond);
BENCHMARK(SinPerSample)->Name("SinPerSample/largest")->Arg(LargestBytes / 2)->Unit(benchmark::kMillisecond);

// Large blocks come fresh from the system each time, for the image and the
// floor alike, instead of from memory that a previous round gave back.
const bool FreshLargeBlocks = mallopt(M_MMAP_THRESHOLD, 1 << 20) == 1;

void MemsetFreshBlock(benchmark::State& state) {
  benchmark::DoNotOptimize(FreshLargeBlocks);
  const size_t bytes = size_t(state.range(0));
  for (auto _ : state) {
    void* block = std::malloc(bytes);
    std::memset(block, 0x55, bytes);
    benchmark::DoNotOptimize(block);
    std::free(block);
  }
}
BENCHMARK(MemsetFreshBlock)->Name("MemsetFreshBlock/program_tone")->Arg(ProgramSamples + 48)->Unit(benchmark::kMicrosecond);
BENCHMARK(MemsetFreshBlock)->Name("MemsetFreshBlock/largest")->Arg(LargestBytes + 48)->Unit(benchmark::kMillisecond);

}  // namespace
