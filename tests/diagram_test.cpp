// The static picture: axes, labels, start value line, orbits known by hand,
// the start-up red pixel, the cross, and the backup round trip.

#include <gtest/gtest.h>

#include <set>

#include "diagram/Diagram.h"
#include "tests/support/diagram_start.h"

using platform::TCanvas;

namespace {

const QColor Blue(0, 0, 255), Black(0, 0, 0), Red(255, 0, 0), White(255, 255, 255);

struct DrawnDiagram : ::testing::Test {
  TCanvas image{681, 425};
  diagram::TVerhulstDiagram d{&image};
  void SetUp() override { testsupport::StartDiagram(d, image); }
};

// Pixels of colour c inside r.
QRect InkIn(const TCanvas& canvas, QRect r, QColor c) {
  QRect bounds;
  for (int y = r.top(); y <= r.bottom(); ++y)
    for (int x = r.left(); x <= r.right(); ++x)
      if (canvas.Pixel(x, y) == c) bounds |= QRect(x, y, 1, 1);
  return bounds;
}

}  // namespace

// Outside the labels: the blue axes, the black start value line on row 323
// (p = 0.3), black points, white elsewhere, and the start-up red pixel.
TEST_F(DrawnDiagram, OutsideTheLabelsOnlyAxesStartLinePointsAndWhite) {
  int wrong = 0;
  for (int y = 0; y < 425; ++y)
    for (int x = 20; x < 681; ++x) {
      if (y >= 405 && x != 20) continue;  // the labels
      const QColor c = image.Pixel(x, y);
      bool right;
      if (x == 20) {
        right = c == (y == 323 ? Black : y == 424 ? Red : Blue);
      } else if (y == 323 && x <= 679) {
        right = c == Black;
      } else if (y == 404) {
        right = c == Blue || c == Black;  // points with p = 0 lie on the axis
      } else {
        // No orbit climbs above (1 + k)^2 / 4k, at most 4/3 for k < 3: row 45.
        right = c == White || (c == Black && y >= 45);
      }
      if (!right && ++wrong <= 5) ADD_FAILURE() << "pixel (" << x << ", " << y << ")";
    }
  EXPECT_EQ(wrong, 0);
  EXPECT_EQ(image.Pixel(0, 404), Blue) << "the p = 0 axis runs from the left edge";
}

// Columns whose orbits are known by hand.
TEST_F(DrawnDiagram, ColumnsHoldTheOrbitsKnownByHand) {
  auto blackRows = [&](int x) {
    std::set<int> rows;
    for (int y = 0; y < 404; ++y)
      if (image.Pixel(x, y) == Black) rows.insert(y);
    return rows;
  };
  // k = 2.20 (column 505): 199, 91, 202, 91, 203, then the two-cycle
  // p = ((k + 2) +- sqrt(k^2 - 4)) / 2k = 1.163 and 0.745 on rows 91 and 203;
  // and the start value line.
  EXPECT_EQ(blackRows(505), (std::set<int>{91, 199, 202, 203, 323}));
  // k = 3.00 (column 680): p = 92.90, 112.65, 69.96, 132.91 and 1.88 % among the first steps.
  for (int row : {154, 101, 216, 46, 399}) EXPECT_EQ(image.Pixel(680, row), Black) << "column 680, row " << row;
  // k = 1.00 and 0.50 (columns 240 and 130): from p = 0.3 straight up to the
  // fixed point p = 1 on row 135, never past it.
  for (int x : {240, 130}) {
    const std::set<int> rows = blackRows(x);
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(*rows.begin(), 135) << "column " << x;
    EXPECT_LE(*rows.rbegin(), 323) << "column " << x;
  }
}

TEST_F(DrawnDiagram, ColumnOfKZeroLiesOnTheStartValueLine) {
  for (int y = 0; y < 425; ++y) {
    if (y == 323) {
      EXPECT_EQ(image.Pixel(20, y), Black);
    } else if (y == 424) {
      EXPECT_EQ(image.Pixel(20, y), Red) << "the start-up red line's last pixel";
    } else {
      EXPECT_EQ(image.Pixel(20, y), Blue) << y;
    }
  }
}

TEST_F(DrawnDiagram, LabelsStandWhereTheyBelong) {
  struct Row {
    const char* what;
    QRect area;  // where the label's ink must lie
    QPoint start;
  } rows[] = {
      {"Kopplungsparameter k", QRect(320, 407, 160, 18), {320, 407}},
      {"3.0", QRect(663, 407, 18, 18), {663, 407}},
      {"0.0", QRect(23, 407, 25, 18), {23, 407}},
      // Rotated labels run upward from their start point, right of x = 5.
      {"1,5", QRect(5, 0, 14, 21), {5, 20}},
      {"0,3", QRect(5, 300, 14, 33), {5, 332}},
      {"Population p in %", QRect(5, 120, 14, 113), {5, 232}},
  };
  for (const Row& row : rows) {
    const QRect ink = InkIn(image, row.area, Black);
    ASSERT_FALSE(ink.isNull()) << row.what;
    EXPECT_LE(ink.left() - row.start.x(), 3) << row.what;
    if (row.start.y() == 407) {
      EXPECT_LE(ink.top() - 407, 4) << row.what;
    } else {
      EXPECT_LE(row.start.y() - ink.bottom(), 3) << row.what;
      EXPECT_GT(ink.height(), ink.width()) << row.what;
    }
  }
  // Nothing of any label strays outside its area.
  EXPECT_TRUE(InkIn(image, QRect(0, 0, 5, 425), Black).isNull());
}

TEST_F(DrawnDiagram, BackupHoldsTheFinishedPictureAndRestoresEveryPixel) {
  ASSERT_TRUE(d.DiagramDrawn);
  EXPECT_EQ(d.PCurrent, 0.3);
  const QImage clean = image.Image().copy();
  EXPECT_EQ(d.Backup->Image(), clean);
  EXPECT_EQ(d.Backup->Pixel(20, 424), Red);

  image.SetPenColor(QColor(0, 128, 0));
  d.DrawCross(image, 300, 200);
  d.SelectK(400, testsupport::StoredOuterHeight);  // restores, then draws its own red line
  EXPECT_EQ(image.Pixel(300, 200), clean.pixel(300, 200));
  EXPECT_EQ(image.Pixel(400, 0), Red);
  d.RestoreFromBackup();
  EXPECT_EQ(image.Image(), clean);
}

TEST(Cross, ExactPixelsAndClippingAtTheEdges) {
  TCanvas canvas(60, 60);
  diagram::TVerhulstDiagram d(&canvas);
  canvas.SetPenColor(QColor(0, 128, 0));
  d.DrawCross(canvas, 30, 30);
  std::set<std::pair<int, int>> expected;
  for (int i = 0; i < 20; ++i) {
    expected.insert({20 + i, 20 + i});
    expected.insert({20 + i, 40 - i});
  }
  std::set<std::pair<int, int>> drawn;
  for (int y = 0; y < 60; ++y)
    for (int x = 0; x < 60; ++x)
      if (canvas.Pixel(x, y) == QColor(0, 128, 0)) drawn.insert({x, y});
  EXPECT_EQ(drawn, expected);
  EXPECT_EQ(QPoint(canvas.PenX(), canvas.PenY()), QPoint(40, 20));

  TCanvas corner(60, 60);
  corner.SetPenColor(QColor(0, 128, 0));
  d.DrawCross(corner, 2, 57);
  int count = 0;
  for (int y = 0; y < 60; ++y)
    for (int x = 0; x < 60; ++x) count += corner.Pixel(x, y) == QColor(0, 128, 0);
  // First diagonal (-8+i, 47+i): inside for i = 8..12, 5 pixels. Second
  // (-8+i, 67-i): inside for i = 8..19, 12 pixels. Both hold (2, 57).
  EXPECT_EQ(count, 5 + 12 - 1);
  EXPECT_EQ(corner.Pixel(59, 0), QColor(Qt::white)) << "nothing wraps";
}

TEST(RotatedText, EmptyStringDrawsNothing) {
  TCanvas canvas(30, 30);
  const QImage before = canvas.Image().copy();
  diagram::TVerhulstDiagram d(&canvas);
  d.TextOutRotated(canvas, 5, 20, 90, 11, QString());
  EXPECT_EQ(canvas.Image(), before);
}
