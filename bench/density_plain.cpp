// The density picture the plain way, for the side-by-side benchmark: one
// thread, one orbit at a time, counts for the whole picture in one array.
// Same samples, same steps, same rows and the same shading as verhulst
// render, so the two files are equal byte for byte.
//   density_plain W H S T N FILE.pgm   (the whole view, k 0 … 3, p 0 … 1.5)

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "density/Density.h"

int main(int argc, char** argv) {
  if (argc != 7) {
    std::fputs("usage: density_plain W H S T N FILE.pgm\n", stderr);
    return 2;
  }
  const int W = std::atoi(argv[1]), H = std::atoi(argv[2]), S = std::atoi(argv[3]);
  const int T = std::atoi(argv[4]), N = std::atoi(argv[5]);
  const double K0 = 0, K1 = 3, P0 = 0, P1 = 1.5;
  const double dk = (K1 - K0) / W, scale = H / (P1 - P0);
  std::vector<std::uint32_t> counts(static_cast<std::size_t>(W) * H);
  for (int x = 0; x < W; ++x)
    for (int s = 0; s < S; ++s) {
      const double k = K0 + (x + (s + 0.5) / S) * dk;
      double p = 0.3;
      for (int i = 0; i < T; ++i) p = p + k * p * (1.0 - p);
      for (int i = 0; i < N; ++i) {
        p = p + k * p * (1.0 - p);
        const double y = std::floor((P1 - p) * scale);
        if (y >= 0 && y < H) ++counts[static_cast<std::size_t>(x) * H + static_cast<int>(y)];
      }
    }
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(W) * H);
  for (int x = 0; x < W; ++x) density::ShadeColumn(counts.data() + static_cast<std::size_t>(x) * H, H, pixels.data() + x, W);
  FILE* file = std::fopen(argv[6], "wb");
  if (!file) return 1;
  std::fprintf(file, "P5\n%d %d\n255\n", W, H);
  const bool ok = std::fwrite(pixels.data(), 1, pixels.size(), file) == pixels.size();
  return std::fclose(file) == 0 && ok ? 0 : 1;
}
