#include "ui/TImage.h"

#include <QPainter>

TImage::TImage(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_OpaquePaintEvent);
}

TImage::~TImage() = default;

platform::TCanvas& TImage::Canvas() {
  if (!FCanvas) FCanvas = std::make_unique<platform::TCanvas>(width(), height());
  return *FCanvas;
}

void TImage::paintEvent(QPaintEvent*) {
  // Whole-factor scaling on HiDPI screens (see main); no smoothing, so pixels stay crisp.
  QPainter painter(this);
  painter.drawImage(QPoint(0, 0), Canvas().Image());
}
