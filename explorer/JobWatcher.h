#pragma once
// The road from work on the pool to the screen: a job started with Notifier()
// as its item callback makes this object emit Progressed() on the thread it
// lives on (the window's), once for each batch of finished items. Nothing
// polls and nothing waits; a watcher destroyed while the job runs on is simply
// no longer told.

#include <QObject>
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>

class TJobWatcher : public QObject {
  Q_OBJECT
 public:
  explicit TJobWatcher(QObject* parent = nullptr);
  ~TJobWatcher() override;

  // For TWorkPool::Start's itemDone (or TDensityRender's blockDone); safe to
  // call from any thread, also after this watcher is gone.
  std::function<void()> Notifier() const;

 signals:
  void Progressed();

 private:
  struct TRelay {
    std::mutex Mutex;
    TJobWatcher* Target = nullptr;  // null once the watcher is gone
    std::atomic<bool> Pending{false};
  };
  std::shared_ptr<TRelay> FRelay;
};
