#pragma once

#include "platform/ui/templates.h"

namespace lumo::forms {

// The settings window: a navigation column and five pages (list style,
// play history, parse interfaces, disclaimer, about), the pop-up menu of
// the interface grid.
const ui::WindowTemplate& SettingsWindowForm();

}  // namespace lumo::forms
