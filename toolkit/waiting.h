// Waiting without freezing the windows. Both routines run window event
// handlers of the calling thread before they return, so a click or a timer
// tick can run in the middle of the caller's work.
#pragma once

#include <cstdint>
#include <optional>

namespace lumo::toolkit {

// Lets the user's waiting input be handled. The event loop here cannot ask
// whether input is waiting without reading it, so this runs all pending
// window events; it returns at once when there are none.
void DoEventsIfInput();

// Waits `amount` units, running window events as they arrive, and returns
// true. Unit 0 is milliseconds, 1 seconds, 2 minutes, 3 hours; any other
// value is itself the number of milliseconds per unit. An amount of 0 or
// less returns at once; an omitted amount with unit 0 waits without end.
bool Delay(std::optional<int> amount = std::nullopt, std::int64_t unit = 0);

}  // namespace lumo::toolkit
