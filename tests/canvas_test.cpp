// The canvas: lines without their end point, clipping, opaque text boxes,
// rotated text and the whole-surface copy.

#include <gtest/gtest.h>

#include "platform/canvas.h"

using platform::TCanvas;

namespace {

// Scans every pixel row by row and counts exact matches, so a stroke's pixel count can be checked;
// for example, a 7-pixel line over white yields 7 black.
int CountColour(const TCanvas& canvas, QColor colour) {
  int count = 0;
  for (int y = 0; y < canvas.Height(); ++y)
    for (int x = 0; x < canvas.Width(); ++x) count += canvas.Pixel(x, y) == colour;
  return count;
}

// Unites a 1×1 rectangle for each matching pixel into a default QRect; that QRect is null, and
// uniting with a null QRect gives the other rectangle, so the result stays null when nothing
// matches, as the rotated-text test checks.
QRect BoundsOf(const TCanvas& canvas, QColor colour) {
  QRect bounds;
  for (int y = 0; y < canvas.Height(); ++y)
    for (int x = 0; x < canvas.Width(); ++x)
      if (canvas.Pixel(x, y) == colour) bounds |= QRect(x, y, 1, 1);
  return bounds;
}

}  // namespace

// A fresh canvas reads white and draws black, as the checks at both ends assume. The expected
// count is max(|dx|, |dy|): (2,5)→(9,5) sets x = 2 … 8 (7 pixels) and leaves (9,5) white.
// Afterwards the pen must stand on the end point.
TEST(CanvasLines, EndPointIsExcludedAndBecomesTheCurrentPosition) {
  struct Row {
    QPoint from, to;
  } rows[] = {
      {{2, 5}, {9, 5}},   // horizontal
      {{4, 1}, {4, 8}},   // vertical
      {{1, 1}, {8, 8}},   // diagonal down
      {{8, 1}, {1, 8}},   // diagonal up-left
      {{9, 9}, {2, 9}},   // leftward
  };
  for (const Row& row : rows) {
    TCanvas canvas(12, 12);
    canvas.MoveTo(row.from.x(), row.from.y());
    canvas.LineTo(row.to.x(), row.to.y());
    const QPoint delta = row.to - row.from;
    const int length = std::max(std::abs(delta.x()), std::abs(delta.y()));
    EXPECT_EQ(CountColour(canvas, Qt::black), length);
    EXPECT_EQ(canvas.Pixel(row.from.x(), row.from.y()), QColor(Qt::black));
    EXPECT_EQ(canvas.Pixel(row.to.x(), row.to.y()), QColor(Qt::white));
    EXPECT_EQ(QPoint(canvas.PenX(), canvas.PenY()), row.to);
  }
}

// With the end point excluded, a line from a point to itself has no pixel left to set.
TEST(CanvasLines, ZeroLengthLineDrawsNothing) {
  TCanvas canvas(4, 4);
  canvas.MoveTo(1, 1);
  canvas.LineTo(1, 1);
  EXPECT_EQ(CountColour(canvas, Qt::black), 0);
}

// The row y = 3 from x = −5 to 15 keeps only x = 0 … 9, so 10 red. The column x = 6 from y = −4 to
// 20 adds rows 0 … 9, but (6,3) is already red, so the total is 19.
TEST(CanvasClipping, LinesAndPixelsOutsideAreDroppedNotWrapped) {
  TCanvas canvas(10, 10);
  canvas.SetPenColor(Qt::red);
  canvas.MoveTo(-5, 3);  // across the left and right edges
  canvas.LineTo(15, 3);
  EXPECT_EQ(CountColour(canvas, Qt::red), 10);
  canvas.MoveTo(6, -4);  // across top and bottom
  canvas.LineTo(6, 20);
  EXPECT_EQ(CountColour(canvas, Qt::red), 19);
  // The end point (3,3) is excluded, so the clipped part must still set (0,0) through (2,2), the
  // same pixels the unclipped diagonal would set.
  canvas.MoveTo(-3, -3);  // a diagonal entering at the corner
  canvas.LineTo(3, 3);
  EXPECT_EQ(canvas.Pixel(0, 0), QColor(Qt::red));
  EXPECT_EQ(canvas.Pixel(2, 2), QColor(Qt::red));
  // Each of the four points lies exactly one pixel past an edge; none may be written anywhere on
  // the canvas.
  canvas.SetPixel(-1, 0, Qt::blue);
  canvas.SetPixel(10, 0, Qt::blue);
  canvas.SetPixel(0, 10, Qt::blue);
  canvas.SetPixel(0, -1, Qt::blue);
  EXPECT_EQ(CountColour(canvas, Qt::blue), 0);
  // Nothing wrapped onto the opposite edges.
  EXPECT_EQ(canvas.Pixel(9, 9), QColor(Qt::white));
  EXPECT_EQ(canvas.Pixel(9, 0), QColor(Qt::white));
}

// The canvas is painted red first, so the brush box is the only white. Its top-left must be the
// text origin (10,5), and every ink pixel must lie inside it.
TEST(CanvasText, PaintsAnOpaqueBrushBoxBehindTheText) {
  TCanvas canvas(120, 40);
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 120; ++x) canvas.SetPixel(x, y, Qt::red);
  canvas.SetFontName(QStringLiteral("Arial"));
  canvas.TextOut(10, 5, QStringLiteral("0.0 Hallo"));
  const QRect box = BoundsOf(canvas, Qt::white);
  EXPECT_EQ(box.topLeft(), QPoint(10, 5));
  EXPECT_GE(box.height(), 11);
  const QRect ink = BoundsOf(canvas, Qt::black);
  EXPECT_TRUE(box.contains(ink)) << "text ink outside its box";
  EXPECT_GT(ink.width(), 20);
}

// The text is drawn at 90 degrees with size 11. Its ink must start at x ≥ 5, stay within 13 pixels
// to the right, end at or above y = 100, and be more than twice as tall as wide.
TEST(CanvasText, RotatedTextReadsUpwardRightOfItsStartPoint) {
  TCanvas canvas(40, 120);
  canvas.SetFontName(QStringLiteral("Arial"));
  canvas.TextOutRotated(5, 100, 90, 11, canvas.FontName(), QStringLiteral("Population"));
  const QRect ink = BoundsOf(canvas, Qt::black);
  ASSERT_FALSE(ink.isNull());
  EXPECT_GE(ink.left(), 5);
  EXPECT_LE(ink.right(), 5 + 13);
  EXPECT_LE(ink.bottom(), 100);
  EXPECT_GT(ink.height(), ink.width() * 2) << "runs vertically";
  EXPECT_GT(ink.bottom(), 85) << "starts near its start point";
}

// The source gradient (x·8, y·12) makes neighbouring pixels differ. The green diagonal on the
// target would survive any partial copy, so comparing whole images proves every pixel was
// replaced.
TEST(CanvasCopy, ReplacesEveryPixel) {
  TCanvas source(30, 20), target(30, 20);
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 30; ++x) source.SetPixel(x, y, QColor(x * 8, y * 12, 7));
  target.SetPenColor(Qt::green);
  target.MoveTo(0, 0);
  target.LineTo(29, 19);
  target.CopyFrom(source);
  EXPECT_EQ(target.Image(), source.Image());
}
