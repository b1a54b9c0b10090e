#pragma once
// The orbit panel's pictures: the cobweb diagram, the time series and the
// λ(k) strip. Each draws into an image of its own whenever what it shows
// changes; painting only copies that image, so a step never flickers.

#include <QImage>
#include <QWidget>
#include <deque>
#include <memory>
#include <optional>
#include <vector>

#include "explorer/OrbitTrace.h"

namespace density {
class TJob;
}
class TJobWatcher;

// A widget whose picture is drawn off the paint path at the screen's pixels.
class TOffscreenView : public QWidget {
 public:
  explicit TOffscreenView(QWidget* parent = nullptr);
  const QImage& Picture() const { return FPicture; }
  // Draws the picture anew and asks for a repaint.
  void Redraw();
  // Lines and marks this many times as thick, for a projector.
  void SetLineScale(double scale);
  double LineScale() const { return FLineScale; }

 protected:
  // A line or mark width at the present scale.
  double Wide(double width) const { return width * FLineScale; }
  virtual void Draw(QPainter& painter, QSizeF size) = 0;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  QImage FPicture;
  double FLineScale = 1;
};

// The graph of f over the p range, the diagonal, the staircase of the trace
// and, on request, f∘f and f∘f∘f.
class TCobwebView : public TOffscreenView {
 public:
  using TOffscreenView::TOffscreenView;
  void Show(const TOrbitTrace& trace, bool second, bool third);
  // Where the plot lies in a picture of size: a square, so that both axes,
  // over the same p range, have one scale and the diagonal its 45°.
  static QRectF PlotSquare(QSizeF size);

 protected:
  void Draw(QPainter& painter, QSizeF size) override;

 private:
  TOrbitTrace FTrace;
  bool FSecond = false, FThird = false;
};

// p over the last steps, the current one marked with the main window's cross.
class TTimeSeriesView : public TOffscreenView {
 public:
  using TOffscreenView::TOffscreenView;
  void Show(const TOrbitTrace& trace, int stepsShown);

 protected:
  void Draw(QPainter& painter, QSizeF size) override;

 private:
  TOrbitTrace FTrace;
  int FSlots = 50;
};

// λ(k) across the visible k range, one value per pixel column, computed on
// the work pool; a new range or size cancels the one in progress.
class TLyapunovStrip : public TOffscreenView {
 public:
  explicit TLyapunovStrip(QWidget* parent = nullptr);
  ~TLyapunovStrip() override;
  void SetRange(double k0, double k1);
  void SetSelectedK(std::optional<double> k);
  bool Computing() const;
  // One value per device pixel column once computed, else empty.
  const std::vector<float>& Values() const { return FValues; }

 protected:
  void Draw(QPainter& painter, QSizeF size) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void Start();
  void ShowValues();

  double FK0 = 0, FK1 = 3;
  std::optional<double> FSelected;
  std::shared_ptr<density::TJob> FJob;
  std::shared_ptr<std::vector<float>> FPending;
  std::vector<float> FValues;
  TJobWatcher* FWatcher;
};
