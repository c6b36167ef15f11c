// The updater's window as the program's entry: its template and handlers
// bound to one run, and the start routine that loads it.
#pragma once

#include "platform/ui/window_system.h"
#include "updater/state/updater_run.h"

namespace lumo::updater {

// Adds UpdaterWindow's template and binds its handlers to `run`, which
// must outlive `windows`' use of them.
void InstallUpdater(ui::WindowSystem& windows, UpdaterRun& run);

// LoadUpdaterWindow: loads the window modally with no parent; everything
// the updater does happens inside, in the window's handlers. Returns 0
// when the window is gone.
int LoadUpdaterWindow(ui::WindowSystem& windows);

}  // namespace lumo::updater
