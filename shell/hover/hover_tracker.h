// Entering and leaving for units that report only mouse movement, never
// the pointer leaving them: the tracker remembers the unit the pointer was
// last over and runs its leave action when another unit, or the window
// background, reports movement.
#pragma once

#include <functional>

#include "platform/text/gbk.h"

namespace lumo::shell {

class HoverTracker {
 public:
  using Callback = std::function<void(const text::Text&)>;
  // The unit entered; only compared, never followed.
  using Owner = const void*;

  // Movement over `owner`: leaves the owner entered before when it is
  // another one; when nothing is entered, enters `owner` (runs `enter`
  // with `enter_text`) and keeps `leave` and `leave_text` for leaving it.
  // Repeated movement over the entered owner does nothing.
  void Enter(Owner owner, const Callback& enter, const Callback& leave,
             const text::Text& enter_text, const text::Text& leave_text);
  // Runs the kept leave action when an owner is entered. The owner stays
  // remembered, so moving back onto it enters it again.
  void Leave();

  bool Inside() const { return inside_; }
  Owner owner() const { return owner_; }

 private:
  bool inside_ = false;
  Callback leave_;
  text::Text leave_text_;
  Owner owner_ = nullptr;
};

}  // namespace lumo::shell
