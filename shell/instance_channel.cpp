/*
 * Answers one request line from a starting instance; only the exact show request is handled.
 */
#include "shell/instance_channel.h"

namespace lumo::shell {

std::string AnswerInstanceRequest(ui::WindowSystem& windows, const std::string& line) {
  // An empty string means no answer is sent.
  if (line != kShowMainWindowRequest) return {};
  ui::Window* main = windows.Find("MainWindow");
  if (!main) return {};
  main->Show();
  main->BringToFront();  // restores a minimised window first
  return kMainWindowShownAnswer;
}

}  // namespace lumo::shell
