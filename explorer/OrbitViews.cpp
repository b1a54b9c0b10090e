/*
 * Draws the orbit panel's three pictures, each into an image of its own. TOffscreenView renders
 * that image at device pixels whenever Redraw runs, which happens after Show, a resize or a new
 * line scale; paintEvent only copies it. The cobweb and time series map p linearly onto a plot
 * area framed by shared tick and title helpers, and they draw from a copy of the trace that Show
 * stores. The λ(k) strip splits its columns into work items on the shared work pool, which write
 * into a vector that the job shares. Its watcher's Progressed signal calls ShowValues, which takes
 * that vector once the job has finished without being cancelled.
 */
#include "explorer/OrbitViews.h"

#include <QCoreApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "diagram/Verhulst.h"
#include "orbit/Orbit.h"
#include "density/Density.h"
#include "density/WorkPool.h"
#include "explorer/JobWatcher.h"

namespace {

const QColor CrossGreen(0, 128, 0);  // the main window's cursor
const QColor StepRed(200, 0, 0);
constexpr double PLow = density::WholeView.P0, PHigh = density::WholeView.P1;  // the main window's p range
constexpr double Margin = 6;

// Beside and under the plot: the axis title (14 pixels) and the tick labels;
// above and to the right, half a label's room for the 1.5 at the corner.
constexpr double TitleRoom = 14, LeftLabelRoom = 22, BottomLabelRoom = 13, CornerRoom = 8;

// The plot area inside a picture of size, the labels outside its frame.
QRectF PlotArea(QSizeF size) {
  // Worked: left = 6 + 14 + 22 = 42 and bottom = 6 + 14 + 13 = 33, so a 200 × 150 picture gets a
  // plot at (42, 8) that is 144 wide and 109 high.
  const double left = Margin + TitleRoom + LeftLabelRoom, bottom = Margin + TitleRoom + BottomLabelRoom;
  return QRectF(left, CornerRoom, size.width() - left - CornerRoom - Margin, size.height() - CornerRoom - bottom);
}

// PLow maps to the area's bottom edge and PHigh to its top, since screen y grows downward.
double Ypx(const QRectF& area, double p) { return area.bottom() - (p - PLow) / (PHigh - PLow) * area.height(); }

// The p ticks 0, 0.5, 1 and 1.5 up the left side (and across, for the cobweb),
// marked outward with their labels beside and under the frame.
void DrawTicks(QPainter& painter, const QRectF& area, bool across) {
  const QChar separator = diagram::UserDecimalSeparator();
  painter.setPen(QColor(90, 90, 90));
  for (const double p : {0.0, 0.5, 1.0, 1.5}) {
    // Two significant digits with the user's separator; with a comma, 0.5 is labelled "0,5" and
    // 1.5 "1,5".
    const QString label = QString::number(p, 'g', 2).replace(QLatin1Char('.'), separator);
    const double y = Ypx(area, p);
    painter.drawLine(QPointF(area.left() - 3, y), QPointF(area.left(), y));
    painter.drawText(QRectF(area.left() - 4 - LeftLabelRoom, y - 7, LeftLabelRoom, 13),
                     Qt::AlignRight | Qt::AlignVCenter, label);
    if (!across || p == PLow) continue;  // one 0 at the corner
    // The same linear mapping as Ypx, running left to right across the width.
    const double x = area.left() + (p - PLow) / (PHigh - PLow) * area.width();
    painter.drawLine(QPointF(x, area.bottom()), QPointF(x, area.bottom() + 3));
    painter.drawText(QRectF(x - 15, area.bottom() + 2, 30, BottomLabelRoom - 1), Qt::AlignCenter, label);
  }
}

void DrawFrame(QPainter& painter, const QRectF& area, const QString& across, const QString& up) {
  painter.setPen(QColor(160, 160, 160));
  painter.drawRect(area);
  painter.setPen(Qt::black);
  QFont font = painter.font();
  font.setPixelSize(11);
  painter.setFont(font);
  // The across title lies below the row of tick labels, inside the TitleRoom band.
  painter.drawText(QRectF(area.left(), area.bottom() + 1 + BottomLabelRoom, area.width(), TitleRoom), Qt::AlignCenter,
                   across);
  // save and restore keep the translation and rotation to the upward title alone.
  painter.save();
  painter.translate(area.left() - 4 - LeftLabelRoom, area.center().y());
  // Turned a quarter back, the title reads from bottom to top, left of the tick labels.
  painter.rotate(-90);
  painter.drawText(QRectF(-area.height() / 2, -14, area.height(), 14), Qt::AlignCenter, up);
  painter.restore();
}

}  // namespace

TOffscreenView::TOffscreenView(QWidget* parent) : QWidget(parent) {
  // paintEvent always covers the whole widget, with the image or with white, so Qt need not clear
  // it first.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMinimumSize(120, 100);
}

void TOffscreenView::Redraw() {
  const qreal ratio = devicePixelRatioF();
  // E.g. a 300 × 200 widget at ratio 2 gets a 600 × 400 image.
  const QSize pixels = (QSizeF(size()) * ratio).toSize();
  // A widget of zero size keeps its old image.
  if (pixels.isEmpty()) return;
  // The image is reallocated only when its pixel size changes.
  if (FPicture.size() != pixels) FPicture = QImage(pixels, QImage::Format_RGB32);
  // With the ratio set, the painter works in logical units, and drawImage at (0, 0) covers exactly
  // the widget.
  FPicture.setDevicePixelRatio(ratio);
  FPicture.fill(Qt::white);
  QPainter painter(&FPicture);
  painter.setRenderHint(QPainter::Antialiasing);
  Draw(painter, QSizeF(size()));
  painter.end();
  // update only schedules the repaint that copies the new image.
  update();
}

void TOffscreenView::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  // There is no image until a Redraw at non-zero size.
  if (FPicture.isNull()) {
    painter.fillRect(event->rect(), Qt::white);
    return;
  }
  painter.drawImage(QPointF(0, 0), FPicture);
}

void TOffscreenView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // Redrawn at once, so the next paint has an image of the new size.
  Redraw();
}

void TOffscreenView::SetLineScale(double scale) {
  FLineScale = scale;
  Redraw();
}

void TCobwebView::Show(const TOrbitTrace& trace, bool second, bool third) {
  FTrace = trace;
  FSecond = second;
  FThird = third;
  Redraw();
}

QRectF TCobwebView::PlotSquare(QSizeF size) {
  const QRectF room = PlotArea(size);
  // At least 1 pixel even in a tiny widget. Worked: a 144 × 109 room gives side 109, placed 17.5
  // in from the room's left.
  const double side = std::max(1.0, std::min(room.width(), room.height()));
  // In the middle of the room that is left over, not in a corner of it.
  return QRectF(room.left() + (room.width() - side) / 2, room.top() + (room.height() - side) / 2, side, side);
}

void TCobwebView::Draw(QPainter& painter, QSizeF size) {
  const QRectF area = PlotSquare(size);
  DrawFrame(painter, area, QStringLiteral("p"), QStringLiteral("f(p)"));
  DrawTicks(painter, area, true);
  const auto x = [&](double p) { return area.left() + (p - PLow) / (PHigh - PLow) * area.width(); };
  const auto y = [&](double p) { return Ypx(area, p); };
  // Clipped so graphs that leave the p range do not draw over the labels.
  painter.setClipRect(area);

  painter.setPen(QPen(QColor(150, 150, 150), 1, Qt::DashLine));
  // The dashed diagonal q = p; with one scale on both axes, it meets the graph of f at f's fixed
  // points.
  painter.drawLine(QPointF(x(PLow), y(PLow)), QPointF(x(PHigh), y(PHigh)));

  const double k = FTrace.k;
  const auto curve = [&](int iterations, const QColor& colour) {
    QPainterPath path;
    // One sample per pixel column, at least 2, so columns + 1 points span PLow to PHigh.
    const int columns = std::max(2, int(area.width()));
    for (int i = 0; i <= columns; ++i) {
      const double p = PLow + (PHigh - PLow) * i / columns;
      double q = p;
      for (int n = 0; n < iterations; ++n) q = diagram::Verhulst(k, q);
      // Clamped to ±10000 pixels, so values far outside the range, once p escapes, still give
      // finite coordinates for the path.
      const QPointF at(x(p), std::clamp(y(q), -1e4, 1e4));
      i == 0 ? path.moveTo(at) : path.lineTo(at);
    }
    painter.setPen(QPen(colour, Wide(1.3)));
    painter.drawPath(path);
  };
  const QColor secondColour(60, 60, 220), thirdColour(0, 150, 150);
  // Drawn from f∘f∘f up, so the graph of f lies on top.
  if (FThird) curve(3, thirdColour);
  if (FSecond) curve(2, secondColour);
  curve(1, Qt::black);
  if (FSecond || FThird) {
    // The key, top left, where the graphs of f∘f and f∘f∘f come least.
    std::vector<std::pair<QString, QColor>> key{{QStringLiteral("f"), Qt::black}};
    if (FSecond) key.emplace_back(QStringLiteral("f∘f"), secondColour);
    if (FThird) key.emplace_back(QStringLiteral("f∘f∘f"), thirdColour);
    const QFontMetricsF metrics(painter.font());
    // The width is that of the widest label plus 26: 22 for the line sample and its gaps, and 4
    // after the text.
    const double line = metrics.height(), wide = metrics.horizontalAdvance(QStringLiteral("f∘f∘f")) + 26;
    const QRectF box(area.left() + 4, area.top() + 4, wide, line * double(key.size()) + 4);
    painter.setPen(QColor(160, 160, 160));
    painter.setBrush(QColor(255, 255, 255, 230));
    painter.drawRect(box);
    painter.setBrush(Qt::NoBrush);
    for (size_t i = 0; i < key.size(); ++i) {
      // Each row is centred within its line height, 2 below the box's top.
      const double y = box.top() + 2 + line * (double(i) + 0.5);
      painter.setPen(QPen(key[i].second, 2));
      painter.drawLine(QPointF(box.left() + 4, y), QPointF(box.left() + 18, y));
      painter.setPen(Qt::black);
      painter.drawText(QRectF(box.left() + 22, y - line / 2, wide - 22, line), Qt::AlignLeft | Qt::AlignVCenter,
                       key[i].first);
    }
  }

  const std::deque<double>& s = FTrace.shown;
  if (s.empty()) return;
  // Older steps fade; the newest is drawn strong and its point on the graph marked.
  const size_t count = s.size();
  // A trace that begins at the start value rises from the p = 0 level; otherwise the staircase
  // starts on the diagonal at its oldest value.
  QPointF from(x(s[0]), FTrace.fromStart ? y(0) : y(s[0]));
  // Each step runs vertically from the diagonal to the graph at (s[i], s[i+1]), then horizontally
  // back to the diagonal at s[i+1].
  for (size_t i = 0; i + 1 < count; ++i) {
    const bool newest = i + 2 == count;
    // Worked, with count = 51: step 0 gets alpha 60 + 150·1/51 ≈ 62, step 48 about 204, and step
    // 49, the newest, 255.
    const int alpha = newest ? 255 : int(60 + 150.0 * double(i + 1) / double(count));
    painter.setPen(QPen(QColor(StepRed.red(), 0, 0, alpha), Wide(newest ? 2.2 : 1)));
    const QPointF onGraph(x(s[i]), y(s[i + 1])), onDiagonal(x(s[i + 1]), y(s[i + 1]));
    painter.drawLine(from, onGraph);
    painter.drawLine(onGraph, onDiagonal);
    from = onDiagonal;
  }
  // This is the newest step's point on the graph; with a single value, the point on the diagonal
  // is marked.
  const QPointF mark = count >= 2 ? QPointF(x(s[count - 2]), y(s[count - 1])) : QPointF(x(s[0]), y(s[0]));
  painter.setPen(Qt::NoPen);
  painter.setBrush(StepRed);
  painter.drawEllipse(mark, Wide(4), Wide(4));
}

void TTimeSeriesView::Show(const TOrbitTrace& trace, int stepsShown) {
  FTrace = trace;
  // At least 2 slots, so x never divides by FSlots − 1 = 0.
  FSlots = std::max(2, stepsShown);
  Redraw();
}

void TTimeSeriesView::Draw(QPainter& painter, QSizeF size) {
  const QRectF area = PlotArea(size);
  DrawFrame(painter, area, QCoreApplication::translate("TTimeSeriesView", "Schritt"), QStringLiteral("p"));
  DrawTicks(painter, area, false);
  const std::deque<double>& s = FTrace.shown;
  if (s.empty()) return;
  // Room for the cross of the newest step inside the frame.
  const QRectF plot = area.adjusted(8, 0, -8, 0);
  // Clipped a little beyond the frame, so dots and the cross at its edges are not cut off.
  painter.setClipRect(area.adjusted(-12, -12, 12, 12));
  // The newest step at the right edge, the older ones to its left.
  const auto x = [&](size_t i) {
    // Worked, with FSlots = 50 and 20 values: the newest sits in slot 49 at the right edge and the
    // oldest in slot 30, so a short trace fills in from the right.
    const double slot = double(FSlots - 1 - (s.size() - 1 - i));
    return plot.left() + slot / double(FSlots - 1) * plot.width();
  };
  QPainterPath path;
  for (size_t i = 0; i < s.size(); ++i) {
    const QPointF at(x(i), Ypx(area, s[i]));
    i == 0 ? path.moveTo(at) : path.lineTo(at);
  }
  painter.setPen(QPen(QColor(120, 120, 200), Wide(1)));
  painter.drawPath(path);
  painter.setPen(Qt::NoPen);
  painter.setBrush(Qt::black);
  // The dots come after the line, so they sit on top of it.
  for (size_t i = 0; i < s.size(); ++i) painter.drawEllipse(QPointF(x(i), Ypx(area, s[i])), Wide(1.8), Wide(1.8));
  const QPointF now(x(s.size() - 1), Ypx(area, s.back()));
  // The cross's arms scale with the line scale, like the dots.
  const double arm = Wide(6);
  painter.setPen(QPen(CrossGreen, Wide(1.5)));
  painter.drawLine(now + QPointF(-arm, -arm), now + QPointF(arm, arm));
  painter.drawLine(now + QPointF(-arm, arm), now + QPointF(arm, -arm));
}

namespace {
// E.g. 1000 columns make 32 items, the last one covering columns 992 to 999.
constexpr int StripColumnsPerItem = 32;
constexpr double StripLow = -1, StripHigh = 1;  // the λ shown; beyond is clipped
}  // namespace

TLyapunovStrip::TLyapunovStrip(QWidget* parent) : TOffscreenView(parent), FWatcher(new TJobWatcher(this)) {
  setMinimumSize(120, 40);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  setFixedHeight(64);
  // The watcher reports the job's progress; ShowValues acts only once the job has finished.
  connect(FWatcher, &TJobWatcher::Progressed, this, &TLyapunovStrip::ShowValues);
}

TLyapunovStrip::~TLyapunovStrip() {
  // Cancelling lets the workers stop early; they write only into the vector they share, not into
  // this widget.
  if (FJob) FJob->Cancel();
}

void TLyapunovStrip::SetRange(double k0, double k1) {
  // An unchanged range is not restarted while a job runs or values are there; with neither, e.g.
  // after a cancelled job, the same range is computed again.
  if (k0 == FK0 && k1 == FK1 && (FJob || !FValues.empty())) return;
  FK0 = k0;
  FK1 = k1;
  Start();
}

void TLyapunovStrip::SetSelectedK(std::optional<double> k) {
  FSelected = k;
  Redraw();
}

bool TLyapunovStrip::Computing() const { return FJob != nullptr; }  // until its values are taken

void TLyapunovStrip::resizeEvent(QResizeEvent* event) {
  TOffscreenView::resizeEvent(event);
  // A new width means a new column count, so the values are computed anew.
  Start();
}

void TLyapunovStrip::Start() {
  // The old job's results are never taken, since FPending is replaced below.
  if (FJob) FJob->Cancel();
  FValues.clear();
  // One column per device pixel, so the values line up with the picture's pixel columns.
  const int columns = int(std::lround(width() * devicePixelRatioF()));
  if (columns <= 0) return;
  // The workers write into a vector of their own, which outlives a cancelled view.
  auto values = std::make_shared<std::vector<float>>(size_t(columns), NAN);
  // Each column's k lies at its centre: k from 0 to 3 over 300 columns gives dk = 0.01 and column
  // 0 at k = 0.005.
  const double k0 = FK0, dk = (FK1 - FK0) / columns;
  const int items = (columns + StripColumnsPerItem - 1) / StripColumnsPerItem;
  FPending = values;
  FJob = density::TWorkPool::Shared().Start(items, [values, k0, dk, columns](int item, std::stop_token stop) {
    const int end = std::min(columns, (item + 1) * StripColumnsPerItem);
    // The stop token is checked before each column, so a cancel ends an item after at most one
    // more column.
    for (int x = item * StripColumnsPerItem; x < end && !stop.stop_requested(); ++x)
      (*values)[size_t(x)] =
          float(orbit::AnalyseOrbit(k0 + (x + 0.5) * dk, density::StartP).lyapunov);
  }, FWatcher->Notifier());
  // Shows the computing text until the values arrive.
  Redraw();
}

void TLyapunovStrip::ShowValues() {
  // Progress before the end is ignored, and Computing stays true until the job is reset here.
  if (!FJob || !FJob->Finished()) return;
  // A cancelled job leaves FValues empty.
  if (!FJob->Cancelled()) FValues = *FPending;
  FJob.reset();
  FPending.reset();
  Redraw();
}

void TLyapunovStrip::Draw(QPainter& painter, QSizeF size) {
  // The whole width, so that its columns lie under the picture's columns.
  const QRectF area(0, 2, size.width(), size.height() - 4);
  // λ is clamped to [−1, 1]: −1 at the bottom, 0 halfway up, +1 at the top.
  const auto y = [&](double lambda) {
    return area.bottom() - (std::clamp(lambda, StripLow, StripHigh) - StripLow) / (StripHigh - StripLow) * area.height();
  };
  QFont font = painter.font();
  font.setPixelSize(11);
  painter.setFont(font);
  // Without antialiasing, neighbouring column bars meet without faint seams.
  painter.setRenderHint(QPainter::Antialiasing, false);
  // The computing text is drawn only when there is nothing yet to show.
  if (FValues.empty() && FJob) {
    painter.setPen(QColor(120, 120, 120));
    painter.drawText(area, Qt::AlignCenter, QStringLiteral("λ(k) wird berechnet …"));
  }
  // One bar from the zero line per column: red where chaotic, blue where stable.
  const double perColumn = FValues.empty() ? 0 : area.width() / double(FValues.size());
  for (size_t i = 0; i < FValues.size(); ++i) {
    const double lambda = FValues[i];
    if (std::isnan(lambda)) continue;
    const double left = area.left() + double(i) * perColumn;
    // min and max let the bar run from the zero line either up or down; a λ of exactly 0 counts as
    // blue.
    painter.fillRect(QRectF(QPointF(left, std::min(y(0), y(lambda))), QPointF(left + perColumn, std::max(y(0), y(lambda)))),
                     lambda > 0 ? QColor(200, 40, 40) : QColor(60, 90, 200));
  }
  painter.setPen(Qt::black);
  painter.drawLine(QPointF(area.left(), y(0)), QPointF(area.right(), y(0)));
  painter.drawText(QRectF(2, area.top(), 40, 14), Qt::AlignLeft | Qt::AlignTop, QStringLiteral("λ(k)"));
  painter.drawText(QRectF(2, y(0) + 1, 20, 14), Qt::AlignLeft | Qt::AlignTop, QStringLiteral("0"));
  // The scale: the ends of the shown λ at the right end, beyond them clipped.
  const auto signedNumber = [](double v) {
    // Worked: −1 becomes "−1" with the typographic minus U+2212, +1 becomes "+1", and 0 stays "0".
    return (v < 0 ? QString(QChar(0x2212)) : v > 0 ? QStringLiteral("+") : QString()) + QString::number(std::fabs(v));
  };
  painter.drawText(QRectF(area.right() - 42, area.top(), 40, 14), Qt::AlignRight | Qt::AlignTop,
                   signedNumber(StripHigh));
  painter.drawText(QRectF(area.right() - 42, area.bottom() - 14, 40, 14), Qt::AlignRight | Qt::AlignBottom,
                   signedNumber(StripLow));
  painter.setPen(QColor(160, 160, 160));
  for (const double tick : {StripLow, StripHigh}) painter.drawLine(QPointF(area.right() - 4, y(tick)), QPointF(area.right(), y(tick)));
  if (FSelected && *FSelected >= FK0 && *FSelected <= FK1) {
    // The same linear k-to-x mapping as the columns, drawn only for a k within the strip's range.
    const double at = area.left() + (*FSelected - FK0) / (FK1 - FK0) * area.width();
    painter.setPen(QColor(255, 0, 0));
    painter.drawLine(QPointF(at, area.top()), QPointF(at, area.bottom()));
  }
}
