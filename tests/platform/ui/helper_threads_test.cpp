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


TEST(HelperJob, AJobStartedHereAfterRunsOnTheSameThreadOnceTheFirstHasBeenWaitedFor) {
  std::thread::id first_thread, next_thread;
  std::atomic<bool> first_waited{false};
  std::atomic<bool> next_saw_first_waited{false};
  HelperJob next;
  HelperJob first = HelperJob::Start([&] {
    first_thread = std::this_thread::get_id();
    next = HelperJob::StartHereAfter([&] {
      next_thread = std::this_thread::get_id();
      // Runs only once the first job's waiter has been let go.
      while (!first_waited) std::this_thread::yield();
      next_saw_first_waited = true;
    });
  });
  first.Wait();
  first_waited = true;
  next.Wait();
  EXPECT_TRUE(next_saw_first_waited);
  EXPECT_EQ(first_thread, next_thread);
  EXPECT_NE(next_thread, std::this_thread::get_id());
}

TEST(HelperJob, StartHereAfterWorksAsStartOffAHelperOrForASecondFollowingJob) {
  // Not on a helper thread: a helper runs it at once.
  std::atomic<bool> ran{false};
  HelperJob::StartHereAfter([&] { ran = true; }).Wait();
  EXPECT_TRUE(ran);
  // One job may follow on a thread; a second one goes to another helper.
  std::thread::id first_thread, second_thread, third_thread;
  HelperJob second, third;
  HelperJob::Start([&] {
    first_thread = std::this_thread::get_id();
    second = HelperJob::StartHereAfter([&] { second_thread = std::this_thread::get_id(); });
    third = HelperJob::StartHereAfter([&] { third_thread = std::this_thread::get_id(); });
    // The second waits for this job to end; the third does not.
    third.Wait();
  }).Wait();
  second.Wait();
  EXPECT_EQ(second_thread, first_thread);
  EXPECT_NE(third_thread, first_thread);
}

}  // namespace
}  // namespace lumo::ui
