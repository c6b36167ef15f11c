/*
 * Writes the carried updater bytes into the program folder, then pauses, then records the
 * program's own name and version, then starts the updater there. The pause, the record and the
 * start happen only after the write succeeded.
 */
#include "shell/update/updater_hand_over.h"

#include "platform/fs/atomic_write.h"
#include "shell/exit/own_name_and_version.h"
#include "toolkit/waiting.h"

namespace lumo::shell {

UpdaterHandOver::UpdaterHandOver(const ProgramPaths& paths, process::Processes& processes,
                                 std::string_view updater)
    : paths_(paths), processes_(processes), updater_(updater) {}

std::string UpdaterHandOver::UpdaterPath() const { return paths_.ProgramFolder() + "/Norvel"; }

bool UpdaterHandOver::Start() {
  // An earlier copy is replaced; a half-written one never stands there.
  if (!fs::WriteProgramFileAtomically(UpdaterPath(), updater_)) return false;
  // One second passes before the name and version are written and the updater starts.
  toolkit::Delay(1, /*seconds*/ 1);
  WriteOwnNameAndVersion(paths_);
  return processes_.Start(UpdaterPath(), {}, paths_.ProgramFolder());
}

}  // namespace lumo::shell
