#pragma once
// The explorer's picture: the density picture of one view with its axes,
// computed afresh at the widget's device pixels whenever the view or the size
// changes. A coarse preview shows at once and the full picture fills in block
// by block; a new view abandons the picture in progress. The mouse and the
// keys ask the window for new views and for a k; the window decides.

#include <QImage>
#include <QTimer>
#include <QWidget>
#include <cmath>
#include <memory>
#include <optional>

#include "density/DensityRender.h"

class TExplorerPlot : public QWidget {
  Q_OBJECT
 public:
  explicit TExplorerPlot(QWidget* parent = nullptr);
  ~TExplorerPlot() override;

  const density::TDensityView& View() const { return FView; }
  void SetView(const density::TDensityView& view);
  // The red line at k (none: NaN) and the green cross at (k, p) (none: NaN).
  void SetMarks(double k, double crossP);

  // Where the picture lies in the widget (logical pixels), and its size in device pixels.
  QRect PictureRect() const;
  QSize DevicePictureSize() const;
  double KAt(double x) const;  // at a logical x within the widget
  double PAt(double y) const;
  double XAt(double k) const;
  double YAt(double p) const;

  // The picture as it stands (device pixels, grey), and whether it is final.
  const QImage& Picture() const { return FPicture; }
  bool Rendering() const { return FFull != nullptr; }
  int Progress() const;  // per mille of the full picture
  // How many pictures were started: each new view or size adds one.
  std::uint64_t Generation() const { return FGeneration; }

 signals:
  void ViewRequested(const density::TDensityView& view, bool remember);
  void KClicked(double k);
  void RenderProgress(int perMille, bool done);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void StartRender();
  void Poll();
  void Pan(double dxPixels, double dyPixels, bool remember);
  void DrawAxes(QPainter& painter, const QRect& picture) const;

  density::TDensityView FView = density::WholeView;
  double FMarkK = NAN, FCrossP = NAN;
  QImage FPicture;
  std::unique_ptr<density::TDensityRender> FPreview, FFull;
  bool FPreviewShown = false;
  std::vector<bool> FBlockShown;
  std::uint64_t FGeneration = 0;
  QTimer FPollTimer, FResizeTimer;

  enum class TDrag { None, Rectangle, Pan } FDrag = TDrag::None;
  QPointF FPressAt, FDragAt;
  bool FMoved = false;
};
