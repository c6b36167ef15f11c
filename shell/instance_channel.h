// What passes on the instance port between a starting instance of the
// program and the one that already runs: the starting one asks the running
// one to show its main window, and only a peer that answers as this
// program does counts as a running instance.
#pragma once

#include <string>

#include "platform/ui/window_system.h"

namespace lumo::shell {

inline constexpr const char* kShowMainWindowRequest = "LUMO-VIDEO SHOW-MAIN-WINDOW";
inline constexpr const char* kMainWindowShownAnswer = "LUMO-VIDEO MAIN-WINDOW-SHOWN";

// The running instance's answer to one line from a starting instance:
// the show request restores the main window (also when it is minimised or
// hidden) and brings it to the front; anything else gets no answer.
std::string AnswerInstanceRequest(ui::WindowSystem& windows, const std::string& line);

}  // namespace lumo::shell
