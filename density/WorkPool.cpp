#include "density/WorkPool.h"

namespace density {

TJob::TJob(TWorkPool& pool, int items, TItem item, std::function<void()> itemDone, std::uint64_t generation)
    : FPool(pool),
      FItems(items < 0 ? 0 : items),
      FItem(std::move(item)),
      FItemDone(std::move(itemDone)),
      FGeneration(generation) {}

void TJob::Cancel() {
  std::lock_guard lock(FPool.FMutex);
  FStop.request_stop();
  FPool.FProgress.notify_all();
}

int TJob::Done() const {
  std::lock_guard lock(FPool.FMutex);
  return FDone;
}

bool TJob::FinishedLocked() const {
  return FDone == FItems || (FStop.stop_requested() && FRunning == 0);
}

bool TJob::Finished() const {
  std::lock_guard lock(FPool.FMutex);
  return FinishedLocked();
}

void TJob::Wait() const {
  std::unique_lock lock(FPool.FMutex);
  FPool.FProgress.wait(lock, [this] { return FinishedLocked(); });
}

TWorkPool::TWorkPool(unsigned threads) {
  if (threads == 0) threads = std::thread::hardware_concurrency();
  if (threads == 0) threads = 1;
  for (unsigned i = 0; i < threads; ++i) FThreads.emplace_back([this] { Work(); });
}

TWorkPool::~TWorkPool() {
  {
    std::lock_guard lock(FMutex);
    FQuit = true;
    for (auto& job : FJobs) job->FStop.request_stop();
    FJobs.clear();
  }
  FWake.notify_all();
  for (auto& thread : FThreads) thread.join();
  FProgress.notify_all();
}

std::shared_ptr<TJob> TWorkPool::Start(int items, TJob::TItem item, std::function<void()> itemDone) {
  std::shared_ptr<TJob> job;
  {
    std::lock_guard lock(FMutex);
    job.reset(new TJob(*this, items, std::move(item), std::move(itemDone), ++FGeneration));
    if (job->FItems > 0) FJobs.push_back(job);
  }
  FWake.notify_all();
  return job;
}

void TWorkPool::Work() {
  std::unique_lock lock(FMutex);
  for (;;) {
    // Cancelled jobs leave the queue here, so stale work never waits in line.
    while (!FJobs.empty() && FJobs.front()->FStop.stop_requested()) FJobs.pop_front();
    if (FQuit) return;
    if (FJobs.empty()) {
      FWake.wait(lock);
      continue;
    }
    // Items are taken round the jobs in turn, so that two owners share the cores.
    std::shared_ptr<TJob> job = FJobs.front();
    FJobs.pop_front();
    const int item = job->FNext++;
    if (job->FNext < job->FItems) FJobs.push_back(job);
    ++job->FRunning;
    lock.unlock();
    job->FItem(item, job->FStop.get_token());
    lock.lock();
    --job->FRunning;
    ++job->FDone;
    FProgress.notify_all();
    if (job->FItemDone) {
      lock.unlock();
      job->FItemDone();
      lock.lock();
    }
  }
}

TWorkPool& TWorkPool::Shared() {
  static TWorkPool pool;
  return pool;
}

}  // namespace density
