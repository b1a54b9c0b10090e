/*
 * Draws a density picture of a k–p view with its axes, a red k line and a green cross, and turns
 * the mouse, wheel and keys into signals (ViewRequested, KClicked, KStepRequested, ZoomRequested)
 * instead of changing its own view, which changes only through SetView. SetView first maps the
 * picture on hand into the new view, so something is shown at once, then StartRender runs a coarse
 * preview and a full render on the shared work pool. The watcher's Progressed signal drives
 * ShowProgress, which lays the scaled-up preview and then each finished column block of the full
 * render into FPicture. Pan drags defer their render through FRenderTimer, and mark changes
 * repaint only the marks' regions.
 */
#include "explorer/ExplorerPlot.h"

#include "diagram/Verhulst.h"
#include "explorer/JobWatcher.h"
#include "explorer/PlotAccessible.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <algorithm>

using namespace density;

namespace {

// Room for the axes' labels around the picture (logical pixels; even, so the
// picture starts on a whole device pixel at scale 1.5 too). The left room
// grows with the p labels of a deep zoom.
constexpr int LeastLeftRoom = 72, RightRoom = 14, TopRoom = 10, BottomRoom = 40;
// Handed to PreviewSettings for the coarse render; ShowProgress scales that render up to the full
// device size.
constexpr int PreviewDivisor = 4;
// factor = WheelFactor^notches: a width of 1.0 becomes 0.8 after one notch inward, and 1.25 after
// one notch outward (−1 notch).
constexpr double WheelFactor = 0.8;  // the view's width after one notch inward

// A tick step of 1, 2 or 5 times a power of ten, about `count` ticks over width.
double TickStep(double width, int count) {
  // Example: width 3 and count 6 give raw 0.5 and decade 0.1; 0.1 and 0.2 fall short, so 0.5 is
  // returned. A raw of 0.7 passes all three multipliers and gets 10 × 0.1 = 1.0.
  const double raw = width / std::max(count, 1);
  const double decade = std::pow(10.0, std::floor(std::log10(raw)));
  for (double m : {1.0, 2.0, 5.0})
    if (m * decade >= raw) return m * decade;
  return 10 * decade;
}

// Step 0.5 gives ceil(0.301) = 1 and step 0.01 gives 2; the 1e-9 keeps a log10 that lands a hair
// beyond a whole number from adding a decimal, and steps of 1 or more give 0.
int DecimalsFor(double step) { return std::max(0, static_cast<int>(std::ceil(-std::log10(step) - 1e-9))); }

// The p ticks of a view over a picture height: the step and its decimals.
struct TTicks {
  double step;
  int decimals;
};
TTicks PTicks(const density::TDensityView& view, int height) {
  // About one tick per 50 pixels of height, at least 2: a 400-pixel picture asks for 8.
  const double step = TickStep(view.P1 - view.P0, std::max(2, height / 50));
  return {step, DecimalsFor(step)};
}

// Nearest-neighbour: each device pixel of the new picture takes the old pixel
// its centre falls on; white where the old picture did not reach.
QImage Mapped(const QImage& from, const density::TDensityView& fromView, QSize size, const density::TDensityView& view) {
  // The result is always size and grey; a null source leaves it all white.
  QImage to(size, QImage::Format_Grayscale8);
  to.fill(255);
  if (from.isNull()) return to;
  std::vector<int> columns(size_t(size.width())), rows(size_t(size.height()));
  for (int x = 0; x < size.width(); ++x) {
    // Each target column is sampled at its centre (x + 0.5). floor rather than an int cast keeps
    // positions left of the source negative, so they are skipped and do not land on column 0.
    const double k = view.K0 + (x + 0.5) / size.width() * (view.K1 - view.K0);
    columns[size_t(x)] = int(std::floor((k - fromView.K0) / (fromView.K1 - fromView.K0) * from.width()));
  }
  for (int y = 0; y < size.height(); ++y) {
    // Row 0 is P1: p falls as y grows, in both pictures alike.
    const double p = view.P1 - (y + 0.5) / size.height() * (view.P1 - view.P0);
    rows[size_t(y)] = int(std::floor((fromView.P1 - p) / (fromView.P1 - fromView.P0) * from.height()));
  }
  for (int y = 0; y < size.height(); ++y) {
    const int sy = rows[size_t(y)];
    // Rows outside the source stay white, as do columns outside it below.
    if (sy < 0 || sy >= from.height()) continue;
    const uchar* in = from.constScanLine(sy);
    uchar* out = to.scanLine(y);
    for (int x = 0; x < size.width(); ++x) {
      const int sx = columns[size_t(x)];
      if (sx >= 0 && sx < from.width()) out[x] = in[sx];
    }
  }
  return to;
}

}  // namespace

TExplorerPlot::TExplorerPlot(QWidget* parent) : QWidget(parent), FWatcher(new TJobWatcher(this)) {
  InstallPlotAccessible();
  // Keyboard focus by tab and click, so that keyPressEvent gets the arrows, Enter and ±.
  setFocusPolicy(Qt::StrongFocus);
  setMouseTracking(true);  // k and p under the pointer
  setAccessibleName(QStringLiteral("Dichtebild"));
  setAccessibleDescription(QStringLiteral(
      "k nach rechts, p nach oben. Eingabetaste wählt die Mitte, Pfeil links und rechts verschieben k um eine "
      "Bildspalte, Plus und Minus vergrößern und verkleinern, Strg+T beschreibt das Bild"));
  // With the least label room this leaves a picture of at least 120 × 80 logical pixels (206 × 130
  // in all).
  setMinimumSize(LeastLeftRoom + RightRoom + 120, TopRoom + BottomRoom + 80);
  // paintEvent fills the whole rect itself, so Qt need not clear it first.
  setAttribute(Qt::WA_OpaquePaintEvent);
  connect(FWatcher, &TJobWatcher::Progressed, this, &TExplorerPlot::ShowProgress);
  // One timer serves both delays: 150 ms after a pan move and 60 ms after a resize. Each start
  // restarts it, so a render comes only once the moves pause.
  FRenderTimer.setSingleShot(true);
  connect(&FRenderTimer, &QTimer::timeout, this, &TExplorerPlot::StartRender);
}

TExplorerPlot::~TExplorerPlot() = default;

// Measures the labels at P0, P1 and the middle, each rounded to a tick as DrawAxes rounds them,
// and adds the rotated title's line height and the gaps.
int TExplorerPlot::LeftRoom() const {
  // The title's line, a gap, the widest p label, the tick.
  const QFontMetrics metrics = fontMetrics();
  const TTicks ticks = PTicks(FView, std::max(1, height() - TopRoom - BottomRoom));
  int widest = 0;
  for (const double t : {FView.P0, FView.P1, (FView.P0 + FView.P1) / 2})
    widest = std::max(widest, metrics.horizontalAdvance(diagram::UserFixed(std::round(t / ticks.step) * ticks.step,
                                                                            ticks.decimals)));
  const int room = metrics.height() + 6 + widest + 8;
  // Rounded up to even as the room above requires: 81 becomes 82.
  return std::max(LeastLeftRoom, (room + 1) / 2 * 2);
}

QRect TExplorerPlot::PictureRect() const {
  const int left = LeftRoom();
  // Width and height are at least 1, so the mappings below never divide by zero.
  return QRect(left, TopRoom, std::max(1, width() - left - RightRoom), std::max(1, height() - TopRoom - BottomRoom));
}

QSize TExplorerPlot::DevicePictureSize() const {
  const double dpr = devicePixelRatioF();
  const QRect r = PictureRect();
  // Example: a 600-pixel-wide picture at scale 1.5 asks for 900 device columns, clamped to
  // 1…LargestSide.
  return QSize(std::clamp(static_cast<int>(std::lround(r.width() * dpr)), 1, LargestSide),
               std::clamp(static_cast<int>(std::lround(r.height() * dpr)), 1, LargestSide));
}

// KAt/PAt and XAt/YAt are inverse pairs over PictureRect; p is flipped so that it grows upward.
double TExplorerPlot::KAt(double x) const {
  const QRect r = PictureRect();
  return FView.K0 + (x - r.left()) / r.width() * (FView.K1 - FView.K0);
}

double TExplorerPlot::PAt(double y) const {
  const QRect r = PictureRect();
  return FView.P1 - (y - r.top()) / r.height() * (FView.P1 - FView.P0);
}

double TExplorerPlot::XAt(double k) const {
  const QRect r = PictureRect();
  return r.left() + (k - FView.K0) / (FView.K1 - FView.K0) * r.width();
}

double TExplorerPlot::YAt(double p) const {
  const QRect r = PictureRect();
  return r.top() + (FView.P1 - p) / (FView.P1 - FView.P0) * r.height();
}

void TExplorerPlot::SetView(const TDensityView& view) {
  // An unchanged view re-renders only when there is no picture yet.
  if (view == FView && !FPicture.isNull()) return;
  // Only a pan that has passed the move threshold defers its render; a click-sized press renders
  // at once.
  const bool panning = FDrag == TDrag::Pan && FMoved;
  FView = view;
  MapPictureInto(view);
  // A pan drag moves the pixels; its picture is computed when it pauses or ends.
  if (panning)
    FRenderTimer.start(150);
  else
    StartRender();
}

void TExplorerPlot::MapPictureInto(const TDensityView& view) {
  // A pan drag maps from the picture it started on, so that its many small
  // moves add up to the pointer's way and not to their roundings.
  const bool fromDragStart = FDrag == TDrag::Pan && !FDragPicture.isNull();
  // The drag snapshot is taken in mousePressEvent and dropped in mouseReleaseEvent.
  const QImage& from = fromDragStart ? FDragPicture : FPicture;
  const TDensityView& fromView = fromDragStart ? FDragView : FPictureView;
  // FPicture is always kept at the device size, so ShowProgress can copy render rows straight into
  // it.
  FPicture = Mapped(from, fromView, DevicePictureSize(), view);
  FPicture.setDevicePixelRatio(devicePixelRatioF());
  FPictureView = view;
  update();
}

QRegion TExplorerPlot::MarksRegion() const {
  if (!std::isfinite(FMarkK)) return {};
  const QRect r = PictureRect();
  // The widest line and cross, with a pixel to spare for their antialiased edges.
  const int half = FProjector ? 5 : 2, arm = (FProjector ? 18 : 10) + half;
  const int x = int(std::floor(XAt(FMarkK)));
  QRegion region(QRect(x - half, r.top(), 2 * half + 1, r.height() + 1));
  if (std::isfinite(FCrossP)) {
    const int y = int(std::floor(YAt(FCrossP)));
    region |= QRect(x - arm, y - arm, 2 * arm + 1, 2 * arm + 1);
  }
  // Painting is clipped to the picture, so nothing outside it needs repainting.
  return region & r;
}

void TExplorerPlot::SetMarks(double k, double crossP) {
  // NaN stands for no selection; two NaNs count as equal, which a plain == would not.
  const bool newK = !(k == FMarkK || (std::isnan(k) && std::isnan(FMarkK)));
  // A step repaints only where the marks were and are: the whole picture,
  // converted from its grey bytes at every paint, is no step's business.
  QRegion changed = MarksRegion();
  FMarkK = k;
  FCrossP = crossP;
  changed |= MarksRegion();
  update(changed);
  if (newK) {
    // Assistive tools hear of a change of k only, not of each step of the cross; without a k the
    // value is empty.
    QAccessibleValueChangeEvent event(this, std::isfinite(k) ? QVariant(k) : QVariant());
    QAccessible::updateAccessibility(&event);
  }
}

int TExplorerPlot::Progress() const {
  // Per mille of blocks done: 3 of 8 gives 375. With no full render running it reports finished.
  if (!FFull) return 1000;
  return FFull->BlocksReady() * 1000 / std::max(FFull->Blocks(), 1);
}

void TExplorerPlot::StartRender() {
  // A pending delayed render would otherwise start the same work again.
  FRenderTimer.stop();
  ++FGeneration;
  // Dropping the renders cancels them: no stale work runs on.
  FPreview.reset();
  FFull.reset();
  const QSize size = DevicePictureSize();
  // The full render matches DevicePictureSize pixel for pixel, which the block copy in
  // ShowProgress relies on.
  const TDensitySettings full = PictureSettings(FView, size.width(), size.height());
  const TDensitySettings coarse = PreviewSettings(full, PreviewDivisor);
  auto& pool = TWorkPool::Shared();
  FPreview = std::make_unique<TDensityRender>(pool, FView, coarse, FWatcher->Notifier());
  FFull = std::make_unique<TDensityRender>(pool, FView, full, FWatcher->Notifier());
  FPreviewShown = false;
  // One flag per block of the full render, all unshown.
  FBlockShown.assign(FFull->Blocks(), false);
  // The last picture stands mapped into the view until the preview replaces it.
  if (FPicture.size() != size || FPictureView != FView) MapPictureInto(FView);
  // Listeners see the new render begin at 0.
  emit RenderProgress(0, false);
  update();
}

void TExplorerPlot::ShowProgress() {
  // Nothing is running once a render has finished or before the first one.
  if (!FFull) return;
  const int W = FFull->Settings().Width, H = FFull->Settings().Height;
  bool changed = false;
  // FPreview is reset only after FPreviewShown is set or together with FFull, so it exists
  // whenever this test reaches it.
  if (!FPreviewShown && FPreview->Finished()) {
    // This QImage wraps the preview's bytes without copying them; scaled returns a new image, so
    // the preview can be freed right after.
    const QImage coarse(FPreview->Pixels(), FPreview->Settings().Width, FPreview->Settings().Height,
                        FPreview->Settings().Width, QImage::Format_Grayscale8);
    // FastTransformation keeps the coarse pixels as hard blocks rather than blurring them.
    FPicture = coarse.scaled(W, H, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    FPicture.setDevicePixelRatio(devicePixelRatioF());
    FPictureView = FView;
    FPreviewShown = true;
    FPreview.reset();
    // Blocks already final go over the preview again.
    std::fill(FBlockShown.begin(), FBlockShown.end(), false);
    changed = true;
  }
  const std::uint8_t* pixels = FFull->Pixels();
  for (int b = 0; b < FFull->Blocks(); ++b) {
    if (FBlockShown[b] || !FFull->BlockReady(b)) continue;
    // The last block is cut at W: with W = 1000 and blocks 128 wide, block 7 covers columns 896 to
    // 999.
    const int x0 = b * FFull->BlockWidth(), x1 = std::min(W, x0 + FFull->BlockWidth());
    for (int y = 0; y < H; ++y)
      std::copy(pixels + static_cast<std::size_t>(y) * W + x0, pixels + static_cast<std::size_t>(y) * W + x1,
                FPicture.scanLine(y) + x0);
    FBlockShown[b] = true;
    changed = true;
  }
  const bool done = FFull->Finished();
  // Taken before the reset; a finished render is reported as 1000 either way.
  const int perMille = Progress();
  if (done) {
    FFull.reset();
    FPreview.reset();
  }
  // Repaints and signals only when a preview or block arrived or the render ended.
  if (changed || done) {
    update();
    emit RenderProgress(done ? 1000 : perMille, done);
  }
}

void TExplorerPlot::SetProjector(bool on) {
  FProjector = on;
  update();
}

void TExplorerPlot::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // The whole widget is painted here, as WA_OpaquePaintEvent promises.
  painter.fillRect(rect(), palette().window());
  const QRect r = PictureRect();
  painter.drawImage(r.topLeft(), FPicture);
  painter.setClipRect(r);
  if (std::isfinite(FMarkK)) {
    const double x = XAt(FMarkK);
    const double arm = FProjector ? 18 : 10;
    const auto line = [&](const QColor& colour, double width) {
      painter.setPen(QPen(colour, width));
      // r.bottom() is top + height − 1, so + 1 reaches the picture's last edge.
      painter.drawLine(QPointF(x, r.top()), QPointF(x, r.bottom() + 1));
    };
    const auto cross = [&](const QColor& colour, double width) {
      const double y = YAt(FCrossP);
      painter.setPen(QPen(colour, width));
      painter.drawLine(QPointF(x - arm, y - arm), QPointF(x + arm, y + arm));
      painter.drawLine(QPointF(x - arm, y + arm), QPointF(x + arm, y - arm));
    };
    // On the projector, wide white lines go under the coloured ones; width 0 is Qt's one-pixel
    // cosmetic pen.
    if (FProjector) line(Qt::white, 7);
    line(QColor(255, 0, 0), FProjector ? 3 : 0);
    if (std::isfinite(FCrossP)) {
      if (FProjector) cross(Qt::white, 9);
      cross(QColor(0, 128, 0), FProjector ? 4 : 0);
    }
  }
  // The dashed rectangle appears only once the drag has passed the move threshold.
  if (FDrag == TDrag::Rectangle && FMoved) {
    painter.setPen(QPen(QColor(0, 0, 255), 0, Qt::DashLine));
    painter.setBrush(QColor(0, 0, 255, 32));
    painter.drawRect(QRectF(FPressAt, FDragAt).normalized());
  }
  painter.setClipping(false);
  DrawAxes(painter, r);
}

void TExplorerPlot::DrawAxes(QPainter& painter, const QRect& r) const {
  painter.setPen(palette().windowText().color());
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(r.adjusted(-1, -1, 0, 0));
  const QFontMetrics metrics = painter.fontMetrics();

  // k across: as many ticks as their labels leave room for.
  double kStep = TickStep(FView.K1 - FView.K0, std::max(2, r.width() / 110));
  for (int tries = 0; tries < 8; ++tries) {  // a deep zoom's labels are long
    const int labelWidth = metrics.horizontalAdvance(diagram::UserFixed(FView.K1, DecimalsFor(kStep)));
    const double ticks = (FView.K1 - FView.K0) / kStep;
    if (ticks * (labelWidth + 16) <= r.width()) break;
    kStep = TickStep(FView.K1 - FView.K0, std::max(1, int(r.width() / (labelWidth + 16))));
  }
  const int kDecimals = DecimalsFor(kStep);
  // The 1e-6 of a step keeps a tick at K1 that accumulated rounding would push just past it.
  for (double t = std::ceil(FView.K0 / kStep) * kStep; t <= FView.K1 + kStep * 1e-6; t += kStep) {
    const double x = XAt(t);
    painter.drawLine(QPointF(x, r.bottom() + 1), QPointF(x, r.bottom() + 5));
    const QString label = diagram::UserFixed(t, kDecimals);
    const int w = metrics.horizontalAdvance(label);
    // Labels at the ends are shifted to stay inside the widget.
    painter.drawText(QPointF(std::clamp(x - w / 2.0, 0.0, width() - w - 1.0), r.bottom() + 6 + metrics.ascent()),
                     label);
  }
  const QString kTitle = tr("Kopplungsparameter k");
  painter.drawText(QPointF(r.center().x() - metrics.horizontalAdvance(kTitle) / 2.0, height() - 4), kTitle);

  const TTicks pTicks = PTicks(FView, r.height());
  const double pStep = pTicks.step;
  const int pDecimals = pTicks.decimals;
  // The p ticks use PTicks, the same computation LeftRoom measured, so their labels fit the left
  // room.
  for (double t = std::ceil(FView.P0 / pStep) * pStep; t <= FView.P1 + pStep * 1e-6; t += pStep) {
    const double y = YAt(t);
    painter.drawLine(QPointF(r.left() - 5, y), QPointF(r.left() - 1, y));
    const QString label = diagram::UserFixed(t, pDecimals);
    painter.drawText(QPointF(r.left() - 7 - metrics.horizontalAdvance(label), y + metrics.ascent() / 2.0 - 1),
                     label);
  }
  painter.save();
  // Rotated to read bottom to top, centred on the picture, in the title line LeftRoom reserves.
  painter.translate(metrics.ascent() + 1, r.center().y());
  painter.rotate(-90);
  const QString pTitle = tr("Population p");
  painter.drawText(QPointF(-metrics.horizontalAdvance(pTitle) / 2.0, 0), pTitle);
  painter.restore();
}

void TExplorerPlot::resizeEvent(QResizeEvent*) {
  // The first picture is rendered at once; later resizes wait until resizing pauses for 60 ms.
  if (FPicture.isNull())
    StartRender();
  else
    FRenderTimer.start(60);
  emit Resized();
}

void TExplorerPlot::mousePressEvent(QMouseEvent* event) {
  // A second button pressed during a drag is ignored; any release ends the drag.
  if (FDrag != TDrag::None) return;
  FPressAt = FDragAt = event->position();
  FMoved = false;
  if (event->button() == Qt::LeftButton)
    FDrag = TDrag::Rectangle;
  else if (event->button() == Qt::RightButton || event->button() == Qt::MiddleButton) {
    FDrag = TDrag::Pan;
    // The snapshot for MapPictureInto, so that the drag's many small moves add up without
    // rounding.
    FDragPicture = FPicture;
    FDragView = FPictureView;
  }
}

void TExplorerPlot::mouseMoveEvent(QMouseEvent* event) {
  const QPointF at = event->position();
  if (PictureRect().contains(at.toPoint()))
    emit PointerMoved(KAt(at.x()), PAt(at.y()));
  else
    emit PointerLeft();
  if (FDrag == TDrag::None) return;
  // Moves under 4 pixels keep a press a click: a left click selects k, and a pan click changes
  // nothing.
  if (!FMoved && (at - FPressAt).manhattanLength() < 4) return;
  const bool first = !FMoved;
  FMoved = true;
  // Panning by the last move's difference makes the content follow the pointer; only the first
  // move is remembered, so the whole drag is one history step.
  if (FDrag == TDrag::Pan) Pan(FDragAt.x() - at.x(), FDragAt.y() - at.y(), first);
  FDragAt = at;
  update();
}

void TExplorerPlot::mouseReleaseEvent(QMouseEvent* event) {
  const TDrag drag = FDrag;
  FDrag = TDrag::None;
  FDragPicture = QImage();
  // A deferred pan render starts at once when the drag ends.
  if (drag == TDrag::Pan && FRenderTimer.isActive()) StartRender();  // the drag's end
  if (drag == TDrag::Rectangle) {
    const QPointF at = event->position();
    if (!FMoved) {
      if (PictureRect().contains(at.toPoint())) emit KClicked(KAt(at.x()));
      return;
    }
    const QRectF chosen = QRectF(FPressAt, at).normalized();
    update();
    // Rectangles under 2 pixels in either direction are dropped.
    if (chosen.width() < 2 || chosen.height() < 2) return;
    // The bottom edge gives P0 and the top gives P1, since p grows upward.
    emit ViewRequested(TDensityView{KAt(chosen.left()), KAt(chosen.right()), PAt(chosen.bottom()), PAt(chosen.top())},
                       true);
  }
}

void TExplorerPlot::wheelEvent(QWheelEvent* event) {
  // 120 angle units per notch is Qt's standard.
  const double notches = event->angleDelta().y() / 120.0;
  if (notches == 0) return;
  const double factor = std::pow(WheelFactor, notches);
  // The point under the pointer stays fixed: K0 = 0, K1 = 4, k = 3 and factor 0.8 give 0.6 … 3.8.
  const double k = KAt(event->position().x()), p = PAt(event->position().y());
  // The notches of one turn are one step of the history.
  emit ViewRequested(TDensityView{k - (k - FView.K0) * factor, k + (FView.K1 - k) * factor,
                                  p - (p - FView.P0) * factor, p + (FView.P1 - p) * factor},
                     FWheel.Begins(TWheelGesture::TClock::now()));
  event->accept();
}

void TExplorerPlot::leaveEvent(QEvent* event) {
  QWidget::leaveEvent(event);
  emit PointerLeft();
}

void TExplorerPlot::Pan(double dxPixels, double dyPixels, bool remember) {
  const QRect r = PictureRect();
  const double dk = dxPixels / r.width() * (FView.K1 - FView.K0);
  // Negated because y grows downward: a pan by negative pixels moves the view up.
  const double dp = -dyPixels / r.height() * (FView.P1 - FView.P0);
  emit ViewRequested(TDensityView{FView.K0 + dk, FView.K1 + dk, FView.P0 + dp, FView.P1 + dp}, remember);
}

void TExplorerPlot::keyPressEvent(QKeyEvent* event) {
  const QRect r = PictureRect();
  // Up/Down and PageUp/PageDown pan by a tenth of the picture.
  const double stepX = r.width() / 10.0, stepY = r.height() / 10.0;
  const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
  // Shift a tenth of a column, Ctrl ten columns.
  const double columns = modifiers == Qt::ShiftModifier ? 0.1 : modifiers == Qt::ControlModifier ? 10 : 1;
  const bool plain = modifiers == Qt::NoModifier;
  switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
      // Modifiers other than exactly Shift or Ctrl, Shift+Ctrl included, are passed on.
      if (!plain && columns == 1) return QWidget::keyPressEvent(event);  // Alt+arrows walk the history
      emit KStepRequested(event->key() == Qt::Key_Left ? -columns : columns);
      break;
    case Qt::Key_Up:
    case Qt::Key_Down:
      if (!plain) return QWidget::keyPressEvent(event);
      Pan(0, event->key() == Qt::Key_Up ? -stepY : stepY, true);
      break;
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
      if (!plain) return QWidget::keyPressEvent(event);
      Pan(event->key() == Qt::Key_PageUp ? -stepX : stepX, 0, true);
      break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      if (!plain) return QWidget::keyPressEvent(event);
      emit KClicked((FView.K0 + FView.K1) / 2);
      break;
    // '+' needs Shift on some keyboards, '=' is the same key unshifted.
    case Qt::Key_Plus:
    // 0.5 halves the view's width and 2 doubles it; these keys ignore modifiers.
    case Qt::Key_Equal: emit ZoomRequested(0.5); break;
    case Qt::Key_Minus: emit ZoomRequested(2); break;
    // Unhandled keys go to the base class and stay unaccepted.
    default: QWidget::keyPressEvent(event); return;
  }
  event->accept();
}
