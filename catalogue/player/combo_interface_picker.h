// The player's picker unit `组合框1` as the interface store fills it.
#pragma once

#include <memory>

#include "catalogue/stores/interface_picker.h"
#include "platform/ui/unit.h"
#include "platform/ui/window_system.h"

namespace lumo::catalogue {

class ComboInterfacePicker : public InterfacePicker {
 public:
  explicit ComboInterfacePicker(ui::Unit& combo) : combo_(&combo) {}
  void Clear() override;
  void AddItem(const text::Text& caption, int data) override;
  void SetCurrentIndex(int index) override;

 private:
  ui::UnitRef combo_;
};

// The picker of the player window; none while the player is not loaded.
std::unique_ptr<ComboInterfacePicker> PlayerInterfacePicker(ui::WindowSystem& windows);

}  // namespace lumo::catalogue
