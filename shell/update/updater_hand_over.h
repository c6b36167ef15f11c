// Handing over to the updater Norvel: the program writes the updater it
// carries next to itself, records its name and version for it and starts
// it; the caller then ends the program.
#pragma once

#include <string_view>

#include "platform/process/processes.h"
#include "shell/program_paths.h"

namespace lumo::shell {

class UpdaterHandOver {
 public:
  // `updater` is the updater's executable, byte for byte.
  UpdaterHandOver(const ProgramPaths& paths, process::Processes& processes,
                  std::string_view updater);

  // Program folder + "/Norvel".
  std::string UpdaterPath() const;

  // Writes the updater (complete and executable, or not at all), waits a
  // second with window events running, writes `name_` and `vers_`, and
  // starts the updater in the program folder without a shell and without
  // waiting for it. False, with nothing started, when the updater could
  // not be written or started.
  bool Start();

 private:
  const ProgramPaths& paths_;
  process::Processes& processes_;
  std::string_view updater_;
};

}  // namespace lumo::shell
