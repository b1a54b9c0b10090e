// Where the explorer opens beside the main window: the frames as numbers.

#include <gtest/gtest.h>

#include "explorer/Placement.h"

namespace {

// Screen is the area the frame must fit in and owner is the main window's frame. Frame is the
// wanted size, and leastWidth is how narrow the frame may become.
struct TPlacementCase {
  const char* what;
  QRect screen, owner;
  QSize frame;
  int leastWidth;
  QRect expected;
};

}  // namespace

TEST(ExplorerPlacement, BesideTheOwnerCoveringItAsLittleAsTheScreenAllows) {
  const QRect wide(0, 0, 2560, 1440), small(0, 0, 1280, 800);
  // Example: the owner ends at x = 990 on a 1280-wide screen, leaving 290 on each side. With
  // leastWidth 500 the frame starts at 1280 − 500 = 780, overlapping the owner by 210. It starts
  // at y = 100 so that its 700 rows end at the screen's bottom, 800.
  const TPlacementCase cases[] = {
      {"room on the right", wide, QRect(100, 100, 700, 520), QSize(1400, 800), 600, QRect(800, 100, 1400, 800)},
      {"room on the left only", wide, QRect(1800, 100, 700, 520), QSize(1400, 800), 600, QRect(400, 100, 1400, 800)},
      {"neither: narrower on the roomier side", small, QRect(290, 140, 700, 520), QSize(1000, 700), 200,
       QRect(990, 100, 290, 700)},
      {"neither, even narrowed: over the owner as little as the least width needs", small,
       QRect(290, 140, 700, 520), QSize(1000, 700), 500, QRect(780, 100, 500, 700)},
      {"taller than the screen: the screen's height", small, QRect(0, 0, 700, 520), QSize(500, 900), 300,
       QRect(700, 0, 500, 800)},
      {"a screen beside another", QRect(1920, 0, 1920, 1080), QRect(2000, 50, 700, 520), QSize(900, 700), 400,
       QRect(2700, 50, 900, 700)},
  };
  // Each case fails on its own, labelled with its description.
  for (const auto& c : cases) EXPECT_EQ(FrameBeside(c.screen, c.owner, c.frame, c.leastWidth), c.expected) << c.what;
}
