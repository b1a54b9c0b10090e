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
// Steps between two looks for a repeated state: often enough that a settled
// orbit stops soon, rarely enough that a chaotic one pays nothing for it.
constexpr int Chunk = 64;

struct TLanes {
  alignas(32) double p[Lanes];
  alignas(32) double k[Lanes];
  // Where lane j counts: its row y is counts[base[j] + y], with a spare slot
  // before and after the rows.
  alignas(16) std::int32_t base[Lanes];
  std::uint16_t* counts;
};

// A recorded p's row. Rows outside the view (and NaN) become −1 or H, the two
// spare slots around each column: no branch, and the conversion stays in range.
inline std::int32_t Row(double p, double p1, double scale, double h) {
  double y = std::floor((p1 - p) * scale);
  y = y > -1.0 ? y : -1.0;
  y = y < h ? y : h;
  return static_cast<std::int32_t>(y);
}

inline double Step(double p, double k) { return p + k * p * (1.0 - p); }

// Both versions are the same IEEE double arithmetic in the same order (no
// fused multiply-adds, see the build), so every machine draws the same picture.
void StepLanesPlain(TLanes& lanes, int steps, bool count, double p1, double scale, int height) {
  double p[Lanes], k[Lanes];
  for (int j = 0; j < Lanes; ++j) p[j] = lanes.p[j], k[j] = lanes.k[j];
  if (!count)
    for (int i = 0; i < steps; ++i)
      for (int j = 0; j < Lanes; ++j) p[j] = Step(p[j], k[j]);
  else
    for (int i = 0; i < steps; ++i)
      for (int j = 0; j < Lanes; ++j) {
        p[j] = Step(p[j], k[j]);
        ++lanes.counts[lanes.base[j] + Row(p[j], p1, scale, height)];
      }
  for (int j = 0; j < Lanes; ++j) lanes.p[j] = p[j];
}

// One count up, as one instruction on memory: left to itself, the compiler
// kept the last counts in registers against the chance that the next steps
// hit them again, and spent more on that than the counting itself.
inline void Increment(std::uint16_t& count) { asm("incw %0" : "+m"(count)); }

__attribute__((target("avx2"))) void StepLanesAvx2(TLanes& lanes, int steps, bool count, double p1, double scale,
                                                   int height) {
  constexpr int V = Lanes / 4;
  __m256d p[V], k[V];
  for (int v = 0; v < V; ++v) p[v] = _mm256_load_pd(lanes.p + 4 * v), k[v] = _mm256_load_pd(lanes.k + 4 * v);
  const __m256d one = _mm256_set1_pd(1.0), top = _mm256_set1_pd(p1), perP = _mm256_set1_pd(scale),
                below = _mm256_set1_pd(-1.0), above = _mm256_set1_pd(height);
  __m128i offsets[V];
  for (int v = 0; v < V; ++v) offsets[v] = _mm_load_si128(reinterpret_cast<const __m128i*>(lanes.base + 4 * v));
  std::uint16_t* const counts = lanes.counts;
#define STEP(x, kk) _mm256_add_pd(x, _mm256_mul_pd(_mm256_mul_pd(kk, x), _mm256_sub_pd(one, x)))
  if (!count)
    for (int i = 0; i < steps; ++i)
      for (int v = 0; v < V; ++v) p[v] = STEP(p[v], k[v]);
  else
    for (int i = 0; i < steps; ++i)
      for (int v = 0; v < V; ++v) {
        p[v] = STEP(p[v], k[v]);
        __m256d y = _mm256_floor_pd(_mm256_mul_pd(_mm256_sub_pd(top, p[v]), perP));
        y = _mm256_min_pd(_mm256_max_pd(y, below), above);  // max(NaN, −1) is −1
        // The four slots straight from the register, two to a 64-bit half:
        // through a small array, their stores and loads cost a third more.
        const __m128i at = _mm_add_epi32(_mm256_cvttpd_epi32(y), offsets[v]);
        const auto low = static_cast<std::uint64_t>(_mm_cvtsi128_si64(at));
        const auto high = static_cast<std::uint64_t>(_mm_extract_epi64(at, 1));
        Increment(counts[static_cast<std::uint32_t>(low)]);
        Increment(counts[low >> 32]);
        Increment(counts[static_cast<std::uint32_t>(high)]);
        Increment(counts[high >> 32]);
      }
  for (int v = 0; v < V; ++v) _mm256_store_pd(lanes.p + 4 * v, p[v]);
#undef STEP
}

using TKernelFunction = void (*)(TLanes&, int, bool, double, double, int);

TKernelFunction KernelFor(TKernel kernel) {
  static const bool avx2 = __builtin_cpu_supports("avx2");
  return kernel == TKernel::Best && avx2 ? StepLanesAvx2 : StepLanesPlain;
}

// The steps that are left of one sample when its state p has come back bit
// for bit: its future is that cycle over and over, so its counts follow
// without stepping. The remaining steps are `transient` uncounted ones, then
// `counted` ones; each of the cycle's rows gets its share, and the remainder
// goes to the rows the orbit reaches first. False when the orbit does not
// come back to p within `bound` steps.
bool CountCycle(double p, double k, std::int64_t transient, std::int64_t counted, std::int64_t bound,
                std::uint32_t* target, double p1, double scale, int height, std::vector<std::int32_t>& rows) {
  rows.clear();
  double x = p;
  do {
    if (static_cast<std::int64_t>(rows.size()) == bound) return false;
    x = Step(x, k);
    rows.push_back(Row(x, p1, scale, height));
  } while (x != p);
  // Step transient + i (i = 1 … counted) lands on cycle place (transient + i − 1) mod q.
  const std::int64_t q = static_cast<std::int64_t>(rows.size());
  const std::int64_t first = transient, last = transient + counted;  // places first … last − 1
  for (std::int64_t j = 0; j < q; ++j) {
    const std::int32_t y = rows[static_cast<std::size_t>(j)];
    if (y < 0 || y >= height) continue;
    // How many of first … last − 1 are ≡ j (mod q).
    auto upTo = [&](std::int64_t n) { return n > j ? (n - j - 1) / q + 1 : 0; };  // of 0 … n − 1
    target[y] += static_cast<std::uint32_t>(upTo(last) - upTo(first));
  }
  return true;
}

// One set of lanes from the start to its last step. Lanes without a target
// are spare and only keep the vector full. Each lane counts into its own
// 16-bit rows, added to its column before they can overflow; one more set of
// rows after them takes the steps of the lanes that are done.
class TLaneSet {
 public:
  TLaneSet(const TDensitySettings& settings, const TDensityView& view, const TCountPath& path)
      : FKernel(KernelFor(path.Kernel)),
        FSkip(path.SkipCycles),
        FTransient(settings.Transient),
        FSteps(settings.Steps),
        FHeight(settings.Height),
        FStride(settings.Height + 2),
        FP1(view.P1),
        FScale(settings.Height / (view.P1 - view.P0)),
        FCounts(static_cast<std::size_t>(FStride) * (Lanes + 1)) {
    FLanes.counts = FCounts.data();
  }

  void Set(int lane, double k, std::uint32_t* target) {
    FLanes.p[lane] = StartP;
    FLanes.k[lane] = k;
    FTarget[lane] = target;
  }
  bool SkippedByCycle(int lane) const { return FCycled[lane]; }

  bool Run(const std::stop_token& stop, std::int64_t& stepsSkipped) {
    for (int j = 0; j < Lanes; ++j) {
      FDone[j] = FTarget[j] == nullptr;
      FCycled[j] = false;
      FSaved[j] = FLanes.p[j];
      FLanes.base[j] = (FDone[j] ? Lanes : j) * FStride + 1;
    }
    std::int64_t n = 0, savedAt = 0, looks = 0, sinceFlush = 0, chunks = 0;
    const std::int64_t total = std::int64_t(FTransient) + FSteps;
    while (n < total) {
      const bool counting = n >= FTransient;
      const std::int64_t end = counting ? total : FTransient;
      const int steps = static_cast<int>(std::min<std::int64_t>(Chunk, end - n));
      FKernel(FLanes, steps, counting, FP1, FScale, FHeight);
      if (counting)
        for (int j = 0; j < Lanes; ++j) FCounted[j] |= !FDone[j];
      n += steps;
      if (counting) sinceFlush += steps;
      if (counting && (sinceFlush >= Slice || n == total)) {
        Flush();
        sinceFlush = 0;
      }
      if (++chunks % (Slice / Chunk) == 0 && stop.stop_requested()) return false;
      if (!FSkip || n == total) continue;
      // Brent's way: the state saved after 1, 2, 4, 8, … looks, compared at every look.
      bool open = false;
      for (int j = 0; j < Lanes; ++j) {
        if (FDone[j]) continue;
        if (FLanes.p[j] == FSaved[j]) Finish(j, n, n - savedAt, stepsSkipped);
        open |= !FDone[j];
      }
      if (!open) {
        Flush();
        return true;
      }
      ++looks;
      if ((looks & (looks - 1)) == 0) {
        for (int j = 0; j < Lanes; ++j) FSaved[j] = FLanes.p[j];
        savedAt = n;
      }
    }
    return true;
  }

 private:
  // A cancelled picture stops within a slice of steps, a few milliseconds
  // however many it asked for; a lane's 16-bit counts (half the cache of
  // 32-bit ones) are added to its column after each slice, before they can
  // overflow.
  static constexpr int Slice = 1 << 14;

  void Finish(int lane, std::int64_t n, std::int64_t period, std::int64_t& stepsSkipped) {
    const std::int64_t transient = std::max<std::int64_t>(0, FTransient - n);
    const std::int64_t counted = std::int64_t(FSteps) - std::max<std::int64_t>(0, n - FTransient);
    if (!CountCycle(FLanes.p[lane], FLanes.k[lane], transient, counted, period, FTarget[lane], FP1, FScale, FHeight,
                    FRows))
      return;
    FDone[lane] = FCycled[lane] = true;
    FLanes.base[lane] = Lanes * FStride + 1;  // its further steps count nowhere
    stepsSkipped += transient + counted;
  }

  // Only the rows that counted since the last time: most lanes of a settled
  // view finish in the transient, and their rows are still clear. What the
  // lanes that are done count (in the last set of rows) is never read.
  void Flush() {
    for (int j = 0; j < Lanes; ++j) {
      if (!FCounted[j]) continue;
      std::uint16_t* own = FCounts.data() + static_cast<std::size_t>(j) * FStride;
      for (int y = 0; y < FHeight; ++y) FTarget[j][y] += own[1 + y];
      std::fill(own, own + FStride, 0);
      FCounted[j] = false;
    }
  }

  const TKernelFunction FKernel;
  const bool FSkip;
  const int FTransient, FSteps, FHeight, FStride;
  const double FP1, FScale;
  TLanes FLanes;
  std::vector<std::uint16_t> FCounts;
  std::array<std::uint32_t*, Lanes> FTarget{};
  std::array<double, Lanes> FSaved{};
  std::array<bool, Lanes> FDone{}, FCycled{}, FCounted{};
  std::vector<std::int32_t> FRows;
};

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
                  std::uint32_t* counts, std::stop_token stop, const TCountPath& path, TCountStats* stats) {
  const int H = settings.Height, S = settings.Subcolumns;
  // Every lane counts into its own rows, added to its column afterwards: lanes
  // of one column at a fixed point would otherwise all wait for the same
  // counter. The lanes' rows stay in a core's cache.
  TLaneSet set(settings, view, path);
  std::array<int, Lanes> column{};
  std::vector<int> cycled(static_cast<std::size_t>(x1 - x0));
  std::int64_t stepsSkipped = 0;
  int filled = 0;
  auto run = [&] {
    for (int j = filled; j < Lanes; ++j) set.Set(j, 0, nullptr);
    if (!set.Run(stop, stepsSkipped)) return false;
    for (int j = 0; j < filled; ++j) cycled[static_cast<std::size_t>(column[j])] += set.SkippedByCycle(j);
    filled = 0;
    return true;
  };
  for (int x = x0; x < x1; ++x) {
    for (int s = 0; s < S; ++s) {
      const int j = filled++;
      column[j] = x - x0;
      set.Set(j, SampleK(view, settings.Width, x + (s + 0.5) / S), counts + static_cast<std::size_t>(x - x0) * H);
      if (filled == Lanes && !run()) return false;
    }
  }
  if (filled > 0 && !run()) return false;
  if (stats) {
    stats->StepsSkipped += stepsSkipped;
    for (int c : cycled) stats->ColumnsSkipped += c == S;
  }
  return true;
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
