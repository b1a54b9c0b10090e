#include "explorer/JobWatcher.h"

#include <QMetaObject>

TJobWatcher::TJobWatcher(QObject* parent) : QObject(parent), FRelay(std::make_shared<TRelay>()) {
  FRelay->Target = this;
}

TJobWatcher::~TJobWatcher() {
  std::lock_guard lock(FRelay->Mutex);
  FRelay->Target = nullptr;
}

std::function<void()> TJobWatcher::Notifier() const {
  return [relay = FRelay] {
    // One queued call at a time: items that finish while it waits are seen by it.
    if (relay->Pending.exchange(true)) return;
    std::lock_guard lock(relay->Mutex);
    if (!relay->Target) return;
    // A call queued to an object that is deleted before it runs is dropped by Qt.
    QMetaObject::invokeMethod(
        relay->Target,
        [relay] {
          // On the watcher's thread, which alone clears Target: no lock, so
          // that a slot may destroy the watcher.
          relay->Pending = false;
          if (relay->Target) emit relay->Target->Progressed();
        },
        Qt::QueuedConnection);
  };
}
