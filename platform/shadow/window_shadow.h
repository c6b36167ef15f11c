// Soft drop shadows for borderless windows: a shadow window just larger
// than its owner, painted with per-pixel alpha, that follows the owner's
// moves, size changes, showing and hiding through an event filter on the
// owner. Shadows need a compositing manager; without one no shadow
// window is made (its transparent pixels would show black). The filter
// watches for one to start or end, and makes or takes the shadow window
// then.
#pragma once

#include <QWidget>
#include <optional>

#include "platform/shadow/shadow_geometry.h"
#include "platform/shadow/shadow_window.h"

namespace lumo::shadow {

// The name of the filter that makes a shadow follow its owner.
inline constexpr const char* kShadowFollowerName = "Halvo.WndShadow.Proc";
inline constexpr int kDefaultShadowSize = 5;

// With a size below 1 given, removes the window's shadow and its follower
// and returns false. Otherwise gives the window a shadow of that colour
// and size (5 when not given), or changes the colour and size of the
// shadow it has, and returns true. False when `window` is not a top-level
// window and when the shadow window cannot be made; false too while no
// compositing manager runs, and the window gets its shadow once one
// starts (and loses it while none runs).
bool SetWindowShadow(QWidget* window, ColourRef colour, std::optional<int> size = std::nullopt);

// Places, shows or hides the owner's shadow: shown at ShadowRect of the
// owner's screen rectangle and repainted while the owner is visible
// (`visible`, else the owner's own visibility), not maximised and not
// minimised; hidden otherwise. Nothing when the owner has no shadow.
void UpdateShadow(QWidget* owner, std::optional<bool> visible = std::nullopt);

// Paints the shadow bitmap of width x height into the owner's shadow
// window (a width or height of 0: the shadow window's present size).
void PaintShadow(QWidget* owner, int width, int height);

// The owner's shadow window, made (hidden, 0 x 0) when it has none; null
// when it cannot be made.
ShadowWindow* MakeShadowWindow(QWidget* owner);

// The owner's shadow window, or null.
ShadowWindow* ShadowWindowOf(const QWidget* owner);

}  // namespace lumo::shadow
