// Whether a compositing manager runs on the display: windows with
// per-pixel alpha blend with what lies below them only when one does;
// without one their transparent pixels show black.
#pragma once

#include <functional>

namespace lumo::shadow {

// Asks the X display whether its screen's compositing-manager selection
// has an owner. False on any other platform (offscreen, Wayland, ...).
bool CompositingManagerRunning();

// The check the window shadows make before they make a shadow window:
// CompositingManagerRunning unless replaced (tests replace it to run the
// shadows on the offscreen platform); an empty function restores it.
bool CompositingAvailable();
void SetCompositingProbe(std::function<bool()> probe);

}  // namespace lumo::shadow
