#pragma once
// Worker threads over all cores for pictures that take longer than a frame.
// A job is a number of independent items; whoever started it may cancel it,
// and a cancelled job hands out no more items and asks the running ones to
// stop (their stop token). Jobs of different owners run side by side.

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <stop_token>
#include <thread>
#include <vector>

namespace density {

class TWorkPool;

class TJob {
 public:
  using TItem = std::function<void(int item, std::stop_token stop)>;

  // Stops handing out items and asks the running ones to return early.
  void Cancel();
  bool Cancelled() const { return FStop.stop_requested(); }
  bool Finished() const;  // every item done, or cancelled and none running
  // Blocks until Finished(); for command-line programs and tests, never a window.
  void Wait() const;

 private:
  friend class TWorkPool;
  // What a job shares with its pool, kept alive by both: a job may outlive
  // the pool that ran it (its owner still asks whether it has finished).
  struct TSync {
    std::mutex Mutex;
    std::condition_variable Progress;
  };
  TJob(std::shared_ptr<TSync> sync, int items, TItem item, std::function<void()> itemDone);
  bool FinishedLocked() const;

  const std::shared_ptr<TSync> FSync;
  const int FItems;
  const TItem FItem;
  const std::function<void()> FItemDone;
  std::stop_source FStop;
  int FNext = 0, FRunning = 0, FDone = 0;  // under the sync's mutex
};

// The cores this process may run on: its CPU affinity, at least 1.
unsigned AvailableCores();

class TWorkPool {
 public:
  explicit TWorkPool(unsigned threads = 0);  // 0: one per available core
  ~TWorkPool();  // cancels what is left, waits for the running items and joins the threads
  TWorkPool(const TWorkPool&) = delete;
  TWorkPool& operator=(const TWorkPool&) = delete;

  // Runs item(0 … items − 1) on the workers; returns at once. itemDone, if
  // given, is called on the worker after each item has returned (a cancelled
  // one too), outside the pool's lock: whoever shows the job learns of its
  // progress from it instead of polling. The item already counts as done
  // then, so the call after the last item sees the job Finished() (and a
  // Wait() may return while that call still runs).
  std::shared_ptr<TJob> Start(int items, TJob::TItem item, std::function<void()> itemDone = {});

  // The program's one pool, made at first use.
  static TWorkPool& Shared();

 private:
  void Work();

  const std::shared_ptr<TJob::TSync> FSync = std::make_shared<TJob::TSync>();
  std::condition_variable FWake;
  std::deque<std::shared_ptr<TJob>> FJobs;  // jobs with items left to hand out
  bool FQuit = false;
  std::vector<std::thread> FThreads;
};

}  // namespace density
