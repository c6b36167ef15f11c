#include "shell/hover/hover_tracker.h"

#include <utility>

namespace lumo::shell {

void HoverTracker::Enter(Owner owner, const Callback& enter, const Callback& leave,
                         const text::Text& enter_text, const text::Text& leave_text) {
  if (owner != owner_) Leave();
  if (inside_) return;
  owner_ = owner;
  inside_ = true;
  if (enter) enter(enter_text);
  leave_ = leave;
  leave_text_ = leave_text;
}

void HoverTracker::Leave() {
  if (!inside_) return;
  inside_ = false;
  // Taken out first: the action may move the pointer's state on again.
  Callback leave = std::exchange(leave_, nullptr);
  const text::Text leave_text = std::exchange(leave_text_, text::Text());
  if (leave) leave(leave_text);
}

}  // namespace lumo::shell
