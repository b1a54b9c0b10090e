// The density picture the plain way, for the side-by-side benchmark: one
// thread, one orbit at a time, counts for the whole picture in one array.
// Same samples, same steps, same rows and the same shading as verhulst
// render, so the two files are equal byte for byte.
//   density_plain W H S T N FILE.pgm [K0:K1 P0:P1]

#include <cmath>
#include <cstdint>
#include <vector>

#include "bench/density_peers.h"
#include "density/Density.h"

int main(int argc, char** argv) {
  const densitypeers::TArgs a = densitypeers::ReadArgs(argc, argv);
  const double scale = a.H / (a.P1 - a.P0);
  std::vector<std::uint32_t> counts(static_cast<std::size_t>(a.W) * a.H);
  for (int i = 0; i < a.W * a.S; ++i) {
    const double k = densitypeers::SampleK(a, i);
    const int x = i / a.S;
    double p = 0.3;
    for (int n = 0; n < a.T; ++n) p = p + k * p * (1.0 - p);
    for (int n = 0; n < a.N; ++n) {
      p = p + k * p * (1.0 - p);
      const double y = std::floor((a.P1 - p) * scale);
      if (y >= 0 && y < a.H) ++counts[static_cast<std::size_t>(x) * a.H + static_cast<int>(y)];
    }
  }
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(a.W) * a.H);
  for (int x = 0; x < a.W; ++x)
    density::ShadeColumn(counts.data() + static_cast<std::size_t>(x) * a.H, a.H, pixels.data() + x, a.W);
  return densitypeers::WritePgm(a.file, a.W, a.H, pixels);
}
