#pragma once

#include "platform/ui/templates.h"

namespace lumo::forms {

// Never shown as a window of its own: its hidden units are the templates
// of the catalogue cards, cloned per item inside the list panel in view.
const ui::WindowTemplate& ListCardWindowForm();

}  // namespace lumo::forms
