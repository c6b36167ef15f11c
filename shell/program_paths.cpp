/*
 * Works out the program's folders and settings file from its program folder, resolving each path
 * below it without regard to letter case.
 */
#include "shell/program_paths.h"

#include <unistd.h>

#include <climits>
#include <filesystem>

#include "platform/fs/paths.h"
#include "platform/text/qtext.h"

namespace lumo::shell {

// Trailing slashes are trimmed, but a lone "/" is kept: "/opt/lumo//" becomes "/opt/lumo", and "/"
// stays "/".
ProgramPaths::ProgramPaths(std::string program_folder, std::string own_file_name)
    : folder_(std::move(program_folder)), own_file_name_(std::move(own_file_name)) {
  while (folder_.size() > 1 && folder_.back() == '/') folder_.pop_back();
}

ProgramPaths ProgramPaths::ForRunningProgram() {
  std::error_code ec;
  // On Linux /proc/self/exe links to the running executable; when it cannot be read, the current
  // folder and the name Lumo视频 are used instead.
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) exe = std::filesystem::current_path() / "Lumo视频";
  return ProgramPaths(exe.parent_path().string(), exe.filename().string());
}

text::Text ProgramPaths::OwnFileName() const { return text::FromPath(own_file_name_); }

std::string ProgramPaths::DataFolder() const {
  return fs::ResolveIgnoringCase(folder_ + "/Cef3-Library/users");
}

std::string ProgramPaths::UserDataFolder() const {
  return fs::ResolveIgnoringCase(folder_ + "/User Data");
}

text::Text ProgramPaths::SettingsFile() const {
  // use_ver.ini lies in the resolved data folder, so it follows that folder's actual letter case.
  return text::FromPath(DataFolder() + "/use_ver.ini");
}

}  // namespace lumo::shell
