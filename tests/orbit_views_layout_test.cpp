// The cobweb at any size: a square plot, so that both axes have one scale
// and the diagonal stands at 45°, and a key for the iterates it shows.

#include <gtest/gtest.h>

#include <QApplication>
#include <QColor>

#include "explorer/OrbitViews.h"

namespace {

// The bounding box of the pixels of colour (within a few units), in logical pixels.
QRect Box(const QImage& picture, QColor colour) {
  QRect box;
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x) {
      const QColor c = picture.pixelColor(x, y);
      if (std::abs(c.red() - colour.red()) < 6 && std::abs(c.green() - colour.green()) < 6 &&
          std::abs(c.blue() - colour.blue()) < 6)
        box |= QRect(x, y, 1, 1);
    }
  return box;
}

}  // namespace

TEST(CobwebLayout, SquareAtEverySizeWithAKeyForTheIterates) {
  for (const QSize size : {QSize(520, 240), QSize(240, 520), QSize(300, 300)}) {
    const QRectF square = TCobwebView::PlotSquare(QSizeF(size));
    EXPECT_DOUBLE_EQ(square.width(), square.height()) << size.width() << "x" << size.height();
    // As large as the room the labels leave: 42 pixels left, 33 below, 8 above, 14 right.
    EXPECT_DOUBLE_EQ(square.width(), std::min(size.width() - 42 - 14, size.height() - 8 - 33));
    EXPECT_GE(square.left(), 42);
    EXPECT_LE(square.bottom(), size.height() - 33);

    // With f∘f (blue) and f∘f∘f (teal) their key's samples sit at the plot's top left.
    TCobwebView view;
    view.resize(size);
    view.Show(TOrbitTrace{2.83, {0.3, 0.8943}, true}, true, true);
    const QImage corner = view.Picture().copy(square.toRect().left(), square.toRect().top(), 90, 60);
    for (const QColor colour : {QColor(60, 60, 220), QColor(0, 150, 150)})
      EXPECT_FALSE(Box(corner, colour).isEmpty()) << colour.name().toStdString();
  }
}
