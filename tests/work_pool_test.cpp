// The work pool on its own: cancelling a running job, jobs sharing one
// thread in turns, and a pool destroyed while work still waits.

#include <gtest/gtest.h>
#include <sched.h>

#include <atomic>
#include <future>
#include <latch>
#include <mutex>
#include <string>
#include <vector>

#include "density/WorkPool.h"

using namespace density;

namespace {

// A job of one item that holds its thread until it is asked to stop.
struct THeldItem {
  std::promise<void> started;
  std::atomic<bool> returned{false};
  TJob::TItem Item() {
    return [this](int, std::stop_token stop) {
      started.set_value();
      while (!stop.stop_requested()) std::this_thread::yield();
      returned = true;
    };
  }
};

}  // namespace

TEST(WorkPool, ACancelledJobFinishesOnlyOnceItsRunningItemHasReturned) {
  TWorkPool pool(1);
  THeldItem held;
  std::atomic<int> ran{0};
  auto job = pool.Start(100, [&](int item, std::stop_token stop) {
    if (item == 0) return held.Item()(item, stop);
    ++ran;
  });
  held.started.get_future().wait();
  EXPECT_FALSE(job->Finished());
  job->Cancel();
  job->Wait();
  EXPECT_TRUE(held.returned);
  EXPECT_TRUE(job->Finished());
  EXPECT_EQ(ran, 0);  // no item was handed out after the cancel
}

TEST(WorkPool, JobsOnOneThreadTakeTurnsItemByItem) {
  TWorkPool pool(1);
  THeldItem gate;  // holds the thread until both jobs wait in line
  auto first = pool.Start(1, gate.Item());
  gate.started.get_future().wait();
  std::mutex mutex;
  std::string order;
  auto note = [&](char name) {
    return [&, name](int item, std::stop_token) {
      std::lock_guard lock(mutex);
      order += name + std::to_string(item) + ' ';
    };
  };
  std::latch everyItemDone(5);  // itemDone after every item
  auto a = pool.Start(3, note('a'), [&] { everyItemDone.count_down(); });
  auto b = pool.Start(2, note('b'), [&] { everyItemDone.count_down(); });
  first->Cancel();
  everyItemDone.wait();
  EXPECT_TRUE(a->Finished());
  EXPECT_TRUE(b->Finished());
  EXPECT_EQ(order, "a0 b0 a1 b1 a2 ");
}

TEST(WorkPool, APoolDestroyedWithQueuedWorkStopsTheRunningItemAndRunsNoMore) {
  std::shared_ptr<TJob> running, queued;
  std::atomic<int> ran{0};
  THeldItem held;
  {
    TWorkPool pool(1);
    running = pool.Start(2, held.Item());
    queued = pool.Start(50, [&](int, std::stop_token) { ++ran; });
    held.started.get_future().wait();
  }
  EXPECT_TRUE(held.returned);
  // The jobs outlive their pool: their owners may still ask.
  EXPECT_TRUE(running->Finished());
  EXPECT_TRUE(queued->Finished());
  queued->Wait();
  EXPECT_EQ(ran, 0);
}

TEST(WorkPool, CountsOnlyTheCoresTheProcessMayRunOn) {
  cpu_set_t all;
  ASSERT_EQ(sched_getaffinity(0, sizeof all, &all), 0);
  int first = 0;
  while (!CPU_ISSET(first, &all)) ++first;
  cpu_set_t one;
  CPU_ZERO(&one);
  CPU_SET(first, &one);
  ASSERT_EQ(sched_setaffinity(0, sizeof one, &one), 0);  // as under taskset -c
  const unsigned cores = density::AvailableCores();
  ASSERT_EQ(sched_setaffinity(0, sizeof all, &all), 0);
  EXPECT_EQ(cores, 1u);
  EXPECT_EQ(density::AvailableCores(), unsigned(CPU_COUNT(&all)));
}
