#pragma once
// Notices when a window is destroyed by another client (a window manager's
// "destroy", xdotool windowclose). On X11 the toolkit takes no notice of that,
// and the process would sound on unseen. Unless told otherwise, the loss ends
// the program the clean way: for its main window.

#include <QAbstractNativeEventFilter>
#include <QWidget>
#include <functional>

class TWindowLossWatch : public QAbstractNativeEventFilter {
 public:
  explicit TWindowLossWatch(const QWidget* window, std::function<void()> lost = {});
  ~TWindowLossWatch() override;
  bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

 private:
  const QWidget* FWindow;
  std::function<void()> FLost;
};
