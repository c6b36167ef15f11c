// Keeps each shadow window just above its owner in the stacking order.
// The shadow is not stacked by the window manager, so it would stay where
// it was put while the window manager raises and lowers the owner; the
// owner's frame is watched, and every time it moves in the stack (or on
// the screen) the shadow is put back just above it.
#pragma once

#include <QWidget>

namespace lumo::shadow {

// Stacks the shadow of `owner` just above it now and after every later
// change of the owner's place in the stack. Nothing off X11.
void KeepJustAboveOwner(QWidget* shadow, QWidget* owner);

}  // namespace lumo::shadow
