#include "platform/ui/helper_threads.h"

#include <sched.h>

#include <condition_variable>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace lumo::ui {

struct HelperJob::State {
  std::mutex mutex;
  std::condition_variable ended;
  bool done = false;  // under `mutex`
};

namespace {

// Idle threads beyond this many end instead of waiting for another job.
constexpr std::size_t kKeptIdle = 8;

// One helper thread and the job it is given.
struct Helper {
  std::mutex mutex;
  std::condition_variable given;
  std::function<void()> job;                // under `mutex`
  std::shared_ptr<HelperJob::State> state;  // under `mutex`
  // The job to run after the current one; only this helper's thread
  // touches them.
  std::function<void()> next_job;
  std::shared_ptr<HelperJob::State> next_state;
};

// The helper whose thread this is, if any.
thread_local Helper* this_helper = nullptr;

void RunJob(std::function<void()>& job, std::shared_ptr<HelperJob::State>& state) {
  job();
  job = nullptr;  // what the job holds goes before its waiter is told
  {
    std::lock_guard lock(state->mutex);
    state->done = true;
  }
  state->ended.notify_all();
  state.reset();
}

class Helpers {
 public:
  void Start(std::function<void()> job, std::shared_ptr<HelperJob::State> state) {
    Helper* helper = nullptr;
    {
      std::lock_guard lock(mutex_);
      if (!idle_.empty()) {
        helper = idle_.back();
        idle_.pop_back();
      }
    }
    if (!helper) {
      helper = new Helper;
      std::thread([this, helper] { Serve(helper); }).detach();
    }
    {
      std::lock_guard lock(helper->mutex);
      helper->job = std::move(job);
      helper->state = std::move(state);
    }
    helper->given.notify_one();
  }

 private:
  void Serve(Helper* helper) {
    this_helper = helper;
    while (true) {
      std::function<void()> job;
      std::shared_ptr<HelperJob::State> state;
      {
        std::unique_lock lock(helper->mutex);
        helper->given.wait(lock, [helper] { return static_cast<bool>(helper->job); });
        job = std::move(helper->job);
        helper->job = nullptr;
        state = std::move(helper->state);
      }
      RunJob(job, state);
      while (helper->next_job) {
        job = std::move(helper->next_job);
        helper->next_job = nullptr;
        state = std::move(helper->next_state);
        RunJob(job, state);
      }
      std::lock_guard lock(mutex_);
      if (idle_.size() >= kKeptIdle) break;
      idle_.push_back(helper);
    }
    delete helper;
  }

  std::mutex mutex_;
  std::vector<Helper*> idle_;  // under `mutex_`
};

// Kept for the life of the process: helper threads may still be parked in
// it while the program exits.
Helpers& TheHelpers() {
  static Helpers* helpers = new Helpers;
  return *helpers;
}

}  // namespace

HelperJob::HelperJob(std::shared_ptr<State> state) : state_(std::move(state)) {}

HelperJob::~HelperJob() { Wait(); }

HelperJob::HelperJob(HelperJob&&) noexcept = default;

HelperJob& HelperJob::operator=(HelperJob&& other) noexcept {
  if (this != &other) {
    Wait();
    state_ = std::move(other.state_);
  }
  return *this;
}

void HelperJob::Wait() {
  if (!state_) return;
  std::unique_lock lock(state_->mutex);
  state_->ended.wait(lock, [this] { return state_->done; });
}

HelperJob HelperJob::Start(std::function<void()> job) {
  auto state = std::make_shared<State>();
  TheHelpers().Start(std::move(job), state);
  return HelperJob(std::move(state));
}

HelperJob HelperJob::StartHereAfter(std::function<void()> job) {
  Helper* helper = this_helper;
  if (!helper || helper->next_job) return Start(std::move(job));
  auto state = std::make_shared<State>();
  helper->next_job = std::move(job);
  helper->next_state = state;
  return HelperJob(std::move(state));
}

void RunAsBackgroundWork() {
#ifdef SCHED_BATCH
  const sched_param param{};
  sched_setscheduler(0, SCHED_BATCH, &param);
#endif
}

}  // namespace lumo::ui
