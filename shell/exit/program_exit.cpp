/*
 * Handles leaving the program and moving its main window. Bind registers four handlers by event
 * name with the window system, and each handler reaches the windows, catalogue state and process
 * through the references held since construction. The close button runs a fixed order: write name
 * and version, stop builds, abort transfers, clear the caches, empty the user data, then end the
 * process. That way nothing resumes or sends a request once the files are gone. InstallProgramExit
 * constructs the object, binds it and hands ownership to the caller.
 */
#include "shell/exit/program_exit.h"

#include "catalogue/player/detached_player_window.h"
#include "common/browser_cache.h"
#include "platform/net/http_transport.h"
#include "shell/exit/end_own_process.h"
#include "shell/exit/own_name_and_version.h"
#include "shell/exit/user_data_folder.h"
#include "toolkit/waiting.h"

namespace lumo::shell {

ProgramExit::ProgramExit(ui::WindowSystem& windows, const ProgramPaths& paths,
                         catalogue::CatalogueState& state, process::Processes& processes)
    : windows_(windows), paths_(paths), state_(state), processes_(processes) {}

void ProgramExit::Bind() {
  windows_.Bind("OnExitClicked", [this](ui::Event&) { OnExitClicked(); });
  windows_.Bind("OnMainMinimizeClicked", [this](ui::Event&) { OnMainMinimizeClicked(); });
  windows_.Bind("OnMainBackgroundMouseDown",
                [this](ui::Event& e) { OnMainBackgroundMouseDown(e); });
  windows_.Bind("OnNoticeEndClicked", [this](ui::Event&) { OnNoticeEndClicked(); });
}

void ProgramExit::OnExitClicked() {
  WriteOwnNameAndVersion(paths_);
  // A build that this click interrupted (builders let clicks run while
  // they work) must not touch anything once it would resume, and no
  // request may still be under way.
  state_.builds.StopAll();
  net::AbortTransfersInFlight();
  text::Text cache_folder;
  common::ClearBrowserCache(cache_folder);
  DeleteUserDataFolder(paths_);
  EndOwnProcess(processes_);
}

void ProgramExit::OnMainMinimizeClicked() {
  // Does nothing when the main window is not loaded.
  if (ui::Window* main = windows_.Find("MainWindow")) catalogue::MinimizeWindow(*main);
}

void ProgramExit::OnMainBackgroundMouseDown(ui::Event& event) {
  if (ui::Window* main = windows_.Find("MainWindow")) {
    // Keyboard focus goes to the main frame before the system move starts.
    windows_.desktop().GiveKeyboardFocus(main->frame());
    main->StartSystemMove();
  }
  toolkit::DoEventsIfInput();
  event.result = 0;
}

// The update notice's end button ends the process directly, without storing the name and version,
// stopping builds or clearing any cache.
void ProgramExit::OnNoticeEndClicked() { EndOwnProcess(processes_); }

std::unique_ptr<ProgramExit> InstallProgramExit(ui::WindowSystem& windows,
                                                const ProgramPaths& paths,
                                                catalogue::CatalogueState& state,
                                                process::Processes& processes) {
  // The bound handlers capture this, so the returned object must stay alive for as long as the
  // window system can fire those events.
  auto exit = std::make_unique<ProgramExit>(windows, paths, state, processes);
  exit->Bind();
  return exit;
}

}  // namespace lumo::shell
