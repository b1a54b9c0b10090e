// The map, the column/row/pitch mappings and the status texts.

#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>

#include "diagram/Diagram.h"
#include "diagram/Verhulst.h"

using diagram::Verhulst;

namespace {

// The main window's diagram on its 681 x 425 image.
struct Geometry : ::testing::Test {
  // A 681 × 425 canvas; the pixel expectations below are worked from this size.
  platform::TCanvas image{681, 425};
  diagram::TVerhulstDiagram d{&image};
  // The mappings are valid only after SetDiagramParameters; the second diagram in the width test
  // also calls it before use.
  void SetUp() override { d.SetDiagramParameters(); }
};

}  // namespace

// The exact values are consistent with p + k·p·(1 − p). For example, 0.5 + 3·0.5·0.5 = 1.25, and
// 1.25 + 3·1.25·(−0.25) = 0.3125.
TEST(VerhulstMap, ExactValuesAndFixedPoints) {
  EXPECT_EQ(Verhulst(3, 0.5), 1.25);
  EXPECT_EQ(Verhulst(3, 1.25), 0.3125);
  EXPECT_EQ(Verhulst(2, 1.5), 0.0);
  for (double k : {0.0, 0.7, 2.2, 3.0}) {
    EXPECT_EQ(Verhulst(k, 0.0), 0.0) << k;
    EXPECT_EQ(Verhulst(k, 1.0), 1.0) << k;
  }
  for (double p : {0.0, 0.3, 0.999, 4.0 / 3.0}) EXPECT_EQ(Verhulst(0, p), p);
}

// 2/3 maps to 2/3 + 3·(2/3)·(1/3) = 4/3, and exact arithmetic would then give 0. Floating rounding
// leaves a tiny non-zero value instead.
TEST(VerhulstMap, TheOrbitThroughFourThirdsMissesZeroByRounding) {
  const double afterTwoThirds = Verhulst(3, 2.0 / 3.0);
  EXPECT_NEAR(afterTwoThirds, 4.0 / 3.0, 1e-15);
  const double next = Verhulst(3, 4.0 / 3.0);
  EXPECT_NE(next, 0.0);
  EXPECT_LT(std::fabs(next), 1e-15);
}

// 301 values of k from 0 to 3, 500 steps each. At k 3 the map peaks at p = 2/3 with 4/3, so the
// 1e-12 margin covers rounding only.
TEST(VerhulstMap, IteratesStayInsideZeroToFourThirds) {
  for (int column = 0; column <= 300; ++column) {
    const double k = 3.0 * column / 300;
    double p = 0.3;
    for (int i = 0; i < 500; ++i) {
      p = Verhulst(k, p);
      ASSERT_GE(p, 0.0) << "k=" << k;
      ASSERT_LE(p, 4.0 / 3.0 + 1e-12) << "k=" << k;
    }
  }
}

// RoundHalfEven must give the same results under every floating rounding mode and must restore the
// mode afterwards.
TEST(Rounding, TiesGoToTheEvenNeighbourWhateverTheRoundingMode) {
  const struct {
    long double value;
    int rounded;
  } cases[] = {{2.5L, 2}, {3.5L, 4}, {-2.5L, -2}, {323.2L, 323}, {2.5000001L, 3}, {-0.7L, -1}};
  for (const int mode : {FE_TONEAREST, FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO}) {
    ASSERT_EQ(std::fesetround(mode), 0);
    for (const auto& c : cases) EXPECT_EQ(diagram::RoundHalfEven(c.value), c.rounded) << c.value << " mode " << mode;
    EXPECT_EQ(std::fegetround(), mode);  // the caller's mode is left as it was
  }
  // Restores the default mode so later tests in the same process are not affected.
  std::fesetround(FE_TONEAREST);
}

// The values fit k = 3·(x − 20)/661: column 20 gives 0, column 681 gives 3, and column 505 gives
// 3·485/661 ≈ 2.2012.
TEST_F(Geometry, ColumnsToK) {
  EXPECT_EQ(d.ColumnK(20), 0.0);
  EXPECT_DOUBLE_EQ(d.ColumnK(680), 3.0 * 660 / 661);
  EXPECT_NEAR(d.ColumnK(680), 2.99546, 5e-6);
  EXPECT_DOUBLE_EQ(d.ColumnK(681), 3.0);
  EXPECT_NEAR(d.ColumnK(505), 2.2012, 5e-5);
}

TEST_F(Geometry, PToRowsAndPitch) {
  // Row 404 is p 0 and row 0 is p 1.5. For p 0.3, 404 − 0.3·404/1.5 = 323.2, which rounds to 323.
  EXPECT_EQ(d.Y0(), 404);
  EXPECT_EQ(d.PlotY(0), 404);
  EXPECT_EQ(d.PlotY(1.5), 0);
  EXPECT_EQ(d.PlotY(0.3), 323);
  EXPECT_EQ(d.PlotY(1.0), 135);
  // The values fit 100 + 3250·(p − 0.3). For example, 4/3 gives 3458.3 and 0 gives −875.
  EXPECT_EQ(d.ToneFrequency(1.5), 4000);
  EXPECT_EQ(d.ToneFrequency(0.3), 100);
  EXPECT_EQ(d.ToneFrequency(0), -875);
  EXPECT_EQ(d.ToneFrequency(1.0), 2375);
  EXPECT_EQ(d.ToneFrequency(4.0 / 3.0), 3458);
}

// The 121 × 105 image again gives row 84 for p 0, 21 rows above the bottom like 404 on 425. After
// AttachImage the diagram follows the new size with no further SetDiagramParameters.
TEST_F(Geometry, WidthAndHeightAreReadFromTheImageEachTime) {
  platform::TCanvas small(121, 105);
  diagram::TVerhulstDiagram other(&small);
  other.SetDiagramParameters();
  EXPECT_DOUBLE_EQ(other.ColumnK(121), 3.0);
  EXPECT_EQ(other.PlotY(0), 84);
  d.AttachImage(small);
  EXPECT_EQ(d.PlotY(0), 84);
}

// Both texts use the given separator and two decimals. p is shown as a percentage, and 3/661 ≈
// 0.0045 rounds to "0.00".
TEST(StatusTexts, WithPointAndWithComma) {
  struct Row {
    double k, p;
    QChar separator;
    const char *kText, *pText;
  } rows[] = {
      {0.0, 0.3, '.', "k: 0.00", "Population: 30.00 %"},
      {0.0, 0.3, ',', "k: 0,00", "Population: 30,00 %"},
      {3.0 * 485 / 661, 0.929, ',', "k: 2,20", "Population: 92,90 %"},
      {3.0 * 660 / 661, 1.3291, '.', "k: 3.00", "Population: 132.91 %"},
      {3.0 / 661, 0.0188, '.', "k: 0.00", "Population: 1.88 %"},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(diagram::KText(row.k, row.separator), QString::fromUtf8(row.kText));
    EXPECT_EQ(diagram::PText(row.p, row.separator), QString::fromUtf8(row.pText));
  }
}
