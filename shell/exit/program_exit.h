// Leaving the program: the main window's close and minimise buttons, the
// drag by its background, and the update notice's 结束.
#pragma once

#include <memory>

#include "catalogue/catalogue_state.h"
#include "platform/process/processes.h"
#include "platform/ui/window_system.h"
#include "shell/program_paths.h"

namespace lumo::shell {

class ProgramExit {
 public:
  ProgramExit(ui::WindowSystem& windows, const ProgramPaths& paths,
              catalogue::CatalogueState& state, process::Processes& processes);

  // OnExitClicked, OnMainMinimizeClicked, OnMainBackgroundMouseDown,
  // OnNoticeEndClicked.
  void Bind();

  // The close button: stores the name and version for the updater, stops
  // every page build, clears the caches and ends the process at once.
  void OnExitClicked();
  void OnMainMinimizeClicked();
  // The user drags the main window by its background.
  void OnMainBackgroundMouseDown(ui::Event& event);
  void OnNoticeEndClicked();

 private:
  ui::WindowSystem& windows_;
  const ProgramPaths& paths_;
  catalogue::CatalogueState& state_;
  process::Processes& processes_;
};

// Makes the program's exit and binds its handlers.
std::unique_ptr<ProgramExit> InstallProgramExit(ui::WindowSystem& windows,
                                                const ProgramPaths& paths,
                                                catalogue::CatalogueState& state,
                                                process::Processes& processes);

}  // namespace lumo::shell
