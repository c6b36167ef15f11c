// Threads for the jobs the program hands off while its UI thread goes on
// (a network wait, a page's picture fetching). A job runs on a thread an
// earlier job left idle, or on a new thread when every kept one is busy, so
// a job never waits for another to end and waits may nest freely. Waking a
// kept thread is much quicker than starting one, and the threads keep what
// they set up for themselves (text converters, the regex stack) between
// jobs.
#pragma once

#include <functional>
#include <memory>

namespace lumo::ui {

class HelperJob {
 public:
  HelperJob() = default;
  // Waits for the job, as Wait does.
  ~HelperJob();
  HelperJob(HelperJob&&) noexcept;
  HelperJob& operator=(HelperJob&&) noexcept;

  // Returns once the job has returned; at once for a job never started.
  void Wait();

  // Runs `job` on a helper thread.
  static HelperJob Start(std::function<void()> job);
  // Called from a job on a helper thread: runs `job` on this same thread as
  // soon as the calling job has returned and its waiter has been told, so
  // work that follows from a job starts without handing it to another
  // thread. Nothing may wait for the new job before the calling job
  // returns. Elsewhere, or when this thread already has a job to follow,
  // as Start.
  static HelperJob StartHereAfter(std::function<void()> job);

  struct State;

 private:
  explicit HelperJob(std::shared_ptr<State> state);
  std::shared_ptr<State> state_;
};

// Marks the calling thread as one that does background work (decoding,
// computing) beside threads that must react at once (the UI thread, a
// network wait): when it wakes it does not take the processor from the
// thread running there, but waits for the scheduler's next turn; it still
// gets its full share of time. Without such a scheduling class, nothing
// changes.
void RunAsBackgroundWork();

}  // namespace lumo::ui
