/*
 * Records the running executable's file name, taken from paths, and the build's version in the
 * settings file, where the updater reads them.
 */
#include "shell/exit/own_name_and_version.h"

#include "common/own_version.h"
#include "shell/settings_file.h"

namespace lumo::shell {

void WriteOwnNameAndVersion(const ProgramPaths& paths) {
  text::Text running_file;
  const text::Text version = common::GetOwnFileVersion(running_file);
  SettingsFile(paths.SettingsFile()).WriteNameAndVersion(paths.OwnFileName(), version);
}

}  // namespace lumo::shell
