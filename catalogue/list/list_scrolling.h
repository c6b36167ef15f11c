// Scrolling the list in view with the mouse wheel. The hidden scroll bar
// `纵向滚动条1` holds the range, the step and the position; the visible
// list panel's top is always minus the position.
#pragma once

#include "catalogue/catalogue_state.h"
#include "platform/ui/window_system.h"

namespace lumo::catalogue {

// One wheel turn moves a scroll bar one page step, whatever the distance:
// towards the user (distance <= 0) down, at most to the maximum; away from
// the user up, at least to 0. False when the position lies above the
// maximum and nothing moves. The panel the bar carries follows its position.
bool StepScrollBarByWheel(ui::Unit& bar, int wheel_distance);

// One wheel turn moves the list one page step, whatever the distance:
// towards the user (distance <= 0) down the list, away from the user up.
// False when the position lies above the maximum and nothing moves.
bool OnListPanelWheel(ui::Window& main, CatalogueState& state, int wheel_distance);

// The scroll bar's position changed: the panel follows it.
void OnListScrollBarChanged(ui::Window& main, CatalogueState& state);

void BindListScrolling(ui::WindowSystem& windows, CatalogueState& state);

}  // namespace lumo::catalogue
