#include "explore/Density.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace explore {

namespace {

// Independent orbits stepped together: the map's latency is hidden by the
// lanes, and the machine's vector units take them eight at a time.
constexpr int Lanes = 16;
typedef double TVector __attribute__((vector_size(8 * sizeof(double))));
typedef std::int32_t TRows __attribute__((vector_size(8 * sizeof(std::int32_t))));
constexpr int Vectors = Lanes / 8;

struct TLanes {
  TVector p[Vectors], k[Vectors];
  std::array<std::uint32_t*, Lanes> column;  // each lane's column of counts
};

// The same function is built for the plain x86-64 vector units and for AVX2
// and AVX-512; the arithmetic is IEEE double either way (no contraction into
// fused multiply-adds, see the build), so every machine draws the same picture.
__attribute__((target_clones("avx512f", "avx2", "default"))) void StepLanes(TLanes& lanes, int transient,
                                                                          int steps, double p1, double scale,
                                                                          int height) {
  TVector p[Vectors], k[Vectors];
  for (int v = 0; v < Vectors; ++v) p[v] = lanes.p[v], k[v] = lanes.k[v];
  for (int i = 0; i < transient; ++i)
    for (int v = 0; v < Vectors; ++v) p[v] = p[v] + k[v] * p[v] * (1.0 - p[v]);
  const double h = height;
  for (int i = 0; i < steps; ++i) {
    alignas(64) std::int32_t rows[Lanes];
    for (int v = 0; v < Vectors; ++v) {
      p[v] = p[v] + k[v] * p[v] * (1.0 - p[v]);
      TVector y = (p1 - p[v]) * scale;
      // Outside 0 … H (and NaN) becomes H, so that the conversion stays in
      // range and the count lands in the column's spare slot: no branch.
      y = (y >= 0.0 && y < h) ? y : h;
      const auto r = __builtin_convertvector(y, TRows);
      for (int j = 0; j < 8; ++j) rows[v * 8 + j] = r[j];
    }
    for (int j = 0; j < Lanes; ++j) ++lanes.column[j][rows[j]];
  }
}

}  // namespace

double SampleK(const TDensityView& view, int width, double columnPosition) {
  const double dk = (view.K1 - view.K0) / width;
  return view.K0 + columnPosition * dk;
}

int BlockColumns(const TDensitySettings& settings) {
  // About 64 KiB of counts per item, and at least one lane set's worth.
  const int byCache = 16384 / std::max(settings.Height, 1);
  return std::clamp(byCache, 4, 64);
}

bool CountColumns(const TDensityView& view, const TDensitySettings& settings, int x0, int x1,
                  std::uint32_t* counts, std::stop_token stop) {
  const int H = settings.Height, S = settings.Subcolumns;
  const double scale = H / (view.P1 - view.P0);
  // Unfilled lanes count into a spare column, which nobody reads.
  std::vector<std::uint32_t> spare(static_cast<std::size_t>(H) + 1);
  TLanes lanes;
  int filled = 0;
  auto run = [&] {
    for (int j = filled; j < Lanes; ++j) {
      lanes.p[j / 8][j % 8] = StartP;
      lanes.k[j / 8][j % 8] = 0;
      lanes.column[j] = spare.data();
    }
    StepLanes(lanes, settings.Transient, settings.Steps, view.P1, scale, H);
    filled = 0;
  };
  for (int x = x0; x < x1; ++x) {
    std::uint32_t* column = counts + static_cast<std::size_t>(x - x0) * (H + 1);
    for (int s = 0; s < S; ++s) {
      const int j = filled++;
      lanes.p[j / 8][j % 8] = StartP;
      lanes.k[j / 8][j % 8] = SampleK(view, settings.Width, x + (s + 0.5) / S);
      lanes.column[j] = column;
      if (filled == Lanes) {
        run();
        if (stop.stop_requested()) return false;
      }
    }
  }
  if (filled > 0) run();
  return !stop.stop_requested();
}

void ShadeColumn(const std::uint32_t* counts, int height, std::uint8_t* out, std::ptrdiff_t stride) {
  std::uint32_t most = 0;
  for (int y = 0; y < height; ++y) most = std::max(most, counts[y]);
  // Logarithmic, so that a band that spreads its visits over many rows is
  // still clearly grey beside a fixed point's one black row; a single visit
  // is a light grey, never lost in the white.
  const float perLog = most > 1 ? 1.0f / std::log(static_cast<float>(most)) : 0.0f;
  for (int y = 0; y < height; ++y) {
    const std::uint32_t c = counts[y];
    std::uint8_t grey = 255;
    if (c > 0) grey = static_cast<std::uint8_t>(std::lround(200.0f * (1.0f - std::log(static_cast<float>(c)) * perLog)));
    out[y * stride] = grey;
  }
}

}  // namespace explore
