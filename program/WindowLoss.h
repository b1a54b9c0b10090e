#pragma once
// Ends the program the clean way when its main window is destroyed by another
// client (a window manager's "destroy", xdotool windowclose). On X11 the
// toolkit takes no notice of that, and the process would sound on unseen.

#include <QAbstractNativeEventFilter>
#include <QWidget>

class TWindowLossWatch : public QAbstractNativeEventFilter {
 public:
  explicit TWindowLossWatch(const QWidget* window);
  ~TWindowLossWatch() override;
  bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

 private:
  const QWidget* FWindow;
};
