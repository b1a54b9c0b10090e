/*
 * Renders a figure (framed plot, axis ticks and labels, axis titles, wrapped caption) as PNG, SVG
 * or PDF. Lay works out every position from the figure alone: font size from the plot's width,
 * margins from the widest labels, then the plot, title and caption rectangles and the total size.
 * Paint draws from that layout, with the caller's plot drawn last and clipped. FigureBytes renders
 * into memory, and WriteFigure chooses the format by suffix and saves the bytes only when drawing
 * succeeded.
 */
#include "figure/Figure.h"

#include <QBuffer>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QImageWriter>
#include <QPageSize>
#include <QPdfWriter>
#include <QSvgGenerator>
#include <algorithm>
#include <cmath>

#include "figure/FigureAxes.h"
#include "platform/file_device.h"

namespace figure {

namespace {

// A printed figure is this wide; its height follows the figure's shape.
constexpr double PdfWidthMillimetres = 170;
// Dots per inch of the PDF device; the figure is scaled up to it at 864.
constexpr int PdfResolution = 1200;

// All sizes are in figure units: FontPx is the label size, Unit the line width, Tick the tick
// length.
struct TLayout {
  QFont Font, CaptionFont;
  double FontPx = 16, Unit = 1, Tick = 6;
  QRectF Plot;
  QRectF CaptionRect;
  QSizeF Total;
  std::vector<TTick> XTicks, YTicks;
};

// The same font on every machine: the package's Liberation Sans, at a size
// in figure units.
QFont FigureFont(int pixels) {
  QFont font(QStringLiteral("Liberation Sans"));
  font.setStyleHint(QFont::SansSerif);
  // The size is kept at least 1, because a pixel size below 1 is not valid for QFont.
  font.setPixelSize(std::max(1, pixels));
  return font;
}

TLayout Lay(const TFigure& figure) {
  // Figures carry numbers without group separators: 10000, not 10.000.
  TFigure f = figure;
  // The copy exists only so that the changed locale reaches AxisTicks; the caller's figure is left
  // as it is.
  f.Locale.setNumberOptions(f.Locale.numberOptions() | QLocale::OmitGroupSeparator);
  TLayout l;
  // For example, a plot 800 wide gives 16, so Unit is 16/14 ≈ 1.14 and Tick is 6.4. A plot 400
  // wide would give 8 and is raised to 12, and one 3000 wide gives 60 and is cut to 48.
  l.FontPx = std::round(std::clamp(f.PlotSize.width() / 50, 12.0, 48.0));
  l.Unit = l.FontPx / 14;
  l.Tick = 0.4 * l.FontPx;
  l.Font = FigureFont(static_cast<int>(l.FontPx));
  // The caption is 85% of the label size: 16 gives 13.6, rounded to 14.
  l.CaptionFont = FigureFont(static_cast<int>(std::round(l.FontPx * 0.85)));
  l.XTicks = AxisTicks(f.X.Low, f.X.High, f.Locale);
  l.YTicks = AxisTicks(f.Y.Low, f.Y.High, f.Locale);
  const QFontMetricsF metrics(l.Font);
  double yLabels = 0, lastX = 0;
  for (const auto& tick : l.YTicks) yLabels = std::max(yLabels, metrics.horizontalAdvance(tick.Label));
  // X labels are centred on their ticks, so the last one sticks out by half its width past the
  // plot's right edge; 746 leaves room for it.
  if (!l.XTicks.empty()) lastX = metrics.horizontalAdvance(l.XTicks.back().Label);
  const double margin = 0.8 * l.FontPx, line = metrics.height();
  // Whole units before the plot, so that a picture drawn 1:1 into it keeps its pixels.
  const double left = std::ceil(margin + line + 0.5 * l.FontPx + yLabels + l.Tick);
  // At least half a line, so that a y label centred on the plot's top edge is not cut off.
  const double top = std::ceil(std::max(margin, line / 2));
  const double right = std::ceil(std::max(margin, lastX / 2 + 0.3 * l.FontPx));
  const double width = std::ceil(left + f.PlotSize.width() + right);
  const QFontMetricsF captionMetrics(l.CaptionFont);
  const double captionWidth = width - 2 * margin;
  // The caption wraps within the width between the margins; 1e6 only means "no height limit". An
  // empty caption takes no height.
  const double captionHeight =
      f.Caption.isEmpty() ? 0
                          : captionMetrics.boundingRect(QRectF(0, 0, captionWidth, 1e6), Qt::TextWordWrap, f.Caption)
                                .height();
  l.Plot = QRectF(left, top, f.PlotSize.width(), f.PlotSize.height());
  // The x title sits below the ticks and their labels. Paint repeats this formula at 784, and the
  // two must stay equal.
  const double titleTop = l.Plot.bottom() + l.Tick + 0.2 * l.FontPx + line;
  l.CaptionRect = QRectF(margin, titleTop + line + 0.6 * l.FontPx, captionWidth, captionHeight);
  // The total is rounded up, like the width, so toSize at 829 and 842 loses nothing.
  l.Total = QSizeF(width, std::ceil(l.CaptionRect.bottom() + margin));
  return l;
}

void Paint(QPainter& painter, const TFigure& f, const TLayout& l) {
  painter.fillRect(QRectF(QPointF(0, 0), l.Total), Qt::white);
  const TPlotArea area{l.Plot, f.X, f.Y, l.Unit};
  painter.setBrush(Qt::NoBrush);
  painter.setPen(QPen(Qt::black, l.Unit, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
  // The frame and the ticks lie outside the plot, and the plot is drawn
  // last, so that a picture drawn 1:1 keeps its edge pixels.
  painter.drawRect(l.Plot.adjusted(-l.Unit / 2, -l.Unit / 2, l.Unit / 2, l.Unit / 2));
  painter.setFont(l.Font);
  const QFontMetricsF metrics(l.Font);
  const double line = metrics.height();
  for (const auto& tick : l.XTicks) {
    const double x = area.At(tick.Value, f.Y.Low).x();
    painter.drawLine(QPointF(x, l.Plot.bottom()), QPointF(x, l.Plot.bottom() + l.Tick));
    // The label box is 400 FontPx wide and centred on the tick, so a long label is centred rather
    // than cut.
    painter.drawText(QRectF(x - 200 * l.FontPx, l.Plot.bottom() + l.Tick + 0.2 * l.FontPx, 400 * l.FontPx, line),
                     Qt::AlignHCenter | Qt::AlignTop, tick.Label);
  }
  for (const auto& tick : l.YTicks) {
    const double y = area.At(f.X.Low, tick.Value).y();
    painter.drawLine(QPointF(l.Plot.left() - l.Tick, y), QPointF(l.Plot.left(), y));
    // Right-aligned to end 0.25 FontPx left of the tick, centred on it vertically.
    painter.drawText(QRectF(0, y - line / 2, l.Plot.left() - l.Tick - 0.25 * l.FontPx, line),
                     Qt::AlignRight | Qt::AlignVCenter, tick.Label);
  }
  const double titleTop = l.Plot.bottom() + l.Tick + 0.2 * l.FontPx + line;
  painter.drawText(QRectF(l.Plot.left(), titleTop, l.Plot.width(), line), Qt::AlignHCenter | Qt::AlignTop,
                   f.X.Title);
  painter.save();
  // Moves the origin to the left margin at the plot's vertical centre. After the −90° turn, the
  // rectangle runs along the plot's height and the title reads from bottom to top.
  painter.translate(0.8 * l.FontPx, l.Plot.center().y());
  painter.rotate(-90);
  painter.drawText(QRectF(-l.Plot.height() / 2, 0, l.Plot.height(), line), Qt::AlignHCenter | Qt::AlignTop,
                   f.Y.Title);
  painter.restore();
  if (!f.Caption.isEmpty()) {
    painter.setFont(l.CaptionFont);
    painter.drawText(l.CaptionRect, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, f.Caption);
  }
  // DrawPlot is optional. The clip keeps the caller's drawing inside the plot, so it cannot cover
  // the frame or the labels.
  if (f.DrawPlot) {
    painter.save();
    painter.setClipRect(l.Plot);
    f.DrawPlot(painter, area);
    painter.restore();
  }
}

}  // namespace

std::optional<TFigureFormat> FigureFormatFor(const QString& path) {
  // The match ignores case, so "Bild.PNG" gives Png; an unknown suffix or none gives nullopt.
  const QString suffix = QFileInfo(path).suffix().toLower();
  if (suffix == QLatin1String("png")) return TFigureFormat::Png;
  if (suffix == QLatin1String("svg")) return TFigureFormat::Svg;
  if (suffix == QLatin1String("pdf")) return TFigureFormat::Pdf;
  return std::nullopt;
}

// Uses the same Lay as painting, so a caller placing its own drawing gets exactly the rectangles
// Paint uses.
TFigureGeometry FigureGeometry(const TFigure& figure) {
  const TLayout layout = Lay(figure);
  return {layout.Total, layout.Plot};
}

void PaintFigure(QPainter& painter, const TFigure& figure) { Paint(painter, figure, Lay(figure)); }

QByteArray FigureBytes(const TFigure& figure, TFigureFormat format) {
  const TLayout layout = Lay(figure);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  switch (format) {
    case TFigureFormat::Png: {
      QImage image(layout.Total.toSize(), QImage::Format_RGB32);
      image.fill(Qt::white);
      QPainter painter(&image);
      painter.setRenderHint(QPainter::Antialiasing);
      painter.setRenderHint(QPainter::TextAntialiasing);
      Paint(painter, figure, layout);
      painter.end();
      // A failed encode returns empty bytes, which WriteFigure reports as a figure that could not
      // be drawn.
      if (!QImageWriter(&buffer, "png").write(image)) return {};
      break;
    }
    case TFigureFormat::Svg: {
      QSvgGenerator svg;
      svg.setOutputDevice(&buffer);
      svg.setSize(layout.Total.toSize());
      // The view box is in figure units, so the SVG scales as a whole at any displayed size.
      svg.setViewBox(QRectF(QPointF(0, 0), layout.Total));
      svg.setTitle(figure.Title);
      svg.setDescription(figure.Caption);
      QPainter painter;
      if (!painter.begin(&svg)) return {};
      painter.setRenderHint(QPainter::Antialiasing);
      Paint(painter, figure, layout);
      painter.end();
      break;
    }
    case TFigureFormat::Pdf: {
      QPdfWriter pdf(&buffer);
      pdf.setResolution(PdfResolution);
      // Keeps the figure's shape: a total of 900×700 gives 170·700/900 ≈ 132.2 mm.
      const double height = PdfWidthMillimetres * layout.Total.height() / layout.Total.width();
      pdf.setPageSize(QPageSize(QSizeF(PdfWidthMillimetres, height), QPageSize::Millimeter));
      pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
      pdf.setTitle(figure.Title);
      pdf.setCreator(QStringLiteral("Zweigant"));
      QPainter painter;
      if (!painter.begin(&pdf)) return {};
      painter.setRenderHint(QPainter::Antialiasing);
      // Maps figure units to device pixels: 170 mm at 1200 dpi is about 8031 pixels, so a figure
      // 900 wide is scaled about 8.9 times.
      const double scale = pdf.width() / layout.Total.width();
      painter.scale(scale, scale);
      Paint(painter, figure, layout);
      painter.end();
      break;
    }
  }
  buffer.close();
  return bytes;
}

std::optional<QString> WriteFigure(const QString& path, const TFigure& figure) {
  const auto format = FigureFormatFor(path);
  if (!format) return QStringLiteral("a figure is written as .png, .svg or .pdf, not as %1").arg(path);
  const QByteArray bytes = FigureBytes(figure, *format);
  if (bytes.isEmpty()) return QStringLiteral("the figure could not be drawn");
  // The bytes are made before SaveFile is called, so a figure that could not be drawn never
  // reaches the file. SaveFile's result is returned as it is.
  return platform::SaveFile(path, [&](QIODevice& file) { return file.write(bytes) == bytes.size(); });
}

}  // namespace figure
