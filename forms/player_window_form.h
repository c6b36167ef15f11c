#pragma once

#include "platform/ui/templates.h"

namespace lumo::forms {

// The frame around the embedded browser: a top bar with the title and the
// window buttons, a bottom bar with the playback buttons and the parse
// interface picker.
const ui::WindowTemplate& PlayerWindowForm();

// The borderless window the player is detached into.
const ui::WindowTemplate& PlayerHostWindowForm();

}  // namespace lumo::forms
