// A few threads for short jobs handed over one by one at a steady pace (a
// page's pictures, decoded as they arrive). Waking a sleeping thread costs
// the thread that hands the job over a system call and, in a virtual
// machine, a round through the host: about 15 µs each time, which the
// fetching thread cannot spare for every picture. So while a stream of jobs
// is announced (a Watch lives), an idle worker looks for work by itself
// every poll step, sleeping in between, and a job handed over then wakes
// nobody (a slow stream makes the poller look less often). Without a
// Watch, idle workers sleep until a job wakes one.
#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace lumo::ui {

class PollingWorkers {
 public:
  // `threads` workers, started when the first job or watch comes and kept
  // for the life of the object. Each runs `setup` once when it starts.
  // A poller looks `poll_step` after it last found a job, then at twice
  // the last interval, up to `longest_step`.
  PollingWorkers(int threads, std::chrono::microseconds poll_step,
                 std::chrono::microseconds longest_step, std::function<void()> setup = {});
  // Waits for the jobs handed over so far and for the workers to end.
  ~PollingWorkers();
  PollingWorkers(const PollingWorkers&) = delete;
  PollingWorkers& operator=(const PollingWorkers&) = delete;

  // Runs `job` on a worker, jobs in the order given (several at once when
  // several workers are free). Any thread.
  void Run(std::function<void()> job);

  // While it lives, jobs are expected: idle workers poll for them. Made on
  // any thread, ended on any thread.
  class Watch {
   public:
    Watch() = default;
    explicit Watch(PollingWorkers& workers);
    ~Watch() { End(); }
    Watch(Watch&& other) noexcept : workers_(other.workers_) { other.workers_ = nullptr; }
    Watch& operator=(Watch&& other) noexcept;
    void End();

   private:
    PollingWorkers* workers_ = nullptr;
  };

 private:
  void StartThreadsLocked();
  // Wakes a sleeping worker not woken yet, if there is one.
  void WakeOneLocked();
  void Loop();
  void EndWatch();

  const int thread_count_;
  const std::chrono::microseconds poll_step_;
  const std::chrono::microseconds longest_step_;
  const std::function<void()> setup_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::function<void()>> jobs_;  // under `mutex_`
  int watches_ = 0;                         // under `mutex_`
  int sleeping_ = 0;   // workers waiting for a wake, under `mutex_`
  int polling_ = 0;    // idle workers looking for jobs, under `mutex_`
  int waking_ = 0;     // wakes given and not yet taken, under `mutex_`
  int started_ = 0;    // workers running, under `mutex_`
  bool ending_ = false;                     // under `mutex_`
  std::vector<std::thread> threads_;        // under `mutex_`
};

// Lets the calling thread's short timed sleeps end close to the time asked
// for (Linux otherwise lets them end up to 50 µs late, to group wake-ups).
// Elsewhere it does nothing.
void WakeOnTimeFromShortSleeps();

}  // namespace lumo::ui
