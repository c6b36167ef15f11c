// The main program put together: the window system with the program's
// templates and pictures, the program state, the stores, the browser kit
// and the handlers of every part, then start-up.
#pragma once

#include <memory>

#include "catalogue/catalogue_state.h"
#include "catalogue/detail/detail_page_builder.h"
#include "catalogue/list/list_navigation.h"
#include "catalogue/list/list_page_builder.h"
#include "catalogue/playback_state.h"
#include "catalogue/player/browser_state.h"
#include "catalogue/player/episode_playback.h"
#include "catalogue/player/interface_choice.h"
#include "catalogue/player/kit_player_browser.h"
#include "catalogue/player/player_state.h"
#include "catalogue/player/player_window.h"
#include "catalogue/search/direct_address_player.h"
#include "catalogue/search/search_page_builder.h"
#include "catalogue/stores/interface_selection.h"
#include "catalogue/stores/store_context.h"
#include "platform/browser/kit.h"
#include "platform/db/engine.h"
#include "platform/mixer/speaker_line.h"
#include "platform/process/processes.h"
#include "platform/ui/window_system.h"
#include "shell/browser_event_sink.h"
#include "shell/exit/program_exit.h"
#include "shell/hover/search_bar_hover.h"
#include "shell/program_paths.h"
#include "shell/settings/settings_window.h"
#include "shell/startup.h"
#include "shell/update/update_check.h"

namespace lumo::shell {

class MainProgram {
 public:
  explicit MainProgram(ProgramPaths paths);
  ~MainProgram();

  // Starts the browser kit and loads the main window; start-up goes on from
  // its events. False when the browser engine cannot start (the user has
  // been told what is missing).
  bool Start();

  // The program's windows, for the program's own end-to-end tests.
  ui::WindowSystem& windows() { return windows_; }

 private:
  StartupSteps MakeStartupSteps();
  void BindMainWindowEnd();

  ProgramPaths paths_;
  ui::WindowSystem windows_;
  catalogue::CatalogueState state_;
  catalogue::PlaybackState playback_;
  catalogue::BrowserState browser_state_;
  catalogue::PlayerState player_state_;
  db::Engine db_;
  catalogue::StoreContext stores_;
  catalogue::InterfaceSelection interface_selection_;
  std::unique_ptr<catalogue::ListNavigation> navigation_;
  std::unique_ptr<catalogue::ListPageBuilder> list_builder_;
  std::unique_ptr<catalogue::DetailPageBuilder> detail_builder_;
  std::unique_ptr<catalogue::PlayerWindowController> player_;
  mixer::AlsaSpeakerLine speakers_;
  std::unique_ptr<catalogue::InterfaceChoice> interface_choice_;
  std::unique_ptr<catalogue::EpisodePlayback> playback_controls_;
  std::unique_ptr<catalogue::DirectAddressPlayer> direct_player_;
  std::unique_ptr<catalogue::SearchPageBuilder> search_builder_;
  std::unique_ptr<SettingsWindowController> settings_;
  SearchBarHover search_hover_{windows_};
  // The sink outlives the kit, which is declared after it.
  std::unique_ptr<BrowserEventSink> sink_;
  browser::Kit kit_;
  catalogue::KitPlayerBrowser player_browser_{kit_, browser_state_};
  process::SystemProcesses processes_;
  std::unique_ptr<ProgramExit> exit_;
  std::unique_ptr<UpdateCheck> update_check_;
  std::unique_ptr<Startup> startup_;
};

// Sets the application-wide font and colours of the dark look.
void ApplyLook();

}  // namespace lumo::shell
