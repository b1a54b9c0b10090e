#pragma once
// Worker threads over all cores for pictures that take longer than a frame.
// A job is a number of independent items; whoever started it may cancel it,
// and a cancelled job hands out no more items and asks the running ones to
// stop (their stop token). Jobs of different owners run side by side.

#include <condition_variable>
#include <cstdint>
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
  int Items() const { return FItems; }
  int Done() const;  // items that ran to their end (a cancelled item counts too)
  bool Finished() const;  // every item done, or cancelled and none running
  // Blocks until Finished(); for command-line programs and tests, never a window.
  void Wait() const;
  // The pool's running number of this job: a later job has a larger one.
  std::uint64_t Generation() const { return FGeneration; }

 private:
  friend class TWorkPool;
  TJob(TWorkPool& pool, int items, TItem item, std::function<void()> itemDone, std::uint64_t generation);
  bool FinishedLocked() const;

  TWorkPool& FPool;
  const int FItems;
  const TItem FItem;
  const std::function<void()> FItemDone;
  const std::uint64_t FGeneration;
  std::stop_source FStop;
  int FNext = 0, FRunning = 0, FDone = 0;  // under the pool's mutex
};

class TWorkPool {
 public:
  explicit TWorkPool(unsigned threads = 0);  // 0: one per core
  ~TWorkPool();  // cancels what is left and joins the threads
  TWorkPool(const TWorkPool&) = delete;
  TWorkPool& operator=(const TWorkPool&) = delete;

  unsigned Threads() const { return static_cast<unsigned>(FThreads.size()); }
  // Runs item(0 … items − 1) on the workers; returns at once. itemDone, if
  // given, is called on the worker after each item has returned (a cancelled
  // one too), outside the pool's lock: whoever shows the job learns of its
  // progress from it instead of polling.
  std::shared_ptr<TJob> Start(int items, TJob::TItem item, std::function<void()> itemDone = {});

  // The program's one pool, made at first use.
  static TWorkPool& Shared();

 private:
  friend class TJob;
  void Work();

  mutable std::mutex FMutex;
  mutable std::condition_variable FWake, FProgress;
  std::deque<std::shared_ptr<TJob>> FJobs;  // jobs with items left to hand out
  std::uint64_t FGeneration = 0;
  bool FQuit = false;
  std::vector<std::thread> FThreads;
};

}  // namespace density
