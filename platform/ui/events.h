// The window event loop as the program's routines see it.
#pragma once

#include <chrono>

namespace lumo::ui {

// Runs the window events that are waiting (input, paints, queued calls),
// then returns. Builders call it between cards so the user can go on
// clicking while a page is being built.
void ProcessPendingEvents();

// Returns after `duration`, running the window events of the calling thread
// as they arrive meanwhile; the thread sleeps in the event loop while
// nothing happens. Without an application object it just sleeps.
void WaitProcessingEvents(std::chrono::milliseconds duration);

}  // namespace lumo::ui
