#include "platform/ui/helper_threads.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

namespace lumo::ui {
namespace {

TEST(HelperJob, AJobNeverWaitsForAnotherAndWaitReturnsOnceItHasEnded) {
  // The first jobs hold their threads until the last one has run: each
  // must get a thread of its own at once.
  std::atomic<bool> last_ran{false};
  std::atomic<int> ended{0};
  std::vector<HelperJob> jobs;
  for (int i = 0; i < 10; ++i) {
    jobs.push_back(HelperJob::Start([&] {
      while (!last_ran) std::this_thread::sleep_for(std::chrono::milliseconds(1));
      ++ended;
    }));
  }
  HelperJob last = HelperJob::Start([&] { last_ran = true; });
  last.Wait();
  EXPECT_TRUE(last_ran);
  for (HelperJob& job : jobs) job.Wait();
  EXPECT_EQ(ended.load(), 10);
  // Again, on the threads the jobs above left.
  int runs = 0;
  for (int i = 0; i < 20; ++i) HelperJob::Start([&] { ++runs; }).Wait();
  EXPECT_EQ(runs, 20);
  HelperJob never_started;
  never_started.Wait();
}

TEST(HelperJob, TheJobIsWaitedForWhenItsHandleGoes) {
  std::atomic<bool> done{false};
  {
    HelperJob job = HelperJob::Start([&] {
      for (int i = 0; i < 1000; ++i) std::this_thread::yield();
      done = true;
    });
  }
  EXPECT_TRUE(done);
}

}  // namespace
}  // namespace lumo::ui
