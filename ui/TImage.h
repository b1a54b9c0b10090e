#pragma once
// The picture holder: a widget that shows its canvas and does nothing else.
// The canvas takes the widget's size the first time it is asked for.

#include <QWidget>
#include <memory>

#include "platform/canvas.h"

class TImage : public QWidget {
  Q_OBJECT
 public:
  explicit TImage(QWidget* parent = nullptr);
  ~TImage() override;

  platform::TCanvas& Canvas();
  int Width() const { return width(); }
  int Height() const { return height(); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::unique_ptr<platform::TCanvas> FCanvas;
};
