// The updater's one window: file name and size, the progress bar, bytes,
// percentage and speed, and the button whose caption tells the state.
#pragma once

#include "platform/ui/templates.h"

namespace lumo::forms {

const ui::WindowTemplate& UpdaterWindowForm();

}  // namespace lumo::forms
