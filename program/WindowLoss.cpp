/*
 * Watches every native event for an X DestroyNotify of one widget's window. It then runs the given
 * callback, or quits the application when none was given.
 */
#include "program/WindowLoss.h"

#include <QCoreApplication>
#include <xcb/xcb.h>

TWindowLossWatch::TWindowLossWatch(const QWidget* window, std::function<void()> lost)
    : FWindow(window), FLost(std::move(lost)) {
  QCoreApplication::instance()->installNativeEventFilter(this);
}

TWindowLossWatch::~TWindowLossWatch() { QCoreApplication::instance()->removeNativeEventFilter(this); }

bool TWindowLossWatch::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
  if (eventType != "xcb_generic_event_t") return false;
  const auto* event = static_cast<const xcb_generic_event_t*>(message);
  // The mask drops the bit that marks an event sent by another client.
  if ((event->response_type & 0x7F) != XCB_DESTROY_NOTIFY) return false;
  const auto* destroyed = static_cast<const xcb_destroy_notify_event_t*>(message);
  if (destroyed->window != FWindow->internalWinId()) return false;
  if (FLost)
    FLost();
  else
    QCoreApplication::quit();  // quitting, not closing: the window to close is already gone
  // Returning false lets the toolkit go on handling the event.
  return false;
}
