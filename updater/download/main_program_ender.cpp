/*
 * Turns the names the updater knows into files of the run folder and asks the process list to end
 * a program running from one of them. Candidates are tried in a fixed order, and the search stops
 * at the first one that was running. When the settings name is not a plain file name, the stored
 * path is empty and both entry points do nothing.
 */
#include "updater/download/main_program_ender.h"

#include "platform/fs/paths.h"
#include "platform/text/qtext.h"
#include "updater/download/plain_file_name.h"

namespace lumo::updater {

using text::operator""_gbk;

MainProgramEnder::MainProgramEnder(process::Processes& processes,
                                   std::string run_folder,
                                   text::Text main_program_name)
    : processes_(processes), run_folder_(std::move(run_folder)) {
  main_program_path_ = ProgramFile(main_program_name);
}

std::string MainProgramEnder::ProgramFile(const text::Text& name) const {
  if (!IsPlainFileName(name)) return {};
  return fs::ResolveIgnoringCase(run_folder_ + "/" + text::ToPath(name));
}

void MainProgramEnder::EndBeforeUpdate(const text::Text& shared_file_name) const {
  if (!KnowsMainProgram()) return;
  EndFirstRunning({ProgramFile(shared_file_name), ProgramFile("Lumo视频"_gbk),
                   main_program_path_});
}

void MainProgramEnder::KillRunningMainProgram() const {
  if (!KnowsMainProgram()) return;
  EndFirstRunning({ProgramFile("Lumo视频"_gbk), main_program_path_});
}

bool MainProgramEnder::EndFirstRunning(std::initializer_list<std::string> files) const {
  for (const std::string& file : files) {
    // An empty candidate comes from a name that was not plain and is never passed to the process
    // list. A count above zero ends the search, so a program run from a later candidate keeps
    // running.
    if (!file.empty() && processes_.EndProgramAt(file) > 0) return true;
  }
  return false;
}

}  // namespace lumo::updater
