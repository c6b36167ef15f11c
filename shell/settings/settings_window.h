// The settings window: opened from the main window's menu button, loaded
// hidden at start, a navigation column that switches its five pages, and
// the handlers that clear the interface grid's cursor when the user works
// elsewhere. Closing it destroys it; the next opening builds it anew.
#pragma once

#include "catalogue/catalogue_state.h"
#include "catalogue/detail/detail_page_builder.h"
#include "catalogue/history/history_page.h"
#include "catalogue/interfaces/interface_grid_page.h"
#include "catalogue/playback_state.h"
#include "catalogue/stores/interface_selection.h"
#include "catalogue/stores/store_context.h"
#include "platform/ui/window_system.h"
#include "shell/program_paths.h"
#include "shell/settings/about_page.h"
#include "shell/settings/list_style_page.h"

namespace lumo::shell {

// What the settings window works with; everything outlives it.
struct SettingsServices {
  ui::WindowSystem& windows;
  const ProgramPaths& paths;
  catalogue::CatalogueState& catalogue;
  catalogue::PlaybackState& playback;
  const catalogue::StoreContext& stores;
  catalogue::InterfaceSelection& interface_selection;
  catalogue::DetailPageBuilder& detail_builder;
};

class SettingsWindowController {
 public:
  // The pages of `选择夹1`, in the order of the navigation buttons.
  enum Page { kStylePage = 0, kHistoryPage, kInterfacePage, kDisclaimerPage, kAboutPage };

  explicit SettingsWindowController(const SettingsServices& services);

  void Bind();

  // Shows the window, loading it first when it is not loaded; a loaded
  // window keeps the page it showed last.
  void ShowSettingsWindow();
  void OnSettingsWindowCreated(ui::Window& settings);
  // The navigation: ShowStylePage, ShowHistoryPage, ShowInterfacePage,
  // ShowDisclaimerPage, ShowAboutPage.
  void ShowPage(Page page);

  catalogue::HistoryPage& history() { return history_; }
  AboutPage& about() { return about_; }

 private:
  ui::Window* Settings() const { return windows_.Find("SettingsWindow"); }
  void SwitchTo(ui::Window& settings, Page page);
  void ClearGridCursor();

  ui::WindowSystem& windows_;
  const catalogue::StoreContext& stores_;
  catalogue::HistoryPage history_;
  catalogue::InterfaceGridPage interfaces_;
  ListStylePage styles_;
  AboutPage about_;
};

// Adds the settings and history window templates to the window system and
// binds their handlers; the returned controller must live as long as the
// window system is used.
std::unique_ptr<SettingsWindowController> InstallSettingsWindow(const SettingsServices& services);

}  // namespace lumo::shell
