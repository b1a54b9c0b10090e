// The floor for the density benchmark: the same orbits' steps, vectorised as
// in the renderer, on every core, without counting anything. Writes a white
// PGM of the size asked (one byte from the orbits, so no step is skipped).
//   density_floor W H S T N FILE.pgm [K0:K1 P0:P1]

#include <algorithm>
#include <atomic>
#include <thread>

#include "bench/density_peers.h"
#include "density/WorkPool.h"

int main(int argc, char** argv) {
  const densitypeers::TArgs a = densitypeers::ReadArgs(argc, argv);
  const int samples = a.W * a.S, sets = (samples + 15) / 16;
  std::atomic<int> next{0};
  std::vector<double> sums(density::AvailableCores());
  std::vector<std::thread> threads;
  for (std::size_t t = 0; t < sums.size(); ++t)
    threads.emplace_back([&, t] {
      for (int set; (set = next.fetch_add(1)) < sets;) {
        double k[16];
        for (int j = 0; j < 16; ++j) k[j] = densitypeers::SampleK(a, std::min(set * 16 + j, samples - 1));
        sums[t] += densitypeers::FloorSteps(k, a.T + a.N);
      }
    });
  for (auto& thread : threads) thread.join();
  double sum = 0;
  for (double s : sums) sum += s;
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(a.W) * a.H, 255);
  pixels[0] = static_cast<std::uint8_t>(255 - (sum != sum));
  return densitypeers::WritePgm(a.file, a.W, a.H, pixels);
}
