// The settings page 关于我们: the program's own version, the browser
// engine it runs on with the credits, and the switch of the automatic
// update check at start.
#pragma once

#include <functional>

#include "platform/browser/engine_versions.h"
#include "platform/ui/window_system.h"
#include "shell/settings_file.h"

namespace lumo::shell {

// The fixed text about the browser core and whom the program builds on.
Text EngineCredits(const browser::EngineVersions& versions);

class AboutPage {
 public:
  // Reads the update page of the update check and fills the page's update
  // texts; the page keeps "已是最新版本" while there is none.
  using RefreshUpdatePage = std::function<void(ui::Window& settings)>;

  AboutPage(ui::WindowSystem& windows, Text settings_file, Text own_version);

  void Bind();  // OnUpdateSwitchOn, OnUpdateSwitchOff
  void SetRefreshUpdatePage(RefreshUpdatePage refresh) { refresh_ = std::move(refresh); }

  // The texts the page shows from the start.
  void Fill(ui::Window& settings);
  // Before the page is shown: the switch as the settings file has it.
  void ShowUpdateSwitch(ui::Window& settings);
  // After the page is shown.
  void RefreshUpdateTexts(ui::Window& settings);
  void SetUpdateCheck(bool on);

 private:
  ui::WindowSystem& windows_;
  SettingsFile file_;
  Text own_version_;
  RefreshUpdatePage refresh_;
};

}  // namespace lumo::shell
