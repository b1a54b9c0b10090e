#include "density/WorkPool.h"

#include <sched.h>

namespace density {

unsigned AvailableCores() {
  // The cores this process may run on (taskset, a container's CPU set), not
  // all the machine has: more threads than those only take turns.
  cpu_set_t set;
  if (sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 0) return unsigned(CPU_COUNT(&set));
  const unsigned all = std::thread::hardware_concurrency();
  return all > 0 ? all : 1;
}

TJob::TJob(std::shared_ptr<TSync> sync, int items, TItem item, std::function<void()> itemDone)
    : FSync(std::move(sync)), FItems(items < 0 ? 0 : items), FItem(std::move(item)), FItemDone(std::move(itemDone)) {}

void TJob::Cancel() {
  std::lock_guard lock(FSync->Mutex);
  FStop.request_stop();
  FSync->Progress.notify_all();
}

bool TJob::FinishedLocked() const {
  return FDone == FItems || (FStop.stop_requested() && FRunning == 0);
}

bool TJob::Finished() const {
  std::lock_guard lock(FSync->Mutex);
  return FinishedLocked();
}

void TJob::Wait() const {
  std::unique_lock lock(FSync->Mutex);
  FSync->Progress.wait(lock, [this] { return FinishedLocked(); });
}

TWorkPool::TWorkPool(unsigned threads) {
  if (threads == 0) threads = AvailableCores();
  for (unsigned i = 0; i < threads; ++i) FThreads.emplace_back([this] { Work(); });
}

TWorkPool::~TWorkPool() {
  {
    std::lock_guard lock(FSync->Mutex);
    FQuit = true;
    for (auto& job : FJobs) job->FStop.request_stop();
    FJobs.clear();
  }
  FWake.notify_all();
  for (auto& thread : FThreads) thread.join();
  FSync->Progress.notify_all();
}

std::shared_ptr<TJob> TWorkPool::Start(int items, TJob::TItem item, std::function<void()> itemDone) {
  std::shared_ptr<TJob> job;
  {
    std::lock_guard lock(FSync->Mutex);
    job.reset(new TJob(FSync, items, std::move(item), std::move(itemDone)));
    if (job->FItems > 0) FJobs.push_back(job);
  }
  FWake.notify_all();
  return job;
}

void TWorkPool::Work() {
  std::unique_lock lock(FSync->Mutex);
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
    FSync->Progress.notify_all();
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
