#pragma once
// The explorer's picture: the density picture of one view with its axes,
// computed afresh at the widget's device pixels whenever the view or the size
// changes. Until the new picture arrives the old one is shown mapped into the
// new view; a coarse preview replaces it and the full picture fills in block by
// block, as the work pool reports them. A new view abandons the picture in
// progress; a pan drag moves the pixels and renders when it pauses or ends.
// The mouse and the keys ask the window for new views and for a k; the window
// decides.

#include <QImage>
#include <QTimer>
#include <QWidget>
#include <cmath>
#include <memory>

#include "density/DensityRender.h"
#include "explorer/WheelGesture.h"

class TJobWatcher;

class TExplorerPlot : public QWidget {
  Q_OBJECT
 public:
  explicit TExplorerPlot(QWidget* parent = nullptr);
  ~TExplorerPlot() override;

  const density::TDensityView& View() const { return FView; }
  void SetView(const density::TDensityView& view);
  // The red line at k (none: NaN) and the green cross at (k, p) (none: NaN).
  // A new k is told to the accessibility bus as the picture's value.
  void SetMarks(double k, double crossP);
  double MarkedK() const { return FMarkK; }
  // For a projector: the line and the cross thicker, each on a white edge
  // that keeps it visible on the dark bands.
  void SetProjector(bool on);

  // Where the picture lies in the widget (logical pixels), and its size in device pixels.
  QRect PictureRect() const;
  QSize DevicePictureSize() const;
  double KAt(double x) const;  // at a logical x within the widget
  double PAt(double y) const;
  double XAt(double k) const;
  double YAt(double p) const;
  // Where the k line and the cross are drawn now.
  QRegion MarksRegion() const;

  // The picture as it stands (device pixels, grey), and whether it is final.
  const QImage& Picture() const { return FPicture; }
  bool Rendering() const { return FFull != nullptr; }
  int Progress() const;  // per mille of the full picture
  // How many pictures were started: each new view or size adds one.
  std::uint64_t Generation() const { return FGeneration; }

 signals:
  void ViewRequested(const density::TDensityView& view, bool remember);
  void KClicked(double k);
  // Keys on the picture: k moved by columns of device pixels (a fraction too),
  // the view zoomed by factor (below 1: in) around the selection or the centre.
  void KStepRequested(double columns);
  void ZoomRequested(double factor);
  // The pointer over the picture (k, p), and off it.
  void PointerMoved(double k, double p);
  void PointerLeft();
  void RenderProgress(int perMille, bool done);
  // The widget's size, and with it the picture's place, changed.
  void Resized();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  void StartRender();
  void ShowProgress();
  void MapPictureInto(const density::TDensityView& view);
  void Pan(double dxPixels, double dyPixels, bool remember);
  void DrawAxes(QPainter& painter, const QRect& picture) const;
  int LeftRoom() const;

  density::TDensityView FView = density::WholeView;

  double FMarkK = NAN, FCrossP = NAN;
  bool FProjector = false;
  // The picture and the view it was drawn for, which differs from FView while
  // it stands mapped into FView.
  QImage FPicture;
  density::TDensityView FPictureView = density::WholeView;
  std::unique_ptr<density::TDensityRender> FPreview, FFull;
  bool FPreviewShown = false;
  std::vector<bool> FBlockShown;
  std::uint64_t FGeneration = 0;
  TJobWatcher* FWatcher;
  // A drag of the window's edge, or a pan, gives many views; only the last is computed.
  QTimer FRenderTimer;

  enum class TDrag { None, Rectangle, Pan } FDrag = TDrag::None;
  QPointF FPressAt, FDragAt;
  bool FMoved = false;
  TWheelGesture FWheel;
  QImage FDragPicture;  // the picture a pan drag started on, and its view
  density::TDensityView FDragView;
};
