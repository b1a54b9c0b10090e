// The static picture: axes, labels, start value line, every diagram point,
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

// Every (column, row) the orbits visit, computed on its own in extended precision.
std::set<std::pair<int, int>> ExpectedPoints() {
  std::set<std::pair<int, int>> points;
  for (int x = 20; x <= 680; ++x) {
    const double k = static_cast<double>((3.0L / 661) * (x - 20));
    double p = 0.3;
    p = static_cast<double>((long double)k * p * (1 - (long double)p) + p);
    for (int i = 0; i <= 50; ++i) {
      const long double row = 404.0L - (404.0L / 1.5L) * p;
      points.insert({x, int(std::nearbyintl(row))});
      p = static_cast<double>((long double)k * p * (1 - (long double)p) + p);
    }
  }
  return points;
}

// Pixels of colour c inside r.
QRect InkIn(const TCanvas& canvas, QRect r, QColor c) {
  QRect bounds;
  for (int y = r.top(); y <= r.bottom(); ++y)
    for (int x = r.left(); x <= r.right(); ++x)
      if (canvas.Pixel(x, y) == c) bounds |= QRect(x, y, 1, 1);
  return bounds;
}

}  // namespace

TEST_F(DrawnDiagram, EveryPixelOutsideTheLabelsIsAsDrawnByHand) {
  TCanvas expected(681, 425);
  for (int y = 0; y <= 423; ++y) expected.SetPixel(20, y, Blue);
  for (int x = 0; x <= 680; ++x) expected.SetPixel(x, 404, Blue);
  for (int x = 20; x <= 679; ++x) expected.SetPixel(x, 323, Black);
  for (auto [x, y] : ExpectedPoints()) expected.SetPixel(x, y, Black);
  expected.SetPixel(20, 424, Red);

  int mismatches = 0;
  for (int y = 0; y < 425; ++y)
    for (int x = 0; x < 681; ++x) {
      const bool labelArea = x < 20 || (y >= 405 && x != 20);
      if (labelArea) continue;
      if (image.Pixel(x, y) != expected.Pixel(x, y) && ++mismatches <= 5)
        ADD_FAILURE() << "pixel (" << x << ", " << y << ")";
    }
  EXPECT_EQ(mismatches, 0);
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
