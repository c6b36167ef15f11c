// The player window's life: the browser inside it, docked in the main
// window's play page or detached into its own host window (which behaves
// like a framed window and can go full screen), brought back and closed;
// and the parse-interface picker's show and hide.
#pragma once

#include <chrono>

#include "catalogue/catalogue_state.h"
#include "catalogue/player/detached_player_window.h"
#include "catalogue/player/full_screen.h"
#include "catalogue/player/player_browser.h"
#include "catalogue/player/player_controls.h"
#include "catalogue/player/player_state.h"
#include "platform/ui/window_system.h"

namespace lumo::catalogue {

class PlayerWindowController : public PlayerControls {
 public:
  PlayerWindowController(ui::WindowSystem& windows, PlayerBrowser& browser,
                         PlayerState& player, CatalogueState& catalogue);

  void Bind();

  void OnPlayerWindowCreated(ui::Window& player);
  // Readies the main window, before it is first shown, for the player
  // that will be docked in it.
  void PrepareMainWindow(ui::Window& main);
  // Puts the player into the main window's play page and shows that page.
  void DockPlayerWindow();
  void OnDetachClicked();
  void OnBackToMainClicked();
  void OnPlayerCloseClicked();
  void OnHostWindowCreated(ui::Window& host);
  void OnHostWindowResized(ui::Window& host);
  void OnHostWindowDestroyed();
  void OnPinClicked();
  void OnUnpinClicked();
  // Whether the player's buttons show it pinned (取消置顶 in view).
  bool IsPinned() const;
  // Brings the detached host to the front of the other windows: on top
  // for `moment` (window events run meanwhile; none when it is 0), then
  // back to the pin the buttons show, so a host the user pinned stays
  // pinned. False when there is no host, or it went during the moment.
  bool BringHostToFront(std::chrono::milliseconds moment);
  void HideInterfacePicker();
  void OnChangeInterfaceClicked();

  // Loads `address` in the player's browser, or loads its page again; the
  // page that loads plays, so the play/pause pair shows 暂停 again.
  void LoadInPlayer(const text::Text& address);
  void ReloadPlayer();

  // PlayerControls, for the browser's key rule.
  bool PlayerHostExists() const override;
  bool IsFullScreen() const override { return player_.is_full_screen; }
  void EnterFullScreen() override { full_screen_.EnterFullScreen(); }
  void ExitFullScreen() override { full_screen_.ExitFullScreen(); }
  void ClickPage(int x, int y) override;

  DetachedPlayerWindow& detached() { return detached_; }
  FullScreenPlayer& full_screen() { return full_screen_; }

 private:
  ui::Window* Player() const { return windows_.Find("PlayerWindow"); }
  ui::Window* Host() const { return windows_.Find("PlayerHostWindow"); }
  ui::Window* Main() const { return windows_.Find("MainWindow"); }
  void SetPinned(bool pinned);
  void ShowPlayingFace();

  ui::WindowSystem& windows_;
  PlayerBrowser& browser_;
  PlayerState& player_;
  CatalogueState& catalogue_;
  DetachedPlayerWindow detached_;
  FullScreenPlayer full_screen_;
};

}  // namespace lumo::catalogue
