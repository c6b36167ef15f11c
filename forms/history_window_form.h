#pragma once

#include "platform/ui/templates.h"

namespace lumo::forms {

// The history card template, never shown on its own: its cards are
// cloned into the settings window's history panel; its menu acts on the
// card that was right-clicked.
const ui::WindowTemplate& HistoryWindowForm();

}  // namespace lumo::forms
