// How the main program ends itself when the user leaves it or hands over
// to the updater.
#pragma once

#include "platform/process/processes.h"

namespace lumo::shell {

// Ends the calling process at once with exit code 0. Only this process
// ends: no other process is looked up, by window caption or by name.
void EndOwnProcess(process::Processes& processes);

}  // namespace lumo::shell
