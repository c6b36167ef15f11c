// What the user last chose in the interface picker and the settings grid,
// kept for as long as the program runs. Owned by the UI thread.
#pragma once

namespace lumo::catalogue {

struct InterfaceSelection {
  int selected_item = 0;  // 0-based picker entry chosen last
  int selected_row = 0;   // grid row selected last
};

}  // namespace lumo::catalogue
