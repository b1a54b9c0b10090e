// The floor for the density benchmark: the same orbits' steps, vectorised as
// in the renderer, on every core, without counting anything. Writes a white
// PGM of the size asked (one byte from the orbits, so no step is skipped).
//   density_floor W H S T N FILE.pgm

#include <immintrin.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

namespace {

__attribute__((target("avx2"))) double Steps(const double* k, int steps) {
  __m256d p[4], kk[4];
  const __m256d one = _mm256_set1_pd(1.0);
  for (int v = 0; v < 4; ++v) p[v] = _mm256_set1_pd(0.3), kk[v] = _mm256_loadu_pd(k + 4 * v);
  for (int i = 0; i < steps; ++i)
    for (int v = 0; v < 4; ++v) p[v] = _mm256_add_pd(p[v], _mm256_mul_pd(_mm256_mul_pd(kk[v], p[v]), _mm256_sub_pd(one, p[v])));
  alignas(32) double out[4];
  _mm256_store_pd(out, _mm256_add_pd(_mm256_add_pd(p[0], p[1]), _mm256_add_pd(p[2], p[3])));
  return out[0] + out[1] + out[2] + out[3];
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 7) {
    std::fputs("usage: density_floor W H S T N FILE.pgm\n", stderr);
    return 2;
  }
  const int W = std::atoi(argv[1]), H = std::atoi(argv[2]), S = std::atoi(argv[3]);
  const int T = std::atoi(argv[4]), N = std::atoi(argv[5]);
  const int samples = W * S, sets = (samples + 15) / 16;
  const double dk = 3.0 / W;
  std::atomic<int> next{0};
  std::vector<double> sums(std::max(1u, std::thread::hardware_concurrency()));
  std::vector<std::thread> threads;
  for (std::size_t t = 0; t < sums.size(); ++t)
    threads.emplace_back([&, t] {
      for (int set; (set = next.fetch_add(1)) < sets;) {
        double k[16];
        for (int j = 0; j < 16; ++j) {
          const int i = std::min(set * 16 + j, samples - 1);
          k[j] = (i / S + (i % S + 0.5) / S) * dk;
        }
        sums[t] += Steps(k, T + N);
      }
    });
  for (auto& thread : threads) thread.join();
  double sum = 0;
  for (double s : sums) sum += s;
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(W) * H, 255);
  pixels[0] = static_cast<std::uint8_t>(255 - (sum != sum));
  FILE* file = std::fopen(argv[6], "wb");
  if (!file) return 1;
  std::fprintf(file, "P5\n%d %d\n255\n", W, H);
  const bool ok = std::fwrite(pixels.data(), 1, pixels.size(), file) == pixels.size();
  return std::fclose(file) == 0 && ok ? 0 : 1;
}
