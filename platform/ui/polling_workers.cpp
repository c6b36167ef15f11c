#include "platform/ui/polling_workers.h"

#include <algorithm>
#include <utility>

#ifdef __linux__
#include <sys/prctl.h>
#endif

namespace lumo::ui {

PollingWorkers::PollingWorkers(int threads, std::chrono::microseconds poll_step,
                               std::chrono::microseconds longest_step,
                               std::function<void()> setup)
    : thread_count_(threads < 1 ? 1 : threads),
      poll_step_(poll_step),
      longest_step_(std::max(poll_step, longest_step)),
      setup_(std::move(setup)) {}

PollingWorkers::~PollingWorkers() {
  std::vector<std::thread> threads;
  {
    std::lock_guard lock(mutex_);
    ending_ = true;
    threads = std::move(threads_);
  }
  wake_.notify_all();
  for (std::thread& thread : threads) thread.join();
}

void PollingWorkers::StartThreadsLocked() {
  while (started_ < thread_count_) {
    threads_.emplace_back([this] { Loop(); });
    ++started_;
  }
}

void PollingWorkers::Run(std::function<void()> job) {
  std::lock_guard lock(mutex_);
  StartThreadsLocked();
  jobs_.push_back(std::move(job));
  // A polling worker takes it at its next step; only when none polls (nor
  // is about to) is a sleeping one woken.
  if (polling_ + waking_ == 0) WakeOneLocked();
}

// Under the lock, so that the wake reaches one of the workers counted as
// sleeping, and that one takes it off `waking_`.
void PollingWorkers::WakeOneLocked() {
  if (sleeping_ <= waking_) return;
  ++waking_;
  wake_.notify_one();
}

void PollingWorkers::Loop() {
  if (setup_) setup_();
  auto step = poll_step_;
  std::unique_lock lock(mutex_);
  while (true) {
    if (!jobs_.empty()) {
      std::function<void()> job = std::move(jobs_.front());
      jobs_.pop_front();
      step = poll_step_;
      // More waiting than this worker takes, or nobody left to poll while
      // jobs are expected: another worker wakes (at this worker's cost, not
      // at the cost of whoever hands the jobs over).
      if (jobs_.size() > static_cast<std::size_t>(waking_) ||
          (watches_ > 0 && polling_ + waking_ == 0))
        WakeOneLocked();
      lock.unlock();
      job();
      job = nullptr;
      lock.lock();
      continue;
    }
    if (ending_) return;
    // One worker polls while jobs are expected; the others sleep.
    // Each step that finds nothing makes the next one longer, up to a
    // bound, so that a slow stream costs few wake-ups.
    if (watches_ > 0 && polling_ == 0) {
      ++polling_;
      lock.unlock();
      std::this_thread::sleep_for(step);
      step = std::min(step * 2, longest_step_);
      lock.lock();
      --polling_;
      continue;
    }
    ++sleeping_;
    wake_.wait(lock);
    --sleeping_;
    if (waking_ > 0) --waking_;
    step = poll_step_;
  }
}

PollingWorkers::Watch::Watch(PollingWorkers& workers) : workers_(&workers) {
  std::lock_guard lock(workers.mutex_);
  workers.StartThreadsLocked();
  ++workers.watches_;
  // One worker polls; it wakes others when jobs pile up.
  if (workers.polling_ + workers.waking_ == 0) workers.WakeOneLocked();
}

PollingWorkers::Watch& PollingWorkers::Watch::operator=(Watch&& other) noexcept {
  if (this != &other) {
    End();
    workers_ = std::exchange(other.workers_, nullptr);
  }
  return *this;
}

void PollingWorkers::Watch::End() {
  if (PollingWorkers* workers = std::exchange(workers_, nullptr)) workers->EndWatch();
}

// Pollers notice at their next step and go to sleep; nobody is woken.
void PollingWorkers::EndWatch() {
  std::lock_guard lock(mutex_);
  --watches_;
}

void WakeOnTimeFromShortSleeps() {
#ifdef __linux__
  prctl(PR_SET_TIMERSLACK, 1000UL, 0UL, 0UL, 0UL);  // 1 µs
#endif
}

}  // namespace lumo::ui
