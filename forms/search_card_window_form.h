#pragma once

#include "platform/ui/templates.h"

namespace lumo::forms {

// Never shown as a window of its own: it becomes a child of the search
// result panel, and its hidden unit is the template of the result cards.
const ui::WindowTemplate& SearchCardWindowForm();

}  // namespace lumo::forms
