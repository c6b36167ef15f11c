#include "platform/ui/polling_workers.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

namespace lumo::ui {
namespace {

using std::chrono::microseconds;

TEST(PollingWorkers, EveryJobRunsOnceWhetherOrNotAWatchLives) {
  std::atomic<int> runs{0};
  {
    PollingWorkers workers(3, microseconds(20), microseconds(200));
    // Several threads hand jobs over while watches begin and end.
    std::vector<std::thread> givers;
    for (int g = 0; g < 4; ++g) {
      givers.emplace_back([&, g] {
        for (int i = 0; i < 200; ++i) {
          PollingWorkers::Watch watch;
          if ((i + g) % 3 == 0) watch = PollingWorkers::Watch(workers);
          workers.Run([&] { ++runs; });
          if (i % 50 == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
      });
    }
    for (std::thread& giver : givers) giver.join();
    // With no watch left the workers sleep; a job still wakes one.
    std::atomic<bool> late{false};
    workers.Run([&] { late = true; });
    while (!late) std::this_thread::yield();
  }
  // Gone only once every job has run.
  EXPECT_EQ(runs.load(), 800);
}

TEST(PollingWorkers, JobsThatPileUpRunOnSeveralWorkersAtOnce) {
  // Each job holds its worker until all three have begun: they can only end
  // when three workers take them at the same time, with a watch or without.
  for (const bool watched : {true, false}) {
    PollingWorkers workers(3, microseconds(50), microseconds(50));
    PollingWorkers::Watch watch;
    if (watched) watch = PollingWorkers::Watch(workers);
    std::atomic<int> begun{0};
    std::atomic<int> ended{0};
    for (int i = 0; i < 3; ++i) {
      workers.Run([&] {
        ++begun;
        while (begun < 3) std::this_thread::yield();
        ++ended;
      });
    }
    while (ended < 3) std::this_thread::yield();
    EXPECT_EQ(ended.load(), 3) << watched;
  }
}

TEST(PollingWorkers, EachWorkerIsSetUpOnceBeforeItsFirstJob) {
  std::atomic<int> set_up{0};
  thread_local bool ready = false;
  std::atomic<bool> all_ready{true};
  {
    PollingWorkers workers(2, microseconds(10), microseconds(40), [&] {
      ready = true;
      ++set_up;
    });
    PollingWorkers::Watch watch(workers);
    for (int i = 0; i < 50; ++i) workers.Run([&] { if (!ready) all_ready = false; });
  }
  EXPECT_EQ(set_up.load(), 2);
  EXPECT_TRUE(all_ready);
}

}  // namespace
}  // namespace lumo::ui
