/*
 * Reports the main program's version, fixed at build time by LUMO_VERSION, and its executable file
 * name.
 */
#include "shell/own_version.h"

#include "shell/program_paths.h"

#ifndef LUMO_VERSION
#define LUMO_VERSION "1.0.0.2"
#endif

namespace lumo::shell {

text::Text GetOwnFileVersion(text::Text& file_name) {
  // file_name is filled from the running executable's paths.
  file_name = ProgramPaths::ForRunningProgram().OwnFileName();
  return LUMO_VERSION;
}

}  // namespace lumo::shell
