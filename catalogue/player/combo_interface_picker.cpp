/*
 * Adapts unit 组合框1 of the player window to InterfacePicker. The unit is held as a UnitRef and
 * checked with IsAlive before each call, so calls made after the unit is gone change nothing.
 * Pending events are still processed after each added item.
 */
#include "catalogue/player/combo_interface_picker.h"

#include "platform/ui/events.h"

namespace lumo::catalogue {

void ComboInterfacePicker::Clear() {
  if (ui::IsAlive(combo_)) combo_->ClearItems();
}

void ComboInterfacePicker::AddItem(const text::Text& caption, int data) {
  if (ui::IsAlive(combo_)) combo_->AddItem(caption, data);
  ui::ProcessPendingEvents();  // a long list does not freeze the window
}

void ComboInterfacePicker::SetCurrentIndex(int index) {
  if (ui::IsAlive(combo_)) combo_->SetCurrentIndex(index);
}

std::unique_ptr<ComboInterfacePicker> PlayerInterfacePicker(ui::WindowSystem& windows) {
  ui::Window* player = windows.Find("PlayerWindow");
  return player ? std::make_unique<ComboInterfacePicker>(player->Get("组合框1")) : nullptr;
}

}  // namespace lumo::catalogue
