// The window event loop as the program's routines see it.
#pragma once

#include <chrono>
#include <functional>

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

}  // namespace lumo::ui
