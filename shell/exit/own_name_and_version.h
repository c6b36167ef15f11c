// The main program's name and version as the updater reads them.
#pragma once

#include "shell/program_paths.h"

namespace lumo::shell {

// Writes `name_` (the running executable's file name), then `vers_` (its
// version) into the settings file. A failed write is not reported: the
// updater then works with what the file held before.
void WriteOwnNameAndVersion(const ProgramPaths& paths);

}  // namespace lumo::shell
