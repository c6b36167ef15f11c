// Keeps the main program from running while it is being replaced. The
// program is recognised by the file it runs from: a file of the run folder
// whose name the update knows (the shared file's name, "Lumo视频", `name_`),
// never a process of the same name elsewhere. Without a `name_` the updater
// does not know which program it replaces and ends nothing.
#pragma once

#include <string>

#include "platform/process/processes.h"
#include "platform/text/gbk.h"

namespace lumo::updater {

class MainProgramEnder {
 public:
  // `run_folder` is UTF-8 without a trailing "/"; `main_program_name` is
  // `name_` of the settings file.
  MainProgramEnder(process::Processes& processes, std::string run_folder,
                   text::Text main_program_name);

  // `name_` names a file of the run folder.
  bool KnowsMainProgram() const { return !main_program_path_.empty(); }
  // That file (UTF-8); "" when unknown.
  const std::string& MainProgramPath() const { return main_program_path_; }

  // Before the download: ends the program run from the shared file's
  // name, else from "Lumo视频", else from `name_`.
  void EndBeforeUpdate(const text::Text& shared_file_name) const;
  // While the update runs (any thread): ends the program run from
  // "Lumo视频", else from `name_`.
  void KillRunningMainProgram() const;

 private:
  // The run folder's file of that name; "" for a name that is no plain
  // file name.
  std::string ProgramFile(const text::Text& name) const;
  // Tries the files in order until one was running; true when one was.
  bool EndFirstRunning(std::initializer_list<std::string> files) const;

  process::Processes& processes_;
  std::string run_folder_;
  std::string main_program_path_;
};

}  // namespace lumo::updater
