#pragma once

#include "platform/ui/templates.h"

namespace lumo::forms {

// Never shown as a window of its own: it is placed inside the episode
// panel of the main window, and its two hidden units are the templates of
// the episode buttons (numbered, and the variety cards with a picture).
const ui::WindowTemplate& EpisodeWindowForm();

}  // namespace lumo::forms
