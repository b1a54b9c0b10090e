#pragma once
// A figure: a plot with its frame, ticks, tick labels, axis titles and a
// caption under it, drawn in figure units (one unit a pixel of the PNG) and
// written by the file's suffix: PNG, SVG (text as text, pictures embedded as
// PNG at their own resolution) or PDF (fonts embedded, 17 cm wide).

#include <QImage>
#include <QLocale>
#include <QPainter>
#include <QString>
#include <functional>
#include <optional>

namespace figure {

enum class TFigureFormat { Png, Svg, Pdf };

// The format for the suffix of path (png, svg, pdf; any case), or none.
std::optional<TFigureFormat> FigureFormatFor(const QString& path);

struct TAxis {
  double Low = 0, High = 1;
  QString Title;
};

// Maps the plot's values into the plot's rectangle.
struct TPlotArea {
  QRectF Rect;
  TAxis X, Y;
  double Unit = 1;  // a line's width, in figure units: thicker on larger figures
  QPointF At(double x, double y) const {
    return {Rect.left() + (x - X.Low) / (X.High - X.Low) * Rect.width(),
            Rect.bottom() - (y - Y.Low) / (Y.High - Y.Low) * Rect.height()};
  }
};

struct TFigure {
  TAxis X, Y;
  QSizeF PlotSize{800, 500};  // the plot's inside, in figure units
  // Draws the inside of the plot; the painter is clipped to it.
  std::function<void(QPainter&, const TPlotArea&)> DrawPlot;
  QString Caption;
  QLocale Locale;
  QString Title;  // the file's title, for SVG and PDF
};

// The whole figure's size in figure units, and where the plot lies in it.
struct TFigureGeometry {
  QSizeF Total;
  QRectF Plot;
};
TFigureGeometry FigureGeometry(const TFigure& figure);
// Draws the whole figure onto painter, in figure units from (0, 0).
void PaintFigure(QPainter& painter, const TFigure& figure);

// The file's bytes in format; empty when the toolkit could not make them.
QByteArray FigureBytes(const TFigure& figure, TFigureFormat format);

// Writes the figure to path in the format of its suffix. Returns the reason
// of a failure; nothing on success. An existing file stays as it was when
// the write fails.
std::optional<QString> WriteFigure(const QString& path, const TFigure& figure);

}  // namespace figure
