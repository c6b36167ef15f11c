// Player controls for tests: a host window that exists or not, a full-screen
// flag, and a record of the clicks asked for.
#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "catalogue/player/player_controls.h"

namespace lumo::test {

class FakePlayerControls : public catalogue::PlayerControls {
 public:
  bool PlayerHostExists() const override { return host_exists; }
  bool IsFullScreen() const override { return full_screen; }
  void EnterFullScreen() override {
    ++enter_count;
    full_screen = true;
  }
  void ExitFullScreen() override {
    ++exit_count;
    full_screen = false;
  }
  void ClickPage(int x, int y) override {
    clicks.emplace_back(x, y);
    if (on_click) on_click(x, y);
  }

  bool host_exists = false;
  bool full_screen = false;
  int enter_count = 0;
  int exit_count = 0;
  std::vector<std::pair<int, int>> clicks;
  std::function<void(int, int)> on_click;  // e.g. a real click in the page
};

}  // namespace lumo::test
