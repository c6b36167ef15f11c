// Start-up of the main program: the main window, its data folder, the one
// instance that may run, and the steps that finish start-up.
#pragma once

#include <functional>
#include <string>

#include "catalogue/catalogue_state.h"
#include "platform/ui/window_system.h"
#include "shell/program_paths.h"

namespace lumo::shell {

// What later parts of the program add to the end of start-up. Each step
// may be left empty.
struct StartupSteps {
  std::function<void()> load_player_window;
  std::function<void()> load_settings_window;
  std::function<void()> auto_check_for_update;
  std::function<void()> load_interface_store;
  std::function<void()> show_tv_hot_list;
  std::function<void()> set_main_window_shadow;
  // Runs while the main window is created, before it is shown.
  std::function<void()> prepare_main_window_for_player;
};

class Startup {
 public:
  static constexpr int kInstancePort = 19730;
  static constexpr int kCreationPort = 1988;

  Startup(ui::WindowSystem& windows, const ProgramPaths& paths,
          catalogue::CatalogueState& state, StartupSteps steps);

  // Binds the main window's created and first-activation handlers.
  void Bind();
  // Loads the main window (its created handler runs during the load).
  ui::Window* LoadMainWindow();

  // How long a starting instance waits for the running one's answer.
  static constexpr int kAnswerWaitMs = 3000;

  // How this instance ends when another one already runs, and where it
  // tells the person who started it what happened; tests replace them.
  void SetEndProcess(std::function<void()> end) { end_process_ = std::move(end); }
  void SetReport(std::function<void(const std::string&)> report) { report_ = std::move(report); }

  void OnMainWindowCreated(ui::Window& main);
  void OnMainWindowFirstActivated(ui::Window& main);
  void FinishStartup();

 private:
  ui::WindowSystem& windows_;
  const ProgramPaths& paths_;
  catalogue::CatalogueState& state_;
  StartupSteps steps_;
  // The pages asked for before anything of start-up could process events:
  // more at its end means the user chose a page on the way.
  const unsigned pages_before_start_;
  std::function<void()> end_process_;
  std::function<void(const std::string&)> report_;
};

}  // namespace lumo::shell
