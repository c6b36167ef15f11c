// A flag that worker threads wait on between their steps, so they can be
// told to stop without waiting out their pause.
#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace lumo::updater {

class StopSignal {
 public:
  void Stop() {
    {
      std::lock_guard lock(mutex_);
      stopped_ = true;
    }
    changed_.notify_all();
  }
  bool Stopped() const {
    std::lock_guard lock(mutex_);
    return stopped_;
  }
  // Waits `pause` unless told to stop first; true when told to stop.
  bool Wait(std::chrono::milliseconds pause) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, pause, [this] { return stopped_; });
  }

 private:
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  bool stopped_ = false;
};

}  // namespace lumo::updater
