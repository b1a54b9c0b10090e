#include "density/Density.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <immintrin.h>

namespace density {

namespace {

// Independent orbits stepped together: the map's latency is hidden by the
// lanes, and the machine's vector units take them four at a time.
constexpr int Lanes = 16;

struct TLanes {
  alignas(32) double p[Lanes];
  alignas(32) double k[Lanes];
  // The lanes' own counts, one after the other: lane j's row y is
  // counts[j·stride + 1 + y], with a spare slot before and after its rows.
  std::uint16_t* counts;
  int stride;
};

// A recorded p's row. Rows outside the view (and NaN) become −1 or H, the two
// spare slots around each column: no branch, and the conversion stays in range.
inline std::int32_t Row(double p, double p1, double scale, double h) {
  double y = std::floor((p1 - p) * scale);
  y = y > -1.0 ? y : -1.0;
  y = y < h ? y : h;
  return static_cast<std::int32_t>(y);
}

// Both versions are the same IEEE double arithmetic in the same order (no
// fused multiply-adds, see the build), so every machine draws the same picture.
void StepLanesPlain(TLanes& lanes, int transient, int steps, double p1, double scale, int height) {
  double p[Lanes], k[Lanes];
  for (int j = 0; j < Lanes; ++j) p[j] = lanes.p[j], k[j] = lanes.k[j];
  for (int i = 0; i < transient; ++i)
    for (int j = 0; j < Lanes; ++j) p[j] = p[j] + k[j] * p[j] * (1.0 - p[j]);
  for (int i = 0; i < steps; ++i)
    for (int j = 0; j < Lanes; ++j) {
      p[j] = p[j] + k[j] * p[j] * (1.0 - p[j]);
      ++lanes.counts[j * lanes.stride + 1 + Row(p[j], p1, scale, height)];
    }
  for (int j = 0; j < Lanes; ++j) lanes.p[j] = p[j];
}

__attribute__((target("avx2"))) void StepLanesAvx2(TLanes& lanes, int transient, int steps, double p1,
                                                   double scale, int height) {
  constexpr int V = Lanes / 4;
  __m256d p[V], k[V];
  for (int v = 0; v < V; ++v) p[v] = _mm256_load_pd(lanes.p + 4 * v), k[v] = _mm256_load_pd(lanes.k + 4 * v);
  const __m256d one = _mm256_set1_pd(1.0), top = _mm256_set1_pd(p1), perP = _mm256_set1_pd(scale),
                below = _mm256_set1_pd(-1.0), above = _mm256_set1_pd(height);
  __m128i offsets[V];
  for (int v = 0; v < V; ++v) {
    const int first = 4 * v * lanes.stride + 1;
    offsets[v] = _mm_setr_epi32(first, first + lanes.stride, first + 2 * lanes.stride, first + 3 * lanes.stride);
  }
  std::uint16_t* const counts = lanes.counts;
#define STEP(x, kk) _mm256_add_pd(x, _mm256_mul_pd(_mm256_mul_pd(kk, x), _mm256_sub_pd(one, x)))
  for (int i = 0; i < transient; ++i)
    for (int v = 0; v < V; ++v) p[v] = STEP(p[v], k[v]);
  for (int i = 0; i < steps; ++i) {
    alignas(16) std::int32_t rows[Lanes];
    for (int v = 0; v < V; ++v) {
      p[v] = STEP(p[v], k[v]);
      __m256d y = _mm256_floor_pd(_mm256_mul_pd(_mm256_sub_pd(top, p[v]), perP));
      y = _mm256_min_pd(_mm256_max_pd(y, below), above);  // max(NaN, −1) is −1
      _mm_store_si128(reinterpret_cast<__m128i*>(rows + 4 * v), _mm_add_epi32(_mm256_cvttpd_epi32(y), offsets[v]));
    }
    for (int j = 0; j < Lanes; ++j) ++counts[rows[j]];
  }
  for (int v = 0; v < V; ++v) _mm256_store_pd(lanes.p + 4 * v, p[v]);
#undef STEP
}

// The steps go in slices, so that a cancelled picture stops within a few
// milliseconds however many steps it asked for, and so that a lane's 16-bit
// counts (half the cache of 32-bit ones) are added to its column before they
// can overflow.
constexpr int Slice = 1 << 14;

bool StepLanes(TLanes& lanes, const std::array<std::uint32_t*, Lanes>& target, int transient, int steps,
               double p1, double scale, int height, const std::stop_token& stop) {
  static const bool avx2 = __builtin_cpu_supports("avx2");
  const auto kernel = avx2 ? StepLanesAvx2 : StepLanesPlain;
  for (int done = 0; done < transient; done += Slice) {
    kernel(lanes, std::min(Slice, transient - done), 0, p1, scale, height);
    if (stop.stop_requested()) return false;
  }
  for (int done = 0; done < steps; done += Slice) {
    kernel(lanes, 0, std::min(Slice, steps - done), p1, scale, height);
    for (int j = 0; j < Lanes; ++j) {
      std::uint16_t* own = lanes.counts + static_cast<std::size_t>(j) * lanes.stride;
      if (target[j])
        for (int y = 0; y < height; ++y) target[j][y] += own[1 + y];
      std::fill(own, own + lanes.stride, 0);
    }
    if (stop.stop_requested()) return false;
  }
  return true;
}

}  // namespace

TDensitySettings PictureSettings(const TDensityView& view, int width, int height) {
  const double thinness = std::clamp((WholeView.P1 - WholeView.P0) / (view.P1 - view.P0), 1.0, 8.0);
  return {.Width = width, .Height = height, .Subcolumns = 4, .Transient = 1000, .Steps = int(10000 * thinness)};
}

TDensitySettings PreviewSettings(const TDensitySettings& full, int divisor) {
  return {.Width = std::max(1, full.Width / divisor), .Height = std::max(1, full.Height / divisor), .Subcolumns = 1,
          .Transient = full.Transient, .Steps = full.Steps / 10};
}

double SampleK(const TDensityView& view, int width, double columnPosition) {
  const double dk = (view.K1 - view.K0) / width;
  return view.K0 + columnPosition * dk;
}

int BlockColumns(const TDensitySettings& settings) {
  // Enough columns for a few lane sets, few enough that the work spreads
  // evenly over the cores and a preview fills in steadily.
  const int lanesPerColumn = std::max(settings.Subcolumns, 1);
  return std::clamp(4 * Lanes / lanesPerColumn, 1, 64);
}

bool CountColumns(const TDensityView& view, const TDensitySettings& settings, int x0, int x1,
                  std::uint32_t* counts, std::stop_token stop) {
  const int H = settings.Height, S = settings.Subcolumns;
  const std::size_t stride = static_cast<std::size_t>(H) + 2;
  const double scale = H / (view.P1 - view.P0);
  // Every lane counts into its own rows, added to its column afterwards: lanes
  // of one column at a fixed point would otherwise all wait for the same
  // counter. The lanes' rows stay in a core's cache.
  std::vector<std::uint16_t> laneCounts(stride * Lanes);
  std::array<std::uint32_t*, Lanes> target{};
  TLanes lanes;
  lanes.counts = laneCounts.data();
  lanes.stride = static_cast<int>(stride);
  int filled = 0;
  auto run = [&] {
    for (int j = filled; j < Lanes; ++j) lanes.p[j] = StartP, lanes.k[j] = 0, target[j] = nullptr;
    if (!StepLanes(lanes, target, settings.Transient, settings.Steps, view.P1, scale, H, stop)) return false;
    filled = 0;
    return true;
  };
  for (int x = x0; x < x1; ++x) {
    for (int s = 0; s < S; ++s) {
      const int j = filled++;
      lanes.p[j] = StartP;
      lanes.k[j] = SampleK(view, settings.Width, x + (s + 0.5) / S);
      target[j] = counts + static_cast<std::size_t>(x - x0) * H;
      if (filled == Lanes && !run()) return false;
    }
  }
  return filled == 0 || run();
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

}  // namespace density
