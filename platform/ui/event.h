// What a handler learns of the event it runs for.
#pragma once

#include <functional>
#include <optional>

#include "platform/ui/templates.h"

namespace lumo::ui {

class Unit;
class Window;

struct Event {
  explicit Event(EventKind k) : kind(k) {}
  EventKind kind;
  Window* window = nullptr;  // the window the event belongs to
  Unit* sender = nullptr;    // the unit that raised it; null for the window
  int x = 0, y = 0;          // pointer position in the sender
  int button = 0;            // Qt::MouseButton
  int key = 0;               // Qt::Key
  int modifiers = 0;         // Qt::KeyboardModifiers
  int wheel_delta = 0;       // positive = away from the user
  int param1 = 0, param2 = 0;  // a feedback event's two integers
  // A handler's result; for mouse and key events a result of 0 stops the
  // event from reaching the unit's own behaviour.
  std::optional<int> result;
};

using Handler = std::function<void(Event&)>;

}  // namespace lumo::ui
