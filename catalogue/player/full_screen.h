// The detached player over the whole screen: the host covers the screen,
// the video the player, and the two bars show while the pointer moves and
// hide once it has rested over the video for about three seconds.
#pragma once

#include "catalogue/player/detached_player_window.h"
#include "catalogue/player/player_browser.h"
#include "catalogue/player/player_state.h"
#include "platform/ui/window_system.h"

namespace lumo::catalogue {

class FullScreenPlayer {
 public:
  static constexpr int kTickMs = 1000;
  // Still ticks in a row after which the bars hide.
  static constexpr int kIdleTicksToHide = 3;

  FullScreenPlayer(ui::WindowSystem& windows, PlayerBrowser& browser, PlayerState& player,
                   DetachedPlayerWindow& detached);

  void Bind();

  void EnterFullScreen();
  void ExitFullScreen();
  void OnFullScreenTimer();

 private:
  ui::Window* Player() const { return windows_.Find("PlayerWindow"); }
  ui::Window* Host() const { return windows_.Find("PlayerHostWindow"); }
  void ShowBars(ui::Window& player, bool shown);

  ui::WindowSystem& windows_;
  PlayerBrowser& browser_;
  PlayerState& player_;
  DetachedPlayerWindow& detached_;
};

}  // namespace lumo::catalogue
