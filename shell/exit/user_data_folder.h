// The browser engine's profile and cache, which the program empties when
// the user leaves it.
#pragma once

#include "shell/program_paths.h"

namespace lumo::shell {

// Deletes every file below the program folder's "User Data" and keeps its
// folders, without a shell. A link in there is removed, never followed,
// so nothing outside the folder is touched.
void DeleteUserDataFolder(const ProgramPaths& paths);

}  // namespace lumo::shell
