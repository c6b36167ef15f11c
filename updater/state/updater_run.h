// One run of the updater: its services, its shared values, its window and
// the download, as the window's handlers share them.
#pragma once

#include <memory>

#include "platform/fs/folder_lock.h"
#include "platform/ui/window.h"
#include "updater/download/download.h"
#include "updater/download/main_program_ender.h"
#include "updater/state/updater_services.h"
#include "updater/state/updater_state.h"

namespace lumo::updater {

// The file of the run folder that the updaters' lock is taken on.
inline constexpr const char* kFolderLockFile = "Norvel.lock";

struct UpdaterRun {
  explicit UpdaterRun(UpdaterServices s) : services(std::move(s)) {}

  UpdaterServices services;
  UpdaterState state;
  ui::WindowRef window;  // UpdaterWindow while it is loaded
  // One updater at a time works on the run folder's download and main
  // program: this run holds the folder's lock from the check until the
  // process ends.
  std::unique_ptr<fs::FolderLock> folder_lock;
  // Made by the update check; the download uses the ender, so it goes
  // first.
  std::unique_ptr<MainProgramEnder> ender;
  std::unique_ptr<Download> download;
  // The new main program could not be started; the window stays open and
  // says so.
  bool start_failed = false;
  // The process was asked to end (a test's processes return from that).
  bool ended = false;
};

// The updater ends its own process with exit code 0: after the update, at
// the end of the countdown, and when its window goes.
void EndUpdaterProcess(UpdaterRun& run);

// Waits `ms` milliseconds while window events run; false when the process
// was ended meanwhile (by a click that ran during the wait).
bool Wait(UpdaterRun& run, int ms);

}  // namespace lumo::updater
