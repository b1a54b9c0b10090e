#pragma once
// A drawing surface with the semantics the diagram relies on: a current
// position, a pen, a font and a white brush over a W x H 32-bit image.
// Lines exclude their end point; everything outside the surface is clipped.

#include <QColor>
#include <QImage>
#include <QString>

namespace platform {

class TCanvas {
 public:
  TCanvas(int width, int height);

  int Width() const { return FImage.width(); }
  int Height() const { return FImage.height(); }

  // Pen: 1 pixel wide, solid.
  QColor PenColor() const { return FPenColor; }
  void SetPenColor(const QColor& color) { FPenColor = color; }

  // Font: 8 point (11 pixels at 96 dpi) unless changed, window-text colour.
  QString FontName() const { return FFontName; }
  void SetFontName(const QString& name) { FFontName = name; }
  int FontPixelHeight() const { return FFontPixelHeight; }
  void SetFontPixelHeight(int pixels) { FFontPixelHeight = pixels; }
  QColor FontColor() const { return FFontColor; }
  void SetFontColor(const QColor& color) { FFontColor = color; }

  // Brush: paints the opaque box behind every text.
  QColor BrushColor() const { return FBrushColor; }
  void SetBrushColor(const QColor& color) { FBrushColor = color; }

  void MoveTo(int x, int y);
  // Draws from the current position toward (x, y), the end point excluded,
  // and makes (x, y) the current position.
  void LineTo(int x, int y);
  int PenX() const { return FPenX; }
  int PenY() const { return FPenY; }

  void SetPixel(int x, int y, const QColor& color);
  // The pixel's colour; white outside the surface.
  QColor Pixel(int x, int y) const;

  // Text with its top-left corner at (x, y), in the canvas font and its colour.
  void TextOut(int x, int y, const QString& text);
  // Text rotated counter-clockwise by angleDegrees around its start point,
  // with a character height of pixelHeight in the given typeface. At 90
  // degrees it reads bottom to top and its glyphs stand right of x.
  void TextOutRotated(int x, int y, int angleDegrees, int pixelHeight, const QString& face,
                      const QString& text);

  // Replaces every pixel from (0, 0) with those of source (the overlap of both sizes).
  void CopyFrom(const TCanvas& source);

  const QImage& Image() const { return FImage; }

 private:
  void DrawText(int x, int y, int angleDegrees, int pixelHeight, const QString& face,
                const QString& text);

  QImage FImage;
  int FPenX = 0;
  int FPenY = 0;
  QColor FPenColor = Qt::black;
  QString FFontName = QStringLiteral("MS Sans Serif");
  int FFontPixelHeight = 11;
  QColor FFontColor = Qt::black;
  QColor FBrushColor = Qt::white;
};

}  // namespace platform
