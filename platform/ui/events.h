// The window event loop as the program's routines see it.
#pragma once

#include <chrono>
#include <functional>
#include <memory>

class QEventLoop;
class QObject;

namespace lumo::ui {

// Runs the window events that are waiting (input, paints, queued calls),
// then returns. Builders call it between cards so the user can go on
// clicking while a page is being built.
void ProcessPendingEvents();

// Returns after `duration`, running the window events of the calling thread
// as they arrive meanwhile; the thread sleeps in the event loop while
// nothing happens. Without an application object it just sleeps.
void WaitProcessingEvents(std::chrono::milliseconds duration);

// Runs `work` on a thread of its own and returns when it is done; the
// calling thread meanwhile keeps running its window events (paints, clicks,
// timers, the close of a window), so a long network wait does not freeze
// the windows. Handlers that run meanwhile may start further work of this
// kind: waits nest, and each returns once its own work is done and the
// waits started inside it have returned. Off the UI thread, or without an
// application object, `work` simply runs on the calling thread.
void RunWhileProcessingEvents(const std::function<void()>& work);

// A wait of the UI thread for something other threads bring about, with
// the window events running meanwhile. Made and waited on on the UI thread;
// Wake may be called from any thread while the object exists.
class CrossThreadWait {
 public:
  CrossThreadWait();
  ~CrossThreadWait();
  CrossThreadWait(const CrossThreadWait&) = delete;
  CrossThreadWait& operator=(const CrossThreadWait&) = delete;

  // Runs window events until `done()` holds; `done` is asked at once and
  // after every Wake. False when the application quits first.
  bool Until(const std::function<bool()>& done);
  // `done` may hold now.
  void Wake();

 private:
  std::unique_ptr<QObject> anchor_;  // lives on the UI thread
  QEventLoop* loop_ = nullptr;       // the wait under way, if any
};

}  // namespace lumo::ui
