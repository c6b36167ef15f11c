/*
 * Empties the browser's User Data folder by deleting its files while keeping its folder tree.
 */
#include "shell/exit/user_data_folder.h"

#include "platform/fs/file_sweep.h"

namespace lumo::shell {

void DeleteUserDataFolder(const ProgramPaths& paths) {
  fs::DeleteFilesKeepingFolders(paths.UserDataFolder());
}

}  // namespace lumo::shell
