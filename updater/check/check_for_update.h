// The updater's decision, run once from the created event of its still
// hidden window: whether another updater is at work in the program folder
// already (this one then ends), which main program it replaces
// (use_ver.ini), what the update share offers, and then no update (the
// program ends), a message that the share offers nothing usable, or the
// update itself.
#pragma once

#include "updater/state/updater_run.h"

namespace lumo::updater {

// For an update: ends the running main program, opens the download, fills
// and shows the window, and in forced mode runs the whole download and
// replacement before it returns.
void CheckForUpdate(UpdaterRun& run);

}  // namespace lumo::updater
