#pragma once
// What the density picture's side-by-side programs share: their command line
//   PROGRAM W H S T N FILE.pgm [K0:K1 P0:P1]   (the whole view, k 0 … 3, p 0 … 1.5, unless given)
// the PGM they write, and the bare iteration that is the floor: sixteen
// orbits stepped in four AVX2 vectors as the renderer steps them, counting
// nothing.

#include <immintrin.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace densitypeers {

struct TArgs {
  int W = 0, H = 0, S = 0, T = 0, N = 0;
  const char* file = nullptr;
  double K0 = 0, K1 = 3, P0 = 0, P1 = 1.5;
};

inline bool ReadRange(const char* text, double& a, double& b) {
  char* end = nullptr;
  a = std::strtod(text, &end);
  if (*end != ':') return false;
  b = std::strtod(end + 1, &end);
  return *end == '\0' && a < b;
}

// Exits with status 2 and the usage on a malformed command line.
inline TArgs ReadArgs(int argc, char** argv) {
  TArgs a;
  const bool ok = (argc == 7 || argc == 9) && (a.W = std::atoi(argv[1])) > 0 && (a.H = std::atoi(argv[2])) > 0 &&
                  (a.S = std::atoi(argv[3])) > 0 && (a.T = std::atoi(argv[4])) >= 0 && (a.N = std::atoi(argv[5])) > 0 &&
                  (argc == 7 || (ReadRange(argv[7], a.K0, a.K1) && ReadRange(argv[8], a.P0, a.P1)));
  if (!ok) {
    std::fprintf(stderr, "usage: %s W H S T N FILE.pgm [K0:K1 P0:P1]\n", argv[0]);
    std::exit(2);
  }
  a.file = argv[6];
  return a;
}

inline int WritePgm(const char* name, int W, int H, const std::vector<std::uint8_t>& pixels) {
  FILE* file = std::fopen(name, "wb");
  if (!file) return 1;
  std::fprintf(file, "P5\n%d %d\n255\n", W, H);
  const bool ok = std::fwrite(pixels.data(), 1, pixels.size(), file) == pixels.size();
  return std::fclose(file) == 0 && ok ? 0 : 1;
}

// Sixteen orbits from p = 0.3 at k[0 … 15], steps each; a sum of the ends,
// so that no step can be left out.
__attribute__((target("avx2"))) inline double FloorSteps(const double* k, int steps) {
  __m256d p[4], kk[4];
  const __m256d one = _mm256_set1_pd(1.0);
  for (int v = 0; v < 4; ++v) p[v] = _mm256_set1_pd(0.3), kk[v] = _mm256_loadu_pd(k + 4 * v);
  for (int i = 0; i < steps; ++i)
    for (int v = 0; v < 4; ++v) p[v] = _mm256_add_pd(p[v], _mm256_mul_pd(_mm256_mul_pd(kk[v], p[v]), _mm256_sub_pd(one, p[v])));
  alignas(32) double out[4];
  _mm256_store_pd(out, _mm256_add_pd(_mm256_add_pd(p[0], p[1]), _mm256_add_pd(p[2], p[3])));
  return out[0] + out[1] + out[2] + out[3];
}

// The k of sample i (column i / S, sample i % S) as the renderer places it.
inline double SampleK(const TArgs& a, int i) {
  return a.K0 + (i / a.S + (i % a.S + 0.5) / a.S) * ((a.K1 - a.K0) / a.W);
}

}  // namespace densitypeers
