/*
 * Ends the program's own process with exit code 0 through the process interface it is given.
 */
#include "shell/exit/end_own_process.h"

namespace lumo::shell {

void EndOwnProcess(process::Processes& processes) { processes.EndOwn(0); }

}  // namespace lumo::shell
