// The settings page 界面样式: the list style of the catalogue cards (1
// default, 2 simple, 3 detailed), shown from the settings file and chosen
// by the user, who sees the current list built again in that style.
#pragma once

#include "catalogue/catalogue_state.h"
#include "platform/ui/window_system.h"
#include "shell/settings_file.h"

namespace lumo::shell {

class ListStylePage {
 public:
  ListStylePage(ui::WindowSystem& windows, Text settings_file, catalogue::CatalogueState& state);

  void Bind();  // OnStyleDefaultClicked, OnStyleSimpleClicked, OnStyleDetailClicked

  // The style of the settings file becomes the list style and is shown;
  // a missing file or a style the cards do not know shows style 1. Nothing
  // is written.
  void ShowSelectedStyle(ui::Window& settings);
  // Shows style `n` (1 to 3), makes it the list style, stores it and has
  // the current list built again.
  void SelectStyle(int n);

 private:
  void ShowStyle(ui::Window& settings, int n);

  ui::WindowSystem& windows_;
  SettingsFile file_;
  catalogue::CatalogueState& state_;
};

}  // namespace lumo::shell
