// The player's picker unit `组合框1` as the interface store fills it.
#pragma once

#include "catalogue/stores/interface_picker.h"
#include "platform/ui/unit.h"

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

}  // namespace lumo::catalogue
