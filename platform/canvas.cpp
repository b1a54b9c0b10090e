/*
 * Implements the canvas over a 32-bit RGB image whose memory comes from a prefaulted anonymous
 * mapping, with a plain QImage when that mapping fails. Pixels, lines and copies write straight
 * into the scan lines with per-pixel clipping. Text goes through QPainter. The pen position set by
 * MoveTo is the start of the next LineTo, which leaves it at its own end.
 */
#include "platform/canvas.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <sys/mman.h>

#include <cstdlib>
#include <cstring>

namespace platform {

namespace {

struct TMapping {
  void* start;
  size_t length;
};

// QImage calls this when its last copy is gone; it unmaps the block and frees the record that
// carried its address and length.
void Unmap(void* info) {
  const auto* mapping = static_cast<TMapping*>(info);
  munmap(mapping->start, mapping->length);
  delete mapping;
}

// A surface whose pages the kernel maps in at once: touched one by one, a
// fresh megabyte costs a page fault per 4 KiB, more than drawing the diagram.
QImage NewSurface(int width, int height) {
  // Rows are packed at 4 bytes per pixel with no padding, e.g. width 800 gives 3200 bytes per
  // line.
  const qsizetype bytesPerLine = qsizetype(width) * 4;
  const size_t length = size_t(bytesPerLine) * size_t(height);
  // A zero-sized surface skips mmap, which rejects length 0, and takes the QImage fallback below.
  void* start = length ? mmap(nullptr, length, PROT_READ | PROT_WRITE,
                              MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1, 0)
                       : MAP_FAILED;
  if (start == MAP_FAILED) return QImage(width, height, QImage::Format_RGB32);
  return QImage(static_cast<uchar*>(start), width, height, bytesPerLine, QImage::Format_RGB32,
                &Unmap, new TMapping{start, length});
}

}  // namespace

// Anonymous pages start zeroed, which is black in RGB32, so the surface is painted white to match
// the clipped-pixel colour.
TCanvas::TCanvas(int width, int height) : FImage(NewSurface(width, height)) {
  FImage.fill(Qt::white);
}

void TCanvas::MoveTo(int x, int y) {
  FPenX = x;
  FPenY = y;
}

void TCanvas::LineTo(int x, int y) {
  // Bresenham from the current position; the end point itself is not set.
  const QRgb rgb = FPenColor.rgb();
  int cx = FPenX, cy = FPenY;
  // dy is kept negative so that one error term err = dx + dy decides both axes.
  const int dx = std::abs(x - cx), dy = -std::abs(y - cy);
  const int sx = cx < x ? 1 : -1, sy = cy < y ? 1 : -1;
  int err = dx + dy;
  // Worked example from (0,0) to (3,1): dx = 3, dy = -1, err = 2. The loop sets (0,0), (1,0) and
  // (2,1), then stops at (3,1) without setting it. A zero-length line sets nothing.
  while (cx != x || cy != y) {
    // The walk continues outside the surface and only the write is skipped, so a line entering
    // from off-canvas still lands on the right pixels.
    if (cx >= 0 && cy >= 0 && cx < Width() && cy < Height())
      reinterpret_cast<QRgb*>(FImage.scanLine(cy))[cx] = rgb;
    const int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      cx += sx;
    }
    if (e2 <= dx) {
      err += dx;
      cy += sy;
    }
  }
  FPenX = x;
  FPenY = y;
}

void TCanvas::SetPixel(int x, int y, const QColor& color) {
  if (x < 0 || y < 0 || x >= Width() || y >= Height()) return;
  reinterpret_cast<QRgb*>(FImage.scanLine(y))[x] = color.rgb();
}

QColor TCanvas::Pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= Width() || y >= Height()) return Qt::white;
  return QColor(FImage.pixel(x, y));
}

void TCanvas::DrawText(int x, int y, int angleDegrees, int pixelHeight, const QString& face,
                       const QString& text) {
  QFont font(face);
  font.setPixelSize(pixelHeight);
  font.setStyleStrategy(QFont::NoAntialias);  // crisp, two-colour labels
  const QFontMetrics metrics(font);
  QPainter painter(&FImage);
  painter.setFont(font);
  painter.translate(x, y);
  painter.rotate(-angleDegrees);  // Qt turns clockwise on a y-down surface
  // The box lies in the rotated frame, so the brush background turns with the text and covers its
  // advance and full line height.
  const QRect box(0, 0, metrics.horizontalAdvance(text), metrics.height());
  painter.fillRect(box, FBrushColor);
  painter.setPen(FFontColor);
  // The baseline sits at the ascent, which puts the glyphs' top edge at the given y.
  painter.drawText(0, metrics.ascent(), text);
}

void TCanvas::TextOut(int x, int y, const QString& text) {
  DrawText(x, y, 0, FFontPixelHeight, FFontName, text);
}

void TCanvas::TextOutRotated(int x, int y, int angleDegrees, int pixelHeight, const QString& face,
                             const QString& text) {
  DrawText(x, y, angleDegrees, pixelHeight, face, text);
}

void TCanvas::CopyFrom(const TCanvas& source) {
  const int w = std::min(Width(), source.Width());
  const int h = std::min(Height(), source.Height());
  if (w <= 0 || h <= 0) return;
  // When both widths and strides match, the overlap is one contiguous block and a single memcpy
  // covers h rows. Otherwise each row copies only the overlapping w pixels.
  if (w == Width() && w == source.Width() && FImage.bytesPerLine() == source.FImage.bytesPerLine()) {
    std::memcpy(FImage.bits(), source.FImage.constBits(), size_t(FImage.bytesPerLine()) * h);
    return;
  }
  for (int row = 0; row < h; ++row)
    std::memcpy(FImage.scanLine(row), source.FImage.constScanLine(row), size_t(w) * sizeof(QRgb));
}

}  // namespace platform
