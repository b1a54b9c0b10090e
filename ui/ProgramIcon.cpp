#include "ui/ProgramIcon.h"

#include <QPainter>
#include <vector>

#include "diagram/Verhulst.h"

QImage ProgramIconImage(int size) {
  QImage image(size, size, QImage::Format_ARGB32);
  image.fill(Qt::white);
  const int margin = size / 10;
  const int span = size - 2 * margin;
  // The axes as filled bars: the same pixels as square-capped lines, without
  // the path stroker that a wide pen needs.
  const int pen = std::max(1, size / 48), half = pen / 2;
  QPainter painter(&image);
  const QColor blue(0, 0, 255);
  painter.fillRect(margin - half, margin / 2 - half, pen, size - margin - margin / 2 + pen, blue);
  painter.fillRect(margin - half, size - margin - half, size - margin / 2 - margin + pen, pen, blue);
  painter.end();
  // The same picture as the window's: k from 0 to 3 across, p from 0 to 1.5 up.
  for (int column = 0; column < span; ++column) {
    const double k = 3.0 * column / span;
    double p = 0.3;
    for (int i = 0; i < 200; ++i) p = diagram::Verhulst(k, p);
    for (int i = 0; i < 64; ++i) {
      const int y = size - margin - int(p / 1.5 * span);
      if (y >= 0 && y < size) image.setPixel(margin + column, y, qRgb(0, 0, 0));
      p = diagram::Verhulst(k, p);
    }
  }
  return image;
}

QIcon ProgramIcon() {
  // Drawn once: the main window and the information box both show it.
  static const std::vector<QImage> images = [] {
    std::vector<QImage> sizes;
    for (int size : {16, 32, 48, 64, 128}) sizes.push_back(ProgramIconImage(size));
    return sizes;
  }();
  QIcon icon;
  for (const QImage& image : images) icon.addPixmap(QPixmap::fromImage(image));
  return icon;
}
