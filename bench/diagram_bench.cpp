// Drawing the whole diagram, and one restore from the backup, beside a
// memcpy of the same bytes.

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "diagram/Diagram.h"
#include "tests/support/diagram_start.h"

namespace {

struct Picture {
  platform::TCanvas image{681, 425};
  // Declared after image, so it is built only once the canvas it points at exists; members are
  // built in the order they are declared.
  diagram::TVerhulstDiagram d{&image};
  Picture() { testsupport::StartDiagram(d, image); }
};

void DrawDiagram(benchmark::State& state) {
  Picture picture;
  for (auto _ : state) {
    picture.d.DrawDiagram(picture.image);
    // Keeps the compiler from treating the writes to the image as unused and dropping them.
    benchmark::ClobberMemory();
  }
}
BENCHMARK(DrawDiagram)->Unit(benchmark::kMicrosecond);

void RestoreFromBackup(benchmark::State& state) {
  Picture picture;
  for (auto _ : state) {
    picture.d.RestoreFromBackup();
    benchmark::ClobberMemory();
  }
  // Counts each restore as 681 × 425 pixels of four bytes, 1,157,700 bytes, the same figure the
  // memcpy below reports, so the two rates compare directly.
  state.SetBytesProcessed(state.iterations() * 681 * 425 * 4);
}
BENCHMARK(RestoreFromBackup)->Unit(benchmark::kMicrosecond);

void MemcpyOfTheSameBytes(benchmark::State& state) {
  std::vector<uint32_t> from(681 * 425, 0xFFFFFFFF), to(681 * 425);
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), from.size() * 4);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * 681 * 425 * 4);
}
BENCHMARK(MemcpyOfTheSameBytes)->Unit(benchmark::kMicrosecond);

}  // namespace
