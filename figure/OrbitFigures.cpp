/*
 * Turns the explorer's density picture, cobweb and time series into figures. Each builder copies
 * the locale without group separators, sets the axes, plot size and file title, and stores a
 * drawing function whose lambda captures its data by value, so the figure can be drawn after the
 * caller's data is gone. The caption is built from translated text whose numbers come from Number
 * or the same locale.
 */
#include "figure/OrbitFigures.h"

#include <QCoreApplication>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "diagram/Verhulst.h"

namespace figure {

namespace {

const QColor SelectionRed(220, 0, 0);
const QColor StepRed(200, 0, 0);
const QColor CrossGreen(0, 128, 0);
constexpr double PLow = 0, PHigh = 1.5;  // the main window's p range

// As many digits as tell the view's edges apart, no trailing zeros.
QString Number(const QLocale& locale, double value, double width = 1) {
  // With width 1 this gives 3 digits, with width 0.01 it gives 5, and the result always stays
  // between 3 and 17.
  const int digits = std::clamp(static_cast<int>(std::ceil(-std::log10(width))) + 3, 3, 17);
  QString text = locale.toString(value, 'f', digits);
  const QString point = locale.decimalPoint();
  // Zeros are trimmed only after a decimal point, so "1.500" becomes "1.5" and "2.000" becomes
  // "2", while "100" stays whole.
  if (text.contains(point)) {
    while (text.endsWith(QLatin1Char('0'))) text.chop(1);
    if (text.endsWith(point)) text.chop(point.size());
  }
  return text;
}

}  // namespace

QImage GreyPicture(const std::uint8_t* pixels, int width, int height) {
  // The image built on pixels uses that buffer in place; copy() gives the result its own data. One
  // row is width bytes, with no padding.
  return QImage(pixels, width, height, width, QImage::Format_Grayscale8).copy();
}

TFigure DensityFigure(const density::TDensityView& view, const density::TDensitySettings& settings,
                      const QImage& picture, std::optional<double> selectedK, const QLocale& givenLocale) {
  QLocale locale = givenLocale;
  // Without this, a German locale would write 1000 as "1.000" in axis labels and the caption.
  locale.setNumberOptions(locale.numberOptions() | QLocale::OmitGroupSeparator);
  TFigure f;
  f.Locale = locale;
  f.X = {view.K0, view.K1, QStringLiteral("k")};
  f.Y = {view.P0, view.P1, QStringLiteral("p")};
  // The plot is exactly as large as the picture, so each picture pixel is one figure unit.
  f.PlotSize = QSizeF(picture.width(), picture.height());
  f.Title = QCoreApplication::translate("Figure", "Dichte der Bahnen");
  f.DrawPlot = [picture, view, selectedK](QPainter& painter, const TPlotArea& area) {
    painter.drawImage(area.Rect, picture);
    // The red line is drawn only when the selected k lies inside the view.
    if (selectedK && *selectedK >= view.K0 && *selectedK <= view.K1) {
      painter.setPen(QPen(SelectionRed, 1.5 * area.Unit));
      // Only x matters, so the y value passed to At is arbitrary.
      const double x = area.At(*selectedK, 0).x();
      painter.drawLine(QPointF(x, area.Rect.top()), QPointF(x, area.Rect.bottom()));
    }
  };
  const double kWidth = view.K1 - view.K0, pWidth = view.P1 - view.P0;
  // The caption has ten placeholders; the first arg call fills %1 to %9, and the second fills the
  // remaining %10 with the height.
  f.Caption = QCoreApplication::translate("Figure", "Dichte der Bahnen von p ↦ p + k·p·(1 − p) für k von %1 bis %2 und p von %3 bis %4: je Bildspalte "
                 "%5 Bahnen ab p = %6, %7 Schritte Einschwingen, %8 gezählte Schritte, %9 × %10 Bildpunkte.")
                  .arg(Number(locale, view.K0, kWidth), Number(locale, view.K1, kWidth),
                       Number(locale, view.P0, pWidth), Number(locale, view.P1, pWidth),
                       locale.toString(settings.Subcolumns), Number(locale, density::StartP),
                       locale.toString(settings.Transient), locale.toString(settings.Steps),
                       locale.toString(settings.Width))
                  .arg(locale.toString(settings.Height));
  // A selected k is named in the caption even when it lies outside the view and has no line.
  if (selectedK)
    f.Caption += QLatin1Char(' ') + QCoreApplication::translate("Figure", "Rote Linie: k = %1.").arg(Number(locale, *selectedK, kWidth));
  return f;
}

TFigure CobwebFigure(double k, const std::vector<double>& steps, bool fromStart, bool second, bool third,
                     const QLocale& givenLocale) {
  QLocale locale = givenLocale;
  locale.setNumberOptions(locale.numberOptions() | QLocale::OmitGroupSeparator);
  TFigure f;
  f.Locale = locale;
  // Both axes share the range 0 to 1.5 on a square plot, so the diagonal runs at 45°.
  f.X = {PLow, PHigh, QStringLiteral("p")};
  f.Y = {PLow, PHigh, QStringLiteral("f(p)")};
  f.PlotSize = QSizeF(600, 600);
  f.Title = QCoreApplication::translate("Figure", "Spinnwebdiagramm");
  f.DrawPlot = [=](QPainter& painter, const TPlotArea& area) {
    painter.setPen(QPen(QColor(150, 150, 150), area.Unit, Qt::DashLine));
    painter.drawLine(area.At(PLow, PLow), area.At(PHigh, PHigh));
    // Samples 601 points across the range and applies f iterations times to each. The clamp keeps
    // values that run off the plot within 10 of its range; the clipping hides that part.
    const auto curve = [&](int iterations, const QColor& colour) {
      QPainterPath path;
      constexpr int Points = 600;
      for (int i = 0; i <= Points; ++i) {
        const double p = PLow + (PHigh - PLow) * i / Points;
        double q = p;
        for (int n = 0; n < iterations; ++n) q = diagram::Verhulst(k, q);
        const QPointF at = area.At(p, std::clamp(q, PLow - 10, PHigh + 10));
        i == 0 ? path.moveTo(at) : path.lineTo(at);
      }
      painter.setPen(QPen(colour, 1.5 * area.Unit));
      painter.drawPath(path);
    };
    // Higher iterates are drawn first, so the black graph of f lies on top.
    if (third) curve(3, QColor(0, 150, 150));
    if (second) curve(2, QColor(60, 60, 220));
    curve(1, Qt::black);
    if (steps.empty()) return;
    painter.setPen(QPen(StepRed, area.Unit));
    // With fromStart the staircase begins on the p axis at (p₀, 0); otherwise it begins on the
    // diagonal.
    QPointF from = area.At(steps[0], fromStart ? 0 : steps[0]);
    // Each step goes vertically to the graph at (pᵢ, pᵢ₊₁), then horizontally to the diagonal. For
    // steps 0.1 and 0.28 that means (0.1, 0) to (0.1, 0.28) to (0.28, 0.28).
    for (size_t i = 0; i + 1 < steps.size(); ++i) {
      const QPointF onGraph = area.At(steps[i], steps[i + 1]), onDiagonal = area.At(steps[i + 1], steps[i + 1]);
      painter.drawLine(from, onGraph);
      painter.drawLine(onGraph, onDiagonal);
      from = onDiagonal;
    }
  };
  f.Caption = QCoreApplication::translate("Figure", "Spinnwebdiagramm bei k = %1: der Graph von f, die Diagonale und %2 Schritte der Bahn ab p = %3.")
                  .arg(Number(locale, k), locale.toString(static_cast<qlonglong>(steps.size()) - 1),
                       Number(locale, steps.empty() ? 0 : steps[0]));
  if (second) f.Caption += QLatin1Char(' ') + QCoreApplication::translate("Figure", "Blau: f∘f.");
  if (third) f.Caption += QLatin1Char(' ') + QCoreApplication::translate("Figure", "Türkis: f∘f∘f.");
  return f;
}

TFigure TimeSeriesFigure(double k, const std::vector<double>& steps, long firstStep, const QLocale& givenLocale) {
  QLocale locale = givenLocale;
  locale.setNumberOptions(locale.numberOptions() | QLocale::OmitGroupSeparator);
  TFigure f;
  f.Locale = locale;
  // The axis ends at the last step's number, and at least one past firstStep so the range is never
  // empty. From step 100, 51 values end at 150 and a single value ends at 101.
  const double last = static_cast<double>(firstStep) + std::max<double>(1, static_cast<double>(steps.size()) - 1);
  f.X = {static_cast<double>(firstStep), last, QCoreApplication::translate("Figure", "Schritt")};
  f.Y = {PLow, PHigh, QStringLiteral("p")};
  f.PlotSize = QSizeF(900, 400);
  f.Title = QCoreApplication::translate("Figure", "Zeitreihe");
  // The connecting line is drawn first, so the dots of radius 2 units, with no outline, cover it.
  f.DrawPlot = [=](QPainter& painter, const TPlotArea& area) {
    QPainterPath path;
    for (size_t i = 0; i < steps.size(); ++i) {
      const QPointF at = area.At(static_cast<double>(firstStep) + static_cast<double>(i), steps[i]);
      i == 0 ? path.moveTo(at) : path.lineTo(at);
    }
    painter.setPen(QPen(QColor(120, 120, 200), area.Unit));
    painter.drawPath(path);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    for (size_t i = 0; i < steps.size(); ++i)
      painter.drawEllipse(area.At(static_cast<double>(firstStep) + static_cast<double>(i), steps[i]),
                          2 * area.Unit, 2 * area.Unit);
  };
  f.Caption = QCoreApplication::translate("Figure", "Zeitreihe bei k = %1: p in den Schritten %2 bis %3.")
                  .arg(Number(locale, k), locale.toString(static_cast<qlonglong>(firstStep)),
                       locale.toString(static_cast<qlonglong>(last)));
  return f;
}

}  // namespace figure
