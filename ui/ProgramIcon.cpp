#include "ui/ProgramIcon.h"

#include <QPainter>

#include "diagram/Verhulst.h"

QImage ProgramIconImage(int size) {
  QImage image(size, size, QImage::Format_ARGB32);
  image.fill(Qt::white);
  const int margin = size / 10;
  const int span = size - 2 * margin;
  QPainter painter(&image);
  painter.setPen(QPen(QColor(0, 0, 255), std::max(1, size / 48)));
  painter.drawLine(margin, margin / 2, margin, size - margin);
  painter.drawLine(margin, size - margin, size - margin / 2, size - margin);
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
  QIcon icon;
  for (int size : {16, 32, 48, 64, 128}) icon.addPixmap(QPixmap::fromImage(ProgramIconImage(size)));
  return icon;
}
