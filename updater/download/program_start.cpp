/*
 * Tells a program from anything else by its first bytes.
 */
#include "updater/download/program_start.h"

namespace lumo::updater {

bool StartsAsProgram(std::string_view first_bytes) {
  return first_bytes.starts_with("\x7f" "ELF") || first_bytes.starts_with("#!");
}

}  // namespace lumo::updater
