// The density picture's counts against orbits known by hand, every way of
// counting against a plain loop, and a zoomed view against the same region of
// a larger one.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "density/DensityRender.h"

using namespace density;

namespace {

// p from 0 to 1.5 in 1000 rows: row y holds p in (1.5 − (y + 1)·0.0015, 1.5 − y·0.0015].
constexpr int Rows = 1000;
int RowOf(double p) { return static_cast<int>(std::floor((1.5 - p) / 1.5 * Rows)); }

// The counts of one column whose samples all lie within 1e-9 of k.
std::vector<std::uint32_t> ColumnAt(double k, int steps = 10000) {
  const TDensityView view{k - 1e-9, k + 1e-9, 0, 1.5};
  const TDensitySettings settings{1, Rows, 4, 1000, steps};
  std::vector<std::uint32_t> counts(Rows);
  EXPECT_TRUE(CountColumns(view, settings, 0, 1, counts.data()));
  return counts;
}

std::vector<int> RowsWithCounts(const std::vector<std::uint32_t>& counts) {
  std::vector<int> rows;
  for (int y = 0; y < static_cast<int>(counts.size()); ++y)
    if (counts[y]) rows.push_back(y);
  return rows;
}

}  // namespace

struct Cycle {
  double k;
  std::vector<double> points;  // the attracting cycle, by hand
};

class DensityCycles : public ::testing::TestWithParam<Cycle> {};

// 1 is the fixed point for every k; the two-cycle solves k²p² − k(k + 2)p + k + 2 = 0;
// the three-cycle at 2.83 lies just past the window's birth at 1 + √8.
INSTANTIATE_TEST_SUITE_P(KnownOrbits, DensityCycles,
                         ::testing::Values(Cycle{1.5, {1.0}}, Cycle{2.2, {0.7462, 1.1628}},
                                           Cycle{2.83, {0.2113, 0.6830, 1.2957}}));

TEST_P(DensityCycles, EveryCountLiesInTheCyclesRows) {
  const Cycle& cycle = GetParam();
  const auto counts = ColumnAt(cycle.k);
  std::vector<int> expected;
  for (double p : cycle.points) expected.push_back(RowOf(p));
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(RowsWithCounts(counts), expected);
  std::uint64_t total = 0;
  for (auto c : counts) total += c;
  EXPECT_EQ(total, 4u * 10000u);  // four samples, every step inside the view
}

TEST(Density, AtThreeTheOrbitsFillZeroToFourThirds) {
  const auto counts = ColumnAt(3.0, 100000);
  const auto rows = RowsWithCounts(counts);
  ASSERT_FALSE(rows.empty());
  EXPECT_GE(rows.front(), RowOf(4.0 / 3.0));
  EXPECT_LE(rows.back(), RowOf(0.0) - 1);  // p = 0 itself is the view's lower edge
  // The band is filled, not a few lines: nearly every row in it is visited.
  const int band = RowOf(0.0) - RowOf(4.0 / 3.0);
  EXPECT_GT(static_cast<int>(rows.size()), band * 95 / 100);
}

TEST(Density, AZoomedViewCountsWhatTheLargerViewCountsInItsRegion) {
  // Ranges of whole binary fractions, so that both views sample the very same k.
  const TDensityView whole{2.5, 3.0, 0, 1.5};
  const TDensitySettings big{512, 384, 2, 500, 2000};
  std::vector<std::uint32_t> wholeCounts(static_cast<std::size_t>(big.Width) * big.Height);
  ASSERT_TRUE(CountColumns(whole, big, 0, big.Width, wholeCounts.data()));

  // Columns 128 … 255 and rows 128 … 255 of it.
  const TDensityView zoomed{2.625, 2.75, 0.5, 1.0};
  const TDensitySettings small{128, 128, 2, 500, 2000};
  std::vector<std::uint32_t> zoomedCounts(static_cast<std::size_t>(small.Width) * small.Height);
  ASSERT_TRUE(CountColumns(zoomed, small, 0, small.Width, zoomedCounts.data()));

  std::uint64_t inRegion = 0;
  for (int x = 0; x < small.Width; ++x)
    for (int y = 0; y < small.Height; ++y) {
      const auto expected = wholeCounts[static_cast<std::size_t>(x + 128) * big.Height + y + 128];
      ASSERT_EQ(zoomedCounts[static_cast<std::size_t>(x) * small.Height + y], expected) << x << ", " << y;
      inRegion += expected;
    }
  EXPECT_GT(inRegion, 0u);
}

struct KernelCase {
  const char* name;
  TDensityView view;
  TDensitySettings settings;
};

void PrintTo(const KernelCase& c, std::ostream* os) { *os << c.name; }

class DensityKernels : public ::testing::TestWithParam<KernelCase> {};

INSTANTIATE_TEST_SUITE_P(
    Views, DensityKernels,
    ::testing::Values(
        KernelCase{"whole", WholeView, {240, 180, 4, 1000, 10000}},
        // The first doubling at k = 2, where the orbits settle slowly.
        KernelCase{"doubling", {1.99, 2.01, 0.8, 1.2}, {64, 100, 3, 1000, 6000}},
        // Windows in the chaos; rows above and below the view.
        KernelCase{"windows", {2.82, 2.86, 0.2, 0.8}, {96, 128, 4, 800, 5000}},
        // Cycles reached in a long transient, none at all, and a single
        // counted step; spare lanes beside a set that is not full.
        KernelCase{"long transient", {2.2, 2.6, 0, 1.5}, {37, 64, 2, 20000, 300}},
        KernelCase{"no transient", {0.5, 2.99, -0.1, 1.4}, {50, 90, 5, 0, 3000}},
        KernelCase{"one step", {2.5, 3.0, 0, 1.5}, {9, 30, 1, 500, 1}}),
    [](const auto& info) {
      std::string name = info.param.name;
      std::replace(name.begin(), name.end(), ' ', '_');
      return name;
    });

// The vector kernel, the plain one (forced on any machine) and cycle skipping
// each count exactly what one orbit at a time stepped to its end counts.
TEST_P(DensityKernels, EveryWayCountsWhatAPlainLoopCounts) {
  const auto& [name, view, settings] = GetParam();
  const int W = settings.Width, H = settings.Height, S = settings.Subcolumns;
  std::vector<std::uint32_t> plain(static_cast<std::size_t>(W) * H);
  const double dk = (view.K1 - view.K0) / W, scale = H / (view.P1 - view.P0);
  for (int x = 0; x < W; ++x)
    for (int s = 0; s < S; ++s) {
      const double k = view.K0 + (x + (s + 0.5) / S) * dk;
      double p = 0.3;
      for (int i = 0; i < settings.Transient + settings.Steps; ++i) {
        p = p + k * p * (1.0 - p);
        const double y = std::floor((view.P1 - p) * scale);
        if (i >= settings.Transient && y >= 0 && y < H) ++plain[static_cast<std::size_t>(x) * H + int(y)];
      }
    }
  for (const TKernel kernel : {TKernel::Best, TKernel::Plain})
    for (const bool skip : {false, true}) {
      std::vector<std::uint32_t> counts(plain.size());
      TCountStats stats;
      ASSERT_TRUE(CountColumns(view, settings, 0, W, counts.data(), {}, {kernel, skip}, &stats));
      const char* how = kernel == TKernel::Plain ? (skip ? "plain, skipping" : "plain") : (skip ? "vector, skipping" : "vector");
      EXPECT_EQ(counts, plain) << how;
      if (!skip) {
        EXPECT_EQ(stats.ColumnsSkipped, 0) << how;
      }
    }
}

TEST(Density, MostColumnsOfTheWholeViewFinishFromTheirCycles) {
  // Left of the chaos (k < 2.57, 86 % of the view) every orbit settles on a
  // fixed point or a cycle; right of it most do not.
  const TDensitySettings settings{300, 150, 4, 1000, 10000};
  std::vector<std::uint32_t> counts(static_cast<std::size_t>(settings.Width) * settings.Height);
  TCountStats left, right;
  ASSERT_TRUE(CountColumns(WholeView, settings, 0, 240, counts.data(), {}, {}, &left));
  ASSERT_TRUE(CountColumns(WholeView, settings, 270, 300, counts.data(), {}, {}, &right));
  EXPECT_GT(left.ColumnsSkipped, 220);
  EXPECT_LT(right.ColumnsSkipped, 15);
  EXPECT_GT(left.StepsSkipped, 240 * 4 * 10000 / 2);
}

TEST(Density, ShadingPutsAFixedPointInBlackAndABandInVisibleGrey) {
  // One column with a fixed point's single row, one with visits spread thin.
  std::vector<std::uint32_t> fixed(100, 0), band(100, 0);
  fixed[40] = 40000;
  for (int y = 10; y < 90; ++y) band[y] = 1 + y % 7;
  std::uint8_t a[100], b[100];
  ShadeColumn(fixed.data(), 100, a, 1);
  ShadeColumn(band.data(), 100, b, 1);
  EXPECT_EQ(a[40], 0);
  EXPECT_EQ(std::count(a, a + 100, 255), 99);
  EXPECT_EQ(b[5], 255);
  for (int y = 10; y < 90; ++y) EXPECT_LE(b[y], 200) << y;  // no visit fades into the white
  EXPECT_EQ(*std::min_element(b, b + 100), 0);             // each column scaled to its own most
}

TEST(DensityRender, ANewViewCancelsTheOneInProgress) {
  TWorkPool pool(2);
  // A picture that would take minutes, replaced by a small one: the small one is
  // done at once (the test's time-out is far shorter than the large one).
  auto slow = std::make_unique<TDensityRender>(pool, WholeView, TDensitySettings{2000, 100, 4, 0, 10000000});
  slow.reset();
  const std::vector<std::uint8_t> quick = RenderDensity({1.4, 1.6, 0, 1.5}, {8, Rows, 1, 1000, 100}, pool);
  for (int x = 0; x < 8; ++x) {
    EXPECT_EQ(quick[static_cast<std::size_t>(RowOf(1.0)) * 8 + x], 0) << x;
    EXPECT_EQ(quick[static_cast<std::size_t>(RowOf(1.0) + 5) * 8 + x], 255) << x;
  }
}
