// The window event loop as the program's routines see it.
#pragma once

namespace lumo::ui {

// Runs the window events that are waiting (input, paints, queued calls),
// then returns. Builders call it between cards so the user can go on
// clicking while a page is being built.
void ProcessPendingEvents();

}  // namespace lumo::ui
