#include "ui/TImage.h"

#include <QPaintEvent>
#include <QPainter>

TImage::TImage(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_OpaquePaintEvent);
}

TImage::~TImage() = default;

platform::TCanvas& TImage::Canvas() {
  if (!FCanvas) FCanvas = std::make_unique<platform::TCanvas>(width(), height());
  return *FCanvas;
}

void TImage::paintEvent(QPaintEvent* event) {
  // Whole-factor scaling on HiDPI screens (see main); no smoothing, so pixels stay crisp.
  QPainter painter(this);
  const QImage& image = Canvas().Image();
  // Rectangle by rectangle: through a clip of many rows (the red line is 425
  // of them) the toolkit splits the copy over its worker threads and wakes
  // them on every tick; one rectangle is one plain copy.
  for (const QRect& part : event->region()) {
    painter.setClipRect(part);
    painter.drawImage(part.topLeft(), image, part);
  }
}
