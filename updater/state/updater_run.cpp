/*
 * Ends the run's process and waits, telling callers whether the run has ended meanwhile.
 */
#include "updater/state/updater_run.h"

namespace lumo::updater {

void EndUpdaterProcess(UpdaterRun& run) {
  run.ended = true;
  run.services.processes->EndOwn(0);
}

bool Wait(UpdaterRun& run, int ms) {
  if (run.ended) return false;
  run.services.wait(std::chrono::milliseconds(ms));
  return !run.ended;
}

}  // namespace lumo::updater
