// Where the main program keeps its files, all below its program folder
// (the folder of the running executable). Passed to whoever needs a path,
// so tests give each run a fresh folder.
#pragma once

#include <string>

#include "platform/text/gbk.h"

namespace lumo::shell {

class ProgramPaths {
 public:
  // `program_folder` is UTF-8, without a trailing "/"; `own_file_name` is
  // the executable's file name without its folder.
  ProgramPaths(std::string program_folder, std::string own_file_name);

  // The running executable's paths.
  static ProgramPaths ForRunningProgram();

  const std::string& ProgramFolder() const { return folder_; }
  // `OwnFileName` as a GBK text, as it is written to the settings file.
  text::Text OwnFileName() const;
  const std::string& OwnFileNameUtf8() const { return own_file_name_; }

  std::string DataFolder() const;    // "Cef3-Library/users"
  std::string UserDataFolder() const;  // the browser's "User Data"
  // The settings file as a GBK path for the INI routines.
  text::Text SettingsFile() const;

 private:
  std::string folder_;
  std::string own_file_name_;
};

}  // namespace lumo::shell
