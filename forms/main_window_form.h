#pragma once

#include "platform/ui/templates.h"

namespace lumo::forms {

// The start window: title bar, categories, orderings, search bar, the
// seven-page container with the lists, detail, player and search pages,
// the pager, and the hidden scroll bar, feedback labels and sockets.
const ui::WindowTemplate& MainWindowForm();

}  // namespace lumo::forms
